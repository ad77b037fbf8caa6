// Trace frames and call traces on the program's log channel: frames bracket a block with
// "Enter Frame " and "Leave Frame " lines; traced operations bracket their call with
// "Enter Call " and "Leave Call ... -> result" and report "Exception in " before rethrowing.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/mzTraceToggle.h"

#include <cstdint>
#include <type_traits>

/// A frame on the stack for the extent of a block. Below the channel's threshold it costs two
/// comparisons and allocates nothing; otherwise it writes "Enter Frame " + call text when made
/// and "Leave Frame " + call text (or "Leave Frame" alone when its copy of the text could not
/// be allocated) when the block is left, also through an exception. The file and signature
/// texts must outlive the frame (literals). Used by one thread.
class traceFrameC {
public:
    traceFrameC(const char* sourceFile, const char* signature, int32_t line,
                const mzComStringC& callText, int32_t level);
    /// The same with an 8-bit call text, made into a text only when the frame writes.
    traceFrameC(const char* sourceFile, const char* signature, int32_t line, const char* callText,
                int32_t level);
    ~traceFrameC();
    traceFrameC(const traceFrameC&) = delete;
    traceFrameC& operator=(const traceFrameC&) = delete;

private:
    bool isWanted() const;
    void enter(const mzComStringC& callText);

    const char* m_sourceFile;
    const char* m_signature;
    int32_t m_line;
    mzComStringC* m_callText = nullptr;
    int32_t m_level;
};

/// Where a call trace was written from: the calling function's file, signature and line.
struct traceSiteS {
    const char* m_sourceFile;
    const char* m_signature;
    int32_t m_line;
};

/// "Enter Call " (leave false) or "Leave Call " (leave true) + callText at level, when wanted.
void traceCall(const char* sourceFile, const char* signature, int32_t line, bool leave,
               const char* callText, int32_t level);

/// "Leave Call " + callText + " -> " + the result's text at level, when wanted; each returns
/// the result's address unchanged. Numbers come from the string service: integers and bools
/// in decimal, doubles with 'g' and 14 significant digits; Unknown writes "unknown".
const int32_t* traceCallResultInt(const int32_t* result, const char* sourceFile,
                                  const char* signature, int32_t line, const char* callText,
                                  int32_t level);
const bool* traceCallResultBool(const bool* result, const char* sourceFile, const char* signature,
                                int32_t line, const char* callText, int32_t level);
const uint8_t* traceCallResultBool(const uint8_t* result, const char* sourceFile,
                                   const char* signature, int32_t line, const char* callText,
                                   int32_t level);
const double* traceCallResultDouble(const double* result, const char* sourceFile,
                                    const char* signature, int32_t line, const char* callText,
                                    int32_t level);
const mzComStringC* traceCallResultString(const mzComStringC* result, const char* sourceFile,
                                          const char* signature, int32_t line, const char* callText,
                                          int32_t level);
const void* traceCallResultUnknown(const void* result, const char* sourceFile,
                                   const char* signature, int32_t line, const char* callText,
                                   int32_t level);

/// "Exception in " + callText at the error level, when wanted.
void traceCallException(const traceSiteS& site, const char* callText);

/// The leave line for a result of type R, by the rendering that fits R.
template <class R> void traceCallResult(const traceSiteS& site, const char* callText, const R& r) {
    const char* f = site.m_sourceFile;
    const char* s = site.m_signature;
    if constexpr (std::is_same_v<R, int32_t>) {
        (void)traceCallResultInt(&r, f, s, site.m_line, callText, kLogLevelTrace);
    } else if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, uint8_t>) {
        (void)traceCallResultBool(&r, f, s, site.m_line, callText, kLogLevelTrace);
    } else if constexpr (std::is_same_v<R, double>) {
        (void)traceCallResultDouble(&r, f, s, site.m_line, callText, kLogLevelTrace);
    } else if constexpr (std::is_same_v<R, mzComStringC>) {
        (void)traceCallResultString(&r, f, s, site.m_line, callText, kLogLevelTrace);
    } else {
        (void)traceCallResultUnknown(&r, f, s, site.m_line, callText, kLogLevelTrace);
    }
}

