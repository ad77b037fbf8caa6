// Trace frames and the call-trace lines. Every line is built from text values and written on
// the program's channel with the site it was written from.
#include "runtime/com/traceFrameC.h"

#include <new>

namespace {

// The level is asked anew for every line and never stored, so switching the channel's level takes
// effect on frames that are already open.
bool isWanted(int32_t level) {
    return mzLogIsEnabled(mzLogChannelCodetrack, level);
}

void writeFrameLine(const char* sourceFile, const char* signature, int32_t line, int32_t level,
                    const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, level, sourceFile, signature, line, text);
}

// Shared end of the traceCallResult functions; it writes the call and its result as "Leave Call
// name -> 5".
void writeLeave(const char* sourceFile, const char* signature, int32_t line, const char* callText,
                int32_t level, const mzComStringC& resultText) {
    if (isWanted(level)) {
        writeFrameLine(sourceFile, signature, line, level,
                       mzComStringC("Leave Call ") + callText + " -> " + resultText);
    }
}

} // namespace

traceFrameC::traceFrameC(const char* sourceFile, const char* signature, int32_t line,
                         const mzComStringC& callText, int32_t level)
    : m_sourceFile(sourceFile), m_signature(signature), m_line(line), m_level(level) {
    if (isWanted()) {
        enter(callText);
    }
}

// The text object is made only when the level is wanted, so a frame with a literal text costs no
// string while tracing is off.
traceFrameC::traceFrameC(const char* sourceFile, const char* signature, int32_t line,
                         const char* callText, int32_t level)
    : m_sourceFile(sourceFile), m_signature(signature), m_line(line), m_level(level) {
    if (isWanted()) {
        enter(mzComStringC(callText));
    }
}

traceFrameC::~traceFrameC() {
    try {
        if (isWanted()) {
            // The frame's text is missing when enter did not run, because the level was off at the
            // start, or when its copy could not be allocated. The line is then written without it.
            // This relies on m_callText being null until enter sets it.
            writeFrameLine(m_sourceFile, m_signature, m_line, m_level,
                           m_callText != nullptr ? mzComStringC("Leave Frame ") + *m_callText
                                                 : mzComStringC("Leave Frame"));
        }
    } catch (...) {
        // Leaving a block must not raise; a line that could not be written is lost.
    }
    // Outside the try block, so the copy is freed even when the line could not be written.
    delete m_callText;
}

bool traceFrameC::isWanted() const {
    // The leading :: picks the file's own function; without it the name would find this member,
    // which takes no argument.
    return ::isWanted(m_level);
}

void traceFrameC::enter(const mzComStringC& callText) {
    // The copy is kept for the leave line, since the caller's text may be gone by then. When the
    // object cannot be allocated the pointer is null, and the enter line below uses the caller's
    // text instead.
    m_callText = new (std::nothrow) mzComStringC(callText);
    // Asked again after the copy: if the level was switched off meanwhile, no enter line is
    // written, but the text stays ready for the leave line.
    if (!isWanted()) {
        return;
    }
    writeFrameLine(m_sourceFile, m_signature, m_line, m_level,
                   mzComStringC("Enter Frame ") + (m_callText != nullptr ? *m_callText : callText));
}

void traceCall(const char* sourceFile, const char* signature, int32_t line, bool leave,
               const char* callText, int32_t level) {
    if (isWanted(level)) {
        writeFrameLine(sourceFile, signature, line, level,
                       mzComStringC(leave ? "Leave Call " : "Enter Call ") + callText);
    }
}

// Like the other traceCallResult functions, hands back the pointer it was given, so it can be
// wrapped around a result in an expression. The value is read before the level is tested, so
// result must not be null even while tracing is off.
const int32_t* traceCallResultInt(const int32_t* result, const char* sourceFile,
                                  const char* signature, int32_t line, const char* callText,
                                  int32_t level) {
    writeLeave(sourceFile, signature, line, callText, level, mzComStringC::number(*result, 10));
    return result;
}

const bool* traceCallResultBool(const bool* result, const char* sourceFile, const char* signature,
                                int32_t line, const char* callText, int32_t level) {
    writeLeave(sourceFile, signature, line, callText, level,
               mzComStringC::number(int32_t(*result ? 1 : 0), 10));
    return result;
}

const uint8_t* traceCallResultBool(const uint8_t* result, const char* sourceFile,
                                   const char* signature, int32_t line, const char* callText,
                                   int32_t level) {
    // The byte is written as its number, so a 2 shows as 2, while the bool form above can only
    // show 0 or 1.
    writeLeave(sourceFile, signature, line, callText, level,
               mzComStringC::number(int32_t(*result), 10));
    return result;
}

const double* traceCallResultDouble(const double* result, const char* sourceFile,
                                    const char* signature, int32_t line, const char* callText,
                                    int32_t level) {
    // At most 14 significant digits are asked for, so one third shows as 0.33333333333333.
    writeLeave(sourceFile, signature, line, callText, level,
               mzComStringC::number(*result, 'g', 14));
    return result;
}

const mzComStringC* traceCallResultString(const mzComStringC* result, const char* sourceFile,
                                          const char* signature, int32_t line, const char* callText,
                                          int32_t level) {
    writeLeave(sourceFile, signature, line, callText, level, *result);
    return result;
}

// For results whose type has no text form here: the pointer is returned but never read, so it may
// be null.
const void* traceCallResultUnknown(const void* result, const char* sourceFile,
                                   const char* signature, int32_t line, const char* callText,
                                   int32_t level) {
    writeLeave(sourceFile, signature, line, callText, level, mzComStringC("unknown"));
    return result;
}

// Tested and written at the error level instead of a level from the caller, so the line does not
// depend on whether the call's own trace level is on. It only reports; handling the exception is
// left to the caller.
void traceCallException(const traceSiteS& site, const char* callText) {
    if (isWanted(kLogLevelError)) {
        writeFrameLine(site.m_sourceFile, site.m_signature, site.m_line, kLogLevelError,
                       mzComStringC("Exception in ") + callText);
    }
}
