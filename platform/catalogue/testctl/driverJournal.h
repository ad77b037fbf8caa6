// The driver's journal line of one call and its failed outcome, shared by the driver's files.
#pragma once

#include <string>
#include <vector>

#include "kivocat/TestControl.h"

namespace kivocat::driver {

/// Journals member under "driver" with its arguments and the call's outcome.
void journalCall(std::u16string member, const std::vector<variantC>& args,
                 const testctl::callResultS& result);

/// The outcome of a driver call that could not be made: status 1 with a "driver" error.
testctl::callResultS failed(std::u16string description);

} // namespace kivocat::driver
