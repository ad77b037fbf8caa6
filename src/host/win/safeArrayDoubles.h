// The safe arrays of doubles of the Windows utilities: the component runtime's conversions
// (runtime/com/safeArrayDoubles.h) under the utilities' namespace.
#pragma once

#include "runtime/com/safeArrayDoubles.h"

namespace KivoCadWin {

using ::fillSafeArrayDoubles;
using ::readSafeArrayDoubles;

} // namespace KivoCadWin
