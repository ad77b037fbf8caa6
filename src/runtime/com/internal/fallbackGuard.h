// The guard of the local services' operations: whatever an operation throws (a memory shortage,
// a length error, a name too long for the file system) becomes the failure code 1, as the core
// library's services answer, instead of crossing the interface.
#pragma once

#include <cstdint>

namespace fallbackGuard {

template <class Body> std::uint32_t guarded(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return 1;
    }
}

} // namespace fallbackGuard
