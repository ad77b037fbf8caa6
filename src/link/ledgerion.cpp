// The data manager application's calls and the direct export over a remote CAD connection.

#include "link/ledgerion.h"

#include "link/messageDisplay.h"
#include "link/remoteCadConnectionCallbackC.h"
#include "link/typedCalls.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/traceFrameC.h"

namespace KivoCadXchg {

namespace {

using KivoCadComm::invoke;

// Drives the data manager application and the exchange service by late-bound calls and reduces
// their answers to true or false. The free functions take the application from getLedgerion, which
// makes one, or from runningLedgerion, which looks one up, and then call its window, its active
// document or the application itself. The direct export hands a localTargetC to a remote CAD
// connection, waits for it to complete, and then judges by the flag its handlers write and by the
// file on disk. ledgerionApplicationC offers similar calls on a holder its caller keeps.
int32_t convertedInt(const mzComVariantC& answer) {
    int32_t value = 0;
    return answer.toInt(&value) == 0 ? value : 0;
}

// The call's status is dropped and no error is shown; callers see only the variant, which starts
// out empty. Where convertedInt reads it, an answer that does not convert counts as 0 and so as
// false.
template <class... A>
mzComVariantC answerOf(const mzIDispatchC& target, const char16_t* method, const A&... args) {
    mzComVariantC answer;
    (void)invoke(target, mzComStringC(method), kDispatchMethod, &answer, args...);
    return answer;
}

mzIDispatchC runningLedgerion() {
    const mzIDispatchC application = mzIDispatchC::getObject("Ledgerion.application", 2);
    MZ_LOG_TRACE(mzComStringC("Get Result=") + (application.isValid() ? "1" : "0"));
    return application;
}

void raiseMainWindow(const mzIDispatchC& application) {
    const mzIDispatchC window = application.getPropertyDispatch(mzComStringC(u"MainWindow"));
    (void)answerOf(window, u"RaiseWindow");
}

// The connection of the direct export: a delivered item is exported to the target, its
// outcome kept in the caller's flag; a cancel sets the flag to 0.
class localTargetC final : public remoteCadConnectionCallbackC {
public:
    // The target is kept by reference and the flag by pointer, so both must outlive this object.
    // exportDirectBody meets this with its own parameter and with a local declared before the
    // connection.
    localTargetC(const mzComStringC& target, int32_t* flag) : m_target(target), m_flag(flag) {}

