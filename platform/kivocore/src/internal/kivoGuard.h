// How the services keep exceptions inside: whatever an operation throws answers the failure
// code 1 instead of crossing the interface.
#pragma once

#include <cstdint>

namespace kivoGuard {

// Runs body, which answers the status itself.
template <class Body> uint32_t guardedStatus(Body body) noexcept {
    try {
        return body();
    } catch (...) {
        return 1;
    }
}

// Runs operation, which answers whether it worked: 0 when it did, 1 when not.
template <class F> uint32_t guardedAnswer(F&& operation) noexcept {
    try {
        return operation() ? 0 : 1;
    } catch (...) {
        return 1;
    }
}

} // namespace kivoGuard
