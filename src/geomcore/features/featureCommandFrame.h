// The frame every feature command runs its body in: a trace frame while tracing, and one
// "Exception in " line for whatever leaves the body, which then goes on unchanged.
#pragma once

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/mzTraceToggle.h"
#include "runtime/com/traceFrameC.h"

#include <cstdint>

/// The source unit the feature commands' frames and exception lines name.
inline constexpr const char* kFeatureSourceUnit = "buildfeatures3d";
/// The call text of every feature command's execute.
inline constexpr const char* kFeatureCallText = "execute(reader,node,data)";

/// Runs body. With the program's threshold at the trace level or below and the thread's toggle
/// turning on, the body runs inside a trace frame (the nested call's flip turns the toggle off
/// again first). An exception leaving the body is logged once as "Exception in " + callText at
/// the error level (when that level is wanted) and rethrown unchanged. callText must outlive the
/// call.
template <class Body>
void runFeatureCommand(const char* signature, int32_t line, const char* callText, Body&& body) {
    try {
        if (mzLogThreshold(mzLogChannelCodetrack) <= kLogLevelTrace && mzTraceToggle()) {
            (void)mzTraceToggle();
            const traceFrameC frame(kFeatureSourceUnit, signature, line, callText, kLogLevelTrace);
            body();
        } else {
            body();
        }
    } catch (...) {
        traceCallException(traceSiteS{kFeatureSourceUnit, signature, line}, callText);
        throw;
    }
}

/// `FEATURE_COMMAND_FRAME(buildBody(reader, node, data));` inside a command's execute.
#define FEATURE_COMMAND_FRAME(...)                                                                 \
    runFeatureCommand(__PRETTY_FUNCTION__, __LINE__, kFeatureCallText, [&]() { __VA_ARGS__; })
