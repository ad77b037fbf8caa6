// The boundary of test controls: they run under the session lock like every entry (but are
// neither journaled nor injectable); failures reach the test as NXException so a wrong tag in a
// test is reported.
#pragma once

#include "session/entryGuard.h"

namespace nxstandin {

template <class F> auto control(F&& body) {
    std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
    try {
        return body(sessionC::instance());
    } catch (const nxErrorC& error) {
        throw nxException(error.code(), error.detail());
    }
}

} // namespace nxstandin
