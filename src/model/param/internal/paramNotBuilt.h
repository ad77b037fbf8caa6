// The answer of an entity operation that is not built yet: a line at level 10000 naming it, no
// change, and 0, so that no caller takes it for done.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

#include <cstdint>

inline int32_t paramOperationNotBuilt(const char* operation) {
    MZ_LOG_INFO(mzComStringC(operation) + " is not built yet; nothing is changed");
    return 0;
}
