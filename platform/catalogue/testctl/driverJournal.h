// The driver's journal line of one call, shared by the driver's files.
#pragma once

#include <string>
#include <vector>

#include "kivocat/TestControl.h"

namespace kivocat::driver {

/// Journals member under "driver" with its arguments and the call's outcome.
void journalCall(std::u16string member, const std::vector<variantC>& args,
                 const testctl::callResultS& result);

} // namespace kivocat::driver