/// A traced operation: with the program's threshold at most the trace level and the thread's
/// toggle turning to 1, writes "Enter Call " + callText, makes the nested call of itself
/// (which flips the toggle back to 0 and runs body), writes the leave line for the result and
/// returns it; an exception gets its "Exception in " line and goes on unchanged. Otherwise runs
/// body. A body that runs traced operations gets their pairs nested inside this one's.
/// callText must outlive the call.
template <class Body>
std::invoke_result_t<Body&> traceOperationT(const traceSiteS& site, const char* callText,
                                            Body&& body) {
    using resultT = std::invoke_result_t<Body&>;
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace || !mzTraceToggle()) {
        return body();
    }
    // The nested call's flip, made here in every case: the toggle is 0 again whenever the body
    // runs, also when the threshold changed meanwhile or a line could not be written.
    (void)mzTraceToggle();
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace) {
        return body();
    }
    try {
        traceCall(site.m_sourceFile, site.m_signature, site.m_line, false, callText,
                  kLogLevelTrace);
        if constexpr (std::is_void_v<resultT>) {
            body();
            traceCall(site.m_sourceFile, site.m_signature, site.m_line, true, callText,
                      kLogLevelTrace);
        } else {
            resultT result = body();
            traceCallResult(site, callText, result);
            return result;
        }
    } catch (...) {
        traceCallException(site, callText);
        throw;
    }
}

/// The frame form of a traced function: with the program's threshold at most the trace level and
/// the thread's toggle turning on, opens a trace frame ("Enter Frame " / "Leave Frame " +
/// callText), runs the body as the function's nested call (the toggle back off, so functions the
/// body calls open frames of their own) and answers its result; an exception closes the frame,
/// then gets "Exception in " + callText at the error level and goes on unchanged. Otherwise the
/// body runs directly, with no frame and no catch: one comparison. callText must outlive the call.
template <class Body>
std::invoke_result_t<Body&> traceFramedT(const traceSiteS& site, const char* callText,
                                         Body&& body) {
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace || !mzTraceToggle()) {
        return body();
    }
    // The nested call's entry: it finds the toggle on and turns it off.
    (void)mzTraceToggle();
    try {
        // The frame lives inside the handler: it closes ("Leave Frame ") before the handler
        // writes "Exception in ".
        const traceFrameC frame(site.m_sourceFile, site.m_signature, site.m_line, callText,
                                kLogLevelTrace);
        return body();
    } catch (...) {
        traceCallException(site, callText);
        throw;
    }
}

#define MZ_TRACE_CONCAT_INNER(a, b) a##b
#define MZ_TRACE_CONCAT(a, b) MZ_TRACE_CONCAT_INNER(a, b)

/// The calling function's trace site.
#define MZ_TRACE_SITE (traceSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__})

/// Opens a trace frame at the trace level for the rest of the enclosing block.
#define MZ_TRACE_FRAME(callText)                                                                   \
    traceFrameC MZ_TRACE_CONCAT(mzTraceFrame_, __LINE__)(__FILE__, __PRETTY_FUNCTION__, __LINE__,  \
                                                         (callText), kLogLevelTrace)

/// The traced form of an expression: `return MZ_TRACED("area(w,h)", areaBody(w, h));`
#define MZ_TRACED(callText, ...)                                                                   \
    traceOperationT(MZ_TRACE_SITE, (callText), [&]() -> decltype(auto) { return __VA_ARGS__; })

/// The frame form of a function body: `return MZ_TRACED_FRAME("getValue()", getValueBody());`
#define MZ_TRACED_FRAME(callText, ...)                                                             \
    traceFramedT(MZ_TRACE_SITE, (callText), [&]() -> decltype(auto) { return __VA_ARGS__; })
