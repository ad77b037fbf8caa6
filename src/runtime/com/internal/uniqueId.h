// The unique id of one counter value, behind makeUniqueId (which draws the counter).
#pragma once

#include "runtime/com/mzIIDS.h"

#include <cstdint>

/// The id makeUniqueId makes when its counter gives counter: the prefix (at most 6
/// characters, padded to 3 columns), the process id, the calling thread's id and the counter,
/// as "%3s:%8x:%8x:%4x". The numbers are always written whole; when the text would pass 31
/// characters the prefix part is cut to what is left. 1 (out untouched) for a longer prefix.
[[nodiscard]] uint32_t makeUniqueIdAt(const char* prefix, uint32_t counter, mzIIDS& out);