    // The result of exportFile goes both into the flag and back to the connection as the handler's
    // answer; only 1 counts as success in exportDirectBody.
    int32_t insertHandler(mzIDispatchC item) override {
        *m_flag = exportFile(item, m_target);
        return *m_flag;
    }
    // The answer to the connection and the outcome of the export are separate values here: the
    // handler answers 1 while the flag says 0.
    int32_t cancelHandler(mzIDispatchC /*item*/) override {
        *m_flag = 0;
        return 1;
    }

private:
    const mzComStringC& m_target;
    int32_t* m_flag;
};

bool exportFileBody(const mzComStringC& cadDescription, const mzComStringC& formatName,
                    const mzComStringC& versionName, const mzComStringC& outputTarget) {
    const mzIDispatchC service = mzIDispatchC::getObject("iface.xchgservice", 0);
    mzComVariantArrayC arguments;
    KivoCadComm::packArgument(arguments, cadDescription);
    KivoCadComm::packArgument(arguments, formatName);
    KivoCadComm::packArgument(arguments, versionName);
    KivoCadComm::packArgument(arguments, outputTarget);
    mzComVariantC answer;
    if (mzIDispatchC::invokeByName(service, mzComStringC(u"ExportFileFromLedgerion"),
                                   kDispatchMethod, arguments, answer) != 0) {
        (void)KivoCadComm::displayLastInvokeException();
        return false;
    }
    bool exported = false;
    // A call that went through is not enough: readCallResult must accept the answer, and the
    // boolean it wrote must be true.
    return KivoCadComm::readCallResult(answer, &exported) && exported;
}

bool exportDirectBody(const mzComStringC& cadDescription, const mzComStringC& formatName,
                      const mzComStringC& versionName, const mzComStringC& outputTarget) {
    // Checked before the old output is removed, so a missing application leaves an existing file
    // at the target untouched. The object is needed for this test only and is let go at once.
    if (!getLedgerion(0).isValid()) {
        return false;
    }
    MZ_LOG_TRACE("Format =" + formatName);
    MZ_LOG_TRACE("Version=" + versionName);
    MZ_LOG_TRACE("Target =" + outputTarget);
    (void)mzComPathC(outputTarget).remove();
    // -1 means that no handler has run. If none ever does, the comparison with 1 at the end gives
    // false even when a file exists at the target.
    int32_t flag = -1;
    localTargetC target(outputTarget, &flag);
    // A failed set-up does not return here; it records 0, and the activation and the wait still
    // follow.
    if (!target.initCadConnection(cadDescription, formatName, versionName, 0)) {
        flag = 0;
    }
    (void)answerOf(target.connection(), u"ActivateServerApplications", int32_t(0));
    // A wait that ends with anything but 0 gives false whatever the flag holds, and the file is
    // not looked at.
    if (remoteCadConnectionCallbackC::waitRemoteCadConnectionComplete({&target}) != 0) {
        return false;
    }
    // A handler's success needs the file as proof: flag 1 without a file becomes 0 and gives
    // false, while flag 1 with the file gives true.
    if (!mzComPathC(outputTarget).exists()) {
        flag = 0;
    }
    return flag == 1;
}

} // namespace

mzIDispatchC getLedgerion(int32_t raise) {
    MZ_TRACE_FRAME("getLedgerion");
    const mzIDispatchC application = mzIDispatchC::createObject("Ledgerion.application");
    MZ_LOG_TRACE(mzComStringC("Get Result=") + (application.isValid() ? "1" : "0"));
    if (application.isValid() && raise != 0) {
        raiseMainWindow(application);
    }
    return application;
}

bool raiseLedgerion() {
    MZ_TRACE_FRAME("raiseLedgerion");
    const mzIDispatchC application = runningLedgerion();
    if (!application.isValid()) {
        return false;
    }
    raiseMainWindow(application);
    // True means only that a running application was found; the outcome of the window call is not
    // looked at, here as in lowerLedgerion.
    return true;
}

bool lowerLedgerion() {
    MZ_TRACE_FRAME("lowerLedgerion");
    const mzIDispatchC application = runningLedgerion();
    if (!application.isValid()) {
        return false;
    }
    const mzIDispatchC window = application.getPropertyDispatch(mzComStringC(u"MainWindow"));
    (void)answerOf(window.getPropertyDispatch(mzComStringC(u"Widget")), u"lower");
    return true;
}

bool openLedgerionProjectByMIdent(const mzComStringC& identifier, int32_t raise) {
    MZ_TRACE_FRAME("openLedgerionProjectByMIdent");
    const mzIDispatchC application = getLedgerion(raise);
    // The call is made only on a valid application. An answer of 1 or 7 gives true; 0, or an
    // answer that does not convert, gives false.
    return application.isValid() &&
           convertedInt(answerOf(application, u"OpenProjectFileByMident", identifier)) != 0;
}

bool exportCurrentProject(const mzComStringC& a, const mzComStringC& b, const mzComStringC& c) {
    MZ_TRACE_FRAME("exportCurrentProject");
    MZ_LOG_TRACE(a);
    MZ_LOG_TRACE(b);
    MZ_LOG_TRACE(c);
    const mzIDispatchC application = getLedgerion(0);
    if (!application.isValid()) {
        return false;
    }
    const mzIDispatchC document = application.getPropertyDispatch(mzComStringC(u"ActiveDocument"));
    if (!document.isValid()) {
        return false;
    }
    // A failed Export shows no error: it ends as result 0 in the trace and as false for the
    // caller.
    const int32_t result = convertedInt(answerOf(document, u"Export", a, b, c));
    MZ_LOG_TRACE("Export Result:" + mzComStringC::number(result));
    return result != 0;
}

bool exportFileFromLedgerion(const mzComStringC& cadDescription, const mzComStringC& formatName,
                             const mzComStringC& versionName, const mzComStringC& outputTarget) {
    return MZ_TRACED("exportFileFromLedgerion(cadDescription,formatName,versionName,outputTarget)",
                     exportFileBody(cadDescription, formatName, versionName, outputTarget));
}

bool exportFileFromLedgerionDirect(const mzComStringC& cadDescription,
                                   const mzComStringC& formatName, const mzComStringC& versionName,
                                   const mzComStringC& outputTarget) {
    return MZ_TRACED(
        "exportFileFromLedgerionDirect(cadDescription,formatName,versionName,outputTarget)",
        exportDirectBody(cadDescription, formatName, versionName, outputTarget));
}

namespace {

// An integer call of the holder: true when it answers 1; a failed call is shown.
template <class... A>
bool answersOne(const mzIDispatchC& application, const char16_t* method, const A&... args) {
    int32_t answer = 0;
    if (invoke(application, mzComStringC(method), kDispatchMethod, &answer, args...) != 0) {
        (void)KivoCadComm::displayLastInvokeException();
        return false;
    }
    // Stricter than the free functions, which accept any value but 0: an answer of 2 is true for
    // openLedgerionProjectByMIdent but false for openProject.
    return answer == 1;
}

} // namespace

bool ledgerionApplicationC::activateApplication() const {
    return answersOne(*this, u"activateApplication");
}

bool ledgerionApplicationC::openProject(const mzComStringC& identifier, bool activate) const {
    // The result of the activation is dropped, so the project is opened even when the application
    // could not be activated.
    if (activate) {
        (void)activateApplication();
    }
    return answersOne(*this, u"OpenProjectFileByMident", identifier);
}

bool ledgerionApplicationC::exportFile(const mzComStringC& a, const mzComStringC& b,
                                       const mzComStringC& c) const {
    return answersOne(*this, u"ExportFile", a, b, c);
}

} // namespace KivoCadXchg
