// The failure reports of the checked NX C call: the error line, the echo to NX's system log and
// listing window, the "flush" line, and the Teamcenter form's report.
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "uf.h"
#include "uf_ui.h"

#include <cstdio>
#include <string>

namespace {

// The Teamcenter form's "flush" line names the header that declares it, at the line the logs of
// that form have always shown.
constexpr int32_t kTeamcenterFlushLine = 36;

// NX's fail message of the code (the buffer size NX writes into).
std::string callFailMessage(int32_t code) {
    char message[133] = {};
    (void)UF_get_fail_message(code, message);
    message[sizeof(message) - 1] = '\0';
    return message;
}

std::string errorHead(int32_t code, int32_t line, const char* sourceFile) {
    char head[64 + 4096] = {};
    std::snprintf(head, sizeof(head), "*** ERROR code %d at line %d in %s:\n+++ ", code, line,
                  sourceFile != nullptr ? sourceFile : "");
    return head;
}

// The five pieces of the echo, in order, through one of NX's writers.
template <class Writer>
void writeEcho(Writer write, const std::string& head, const std::string& message,
               const char* callText) {
    write(head.c_str());
    write(message.c_str());
    write("\n");
    write(callText);
    write(";\n");
}

void echoFailure(const std::string& head, const std::string& message, const char* callText) {
    writeEcho([](const char* piece) { (void)UF_print_syslog(piece, false); }, head, message,
              callText);
    // A listing window NX cannot open leaves the system log alone with the echo.
    if (UF_UI_open_listing_window() != 0) {
        return;
    }
    writeEcho([](const char* piece) { (void)UF_UI_write_listing_window(piece); }, head, message,
              callText);
}

void writeError(const char* sourceFile, const char* signature, int32_t line,
                const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelError, sourceFile, signature, line, text);
}

} // namespace

int32_t reportUfError(const char* sourceFile, const char* signature, int32_t line,
                      const char* callText, int32_t code, int32_t echo) {
    if (code == 0) {
        return 0;
    }
    const char* text = callText != nullptr ? callText : "";
    try {
        const std::string head = errorHead(code, line, sourceFile);
        const std::string message = callFailMessage(code);
        if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelError)) {
            writeError(sourceFile, signature, line,
                       utf8ToString(text) + ";" + utf8ToString(head.c_str()) + ";" +
                           utf8ToString(message.c_str()));
        }
        if (echo != 0) {
            echoFailure(head, message, text);
        }
    } catch (...) {
        // A report that cannot be written (no memory for its texts) must not change what the
        // caller sees: the code goes back unchanged.
    }
    return code;
}

int32_t tellUfLoss(int32_t code, const mzComStringC& lost, const char* sourceFile,
                   const char* signature, int32_t line) {
    if (code == 0) {
        return 0;
    }
    try {
        (void)KivoCadXchg::displayCreationLossI(
            KivoCadXchg::warnLevelDegraded, mzComStringC("Geometry engine"),
            lost + ": NX refused it (" + utf8ToString(callFailMessage(code).c_str()) + ")",
            KivoCadComm::currentApplicationName(), sourceFile, signature, line);
    } catch (...) {
        // As for the report: the code is what counts.
    }
    return code;
}

int32_t reportUFError(int32_t code, const char* sourceFile, const char* signature, int32_t line,
                      const char* callText, int32_t care) {
    if (code == 0) {
        return 0;
    }
    (void)reportUfError(sourceFile, signature, line, callText, code, care);
    if (care == 0 || !mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelError)) {
        return code;
    }
    try {
        writeError(sourceFile, signature, line,
                   mzComStringC("*** flush because of error state *** ->") +
                       utf8ToString(callText));
    } catch (...) {
        // As above: the code is what counts.
    }
    return code;
}

int32_t UFMGR_CALL_CARE(int32_t code, const char* sourceFile, const char* signature, int32_t line,
                        const char* callText, int32_t throwFlag, mzComStringC& message) {
    (void)sourceFile;
    (void)signature;
    (void)line;
    if (code == 0) {
        return 0;
    }
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, kUgtoolsHeaderFile, __PRETTY_FUNCTION__,
                   kTeamcenterFlushLine, mzComStringC("*** flush because of error state ***"));
    }
    (void)reportTcError(callText, code, throwFlag, message);
    return code;
}

int32_t reportTcError(const char* callText, int32_t code, int32_t throwFlag,
                      mzComStringC& message) {
    if (code == 0) {
        return 1;
    }
    const mzComStringC call = utf8ToString(callText);
    const mzComStringC nxMessage = utf8ToString(callFailMessage(code).c_str());
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace,
           mzComStringC("Teamcenter Error in ") + call + ": " + nxMessage);
    message = nxMessage;
    MZ_LOG(mzLogChannelCodetrack, kLogLevelError, "Exception");
    if (throwFlag != 0) {
        throw proxyExecuteExceptionC(nxMessage, call, 1);
    }
    return 0;
}
