// The link's access to the threshold of the program's trace channel, and the frame form of
// traced functions.
#pragma once

#include "runtime/com/traceFrameC.h"

#include <cstdint>
#include <type_traits>

namespace KivoCadComm {

/// The threshold cell of the program's channel "quentar.codetrack", filled from the log service
/// first when it still holds the unread mark. A line of level L is wanted when L is at or above
/// the cell's value.
int32_t* moduleLogLevel();

/// The frame form of a traced function: with the threshold at most the trace level and the
/// thread's toggle turning on, opens a trace frame with callText, runs body as the function's
/// nested pass (the toggle back off) and answers its result; an exception gets "Exception in "
/// + callText at the error level and goes on unchanged. Otherwise body runs directly.
/// callText must outlive the call.
template <class Body>
std::invoke_result_t<Body&> traceFramedT(const traceSiteS& site, const char* callText,
                                         Body&& body) {
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace || !mzTraceToggle()) {
        return body();
    }
    (void)mzTraceToggle(); // the nested pass's flip: off again while the body runs
    try {
        const traceFrameC frame(site.m_sourceFile, site.m_signature, site.m_line, callText,
                                kLogLevelTrace);
        return body();
    } catch (...) {
        traceCallException(site, callText);
        throw;
    }
}

/// `return MZ_TRACED_FRAME("getValue()", getValueBody());`
#define MZ_TRACED_FRAME(callText, ...)                                                             \
    KivoCadComm::traceFramedT(MZ_TRACE_SITE, (callText),                                           \
                              [&]() -> decltype(auto) { return __VA_ARGS__; })

} // namespace KivoCadComm
