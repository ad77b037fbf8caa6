// The link's access to the threshold of the program's trace channel (the frame form of traced
// functions, MZ_TRACED_FRAME, is the runtime's).
#pragma once

#include "runtime/com/traceFrameC.h"

#include <cstdint>
#include <type_traits>

namespace KivoCadComm {

/// The threshold cell of the program's channel "quentar.codetrack", filled from the log service
/// first when it still holds the unread mark. A line of level L is wanted when L is at or above
/// the cell's value.
int32_t* moduleLogLevel();

} // namespace KivoCadComm
