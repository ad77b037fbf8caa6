// Helpers of the text value's operations: the service they call, adoption of handles that a
// service call made, and temporary texts that are freed whatever happens.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/stringFallbackImplC.h"

namespace mzComStringServiceCall {

/// The string service; never null.
inline mzIStringService& service() {
    return *getStringService();
}

/// The value owning a handle that a service call wrote (0 gives a value without handle).
inline mzComStringC adopt(mzStringHandle handle) {
    return mzComStringC::adoptHandle(handle);
}

/// A temporary text for the length of one operation.
struct scratchTextC {
    scratchTextC() = default;
    scratchTextC(const scratchTextC&) = delete;
    scratchTextC& operator=(const scratchTextC&) = delete;
    ~scratchTextC() {
        if (handle != 0) {
            (void)service().destroy(&handle);
        }
    }
    mzStringHandle handle = 0;
};

} // namespace mzComStringServiceCall
