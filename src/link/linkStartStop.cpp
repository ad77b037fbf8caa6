// Start, registration and end of the link.

#include "link/linkStartStop.h"

#include "link/busyPopupC.h"
#include "link/frameworkAccess.h"
#include "link/linkState.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/base/modulesGlobal.h"
#include "runtime/com/mzComEngine.h"
#include "runtime/com/traceFrameC.h"

#include <array>
#include <cstdio>

namespace KivoCadComm {

namespace {

// Starts and stops the engine and registers the application with the engine's framework.
// Registration gives false without a remote engine, so the engine has to be reachable before
// setUserApplication or loadEnvironment can succeed; KivoCadCommTerm undoes the link at the end.
// Framework calls go through a frameworkAccessC that lives no longer than the function using it.
// What lasts between calls is kept in the link's shared state: the application object, its name
// and the registered flag.
struct signalS {
    const char16_t* signal;
    const char16_t* handler;
};

// The framework's signals and the application's handlers, in connection order.
constexpr std::array<signalS, 5> kSignals = {{
    {u"commandLineInitialized()", u"OncommandLineInitialized"},
    {u"guiInitialized()", u"OnGuiInitialized"},
    {u"scriptingInitialized()", u"OnScriptingInitialized"},
    {u"applicationInitialized()", u"OnApplicationInitialized"},
    {u"applicationTerminated()", u"OnApplicationTerminated"},
}};

// Needs a valid access, since framework() is used without a test; registerApplication has checked
// it by then.
void connectSignals(const frameworkAccessC& access, const mzIDispatchC& application) {
    // registerApplication has already seen this same call succeed, so its status is not looked at
    // again.
    mzComPtrT<mzIUnknown> object;
    (void)access.framework()->getFrameworkObject(&object);
    const mzIDispatchC framework(object);
    for (const signalS& s : kSignals) {
        mzComVariantC ignored;
        // Signal and handler are passed as texts, for example guiInitialized() with
        // OnGuiInitialized, so a misspelt name shows up only when this runs.
        if (invoke(framework, mzComStringC(u"connectsignal"), kDispatchMethod, &ignored,
                   mzComStringC(s.signal), application, mzComStringC(s.handler)) != 0) {
            (void)displayLastInvokeException();
        }
    }
}

// The name is passed twice, as the first and the last argument. The access must be valid, as for
// connectSignals.
bool giveInformation(const frameworkAccessC& access, const mzComStringC& name,
                     const mzComStringC& version) {
    return access.framework()->setApplicationInfo(name, version, mzComStringC(u"kivo"),
                                                  mzComStringC(u"ifaces"), name) == 0;
}

// The registration's steps after the popup was made; the popup gains a dot per step.
bool registerApplication(busyPopupC& popup, const mzIDispatchC& application,
                         const mzComStringC& name, const mzComStringC& version) {
    // Stored before any check, so the shared application object is replaced even when a later step
    // fails. Steps already done are not undone by a later failure.
    linkApplicationObject() = application;
    const frameworkAccessC access;
    // Both this test and the next give false; keeping them apart lets the trace tell a missing
    // engine from a missing framework.
    if (!access.hasEngine()) {
        return false;
    }
    MZ_LOG_TRACE("engine OK");
    if (!access.isValid()) {
        return false;
    }
    popup.addDot();
    // The object itself is not used further here. The call tests that the framework can give it,
    // which connectSignals relies on.
    mzComPtrT<mzIUnknown> frameworkObject;
    if (access.framework()->getFrameworkObject(&frameworkObject) != 0) {
        return false;
    }
    MZ_LOG_TRACE("Framework ok");
    if (application.isValid()) {
        if (access.framework()->setApplicationObject(application.get(), 0) != 0) {
            return false;
        }
        MZ_LOG_TRACE("Application Object OK");
        connectSignals(access, application);
    } else {
        MZ_LOG_TRACE("Skip Application Proxy");
    }
    popup.addDot();
    if (!giveInformation(access, name, version)) {
        return false;
    }
    popup.addDot();
    // Kept only after the framework has taken the information, whereas loadEnvironment stores the
    // name before it looks for the engine.
    linkApplicationName() = name.toUtf8();
    MZ_LOG_TRACE("Application Info OK");
    if (access.framework()->initApplicationDone(0) != 0) {
        return false;
    }
    popup.addDot();
    MZ_LOG_TRACE("Init Application Done");
    // Set as the last step, because getFrameworkDispatch gives an empty object as long as this
    // flag is false.
    linkApplicationRegistered() = true;
    return true;
}

} // namespace

bool KivoCadCommInit(int32_t flags) {
    const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "KivoCadCommInit",
                            kLogLevelInformation);
    std::array<char16_t, 1024> path{};
    // The function's own address is passed, so the logged name is that of the module holding this
    // code, which need not be the host program. The zero-filled buffer reads as an empty text if
    // nothing is written.
    moduleFileNameOfAddress(reinterpret_cast<const void*>(&KivoCadCommInit), path.data(),
                            path.size());
    MZ_LOG_INFO(u"Module:'" + mzComStringC(path.data()) + u"'");
    // The runtime's counted start counts nothing for a start that fails, so a later attempt
    // starts again; a start while the engine runs only counts and answers 1.
    if (mzComStartEngine(static_cast<uint32_t>(flags)) != 0) {
        return false;
    }
    MZ_LOG_INFO("Engine startup complete");
    (void)marshallerSetFlag(1);
    return true;
}

bool setUserApplication(const mzComPtrT<mzIDispatch>& application, const mzComStringC& name,
                        const mzComStringC& version) {
    const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "setUserApplication",
                            kLogLevelInformation);
    // The popup lives until the function returns, on failure too. A complete registration adds
    // four dots, so the number shown tells how far it came.
    busyPopupC popup(u"Kivoworks");
    return registerApplication(popup, mzIDispatchC(application.get()), name, version);
}

bool loadEnvironment(const mzComPtrT<mzIDispatch>& application, const char* name,
                     const mzComStringC& version) {
    const traceFrameC frame(__FILE__, __PRETTY_FUNCTION__, __LINE__, "loadEnvironment",
                            kLogLevelInformation);
    // Object and name are stored before the engine is looked for, so they stay set even when this
    // function returns false.
    linkApplicationObject() = mzIDispatchC(application.get());
    // A std::string must not be assigned a null pointer, so a null name is kept as the empty text.
    linkApplicationName() = name != nullptr ? name : "";
    const frameworkAccessC access;
    if (!access.hasEngine()) {
        return false;
    }
    MZ_LOG_INFO("engine OK");
    if (!access.isValid()) {
        return false;
    }
    // Read back from the stored name, where null is already settled, and converted from UTF-8.
    const mzComStringC applicationName = mzComStringC::fromUtf8(linkApplicationName().c_str());
    return giveInformation(access, applicationName, version);
}

bool KivoCadEnvironmentCheck() {
    MZ_TRACE_FRAME("check enviroment");
    if (!mzIDispatchC::getObject("iface.contextservice", 0).isValid()) {
        MZ_LOG_TRACE("contextservice failed");
        return false;
    }
    if (!mzIDispatchC::getObject("iface.configservice", 0).isValid()) {
        MZ_LOG_TRACE("configservice failed");
        return false;
    }
    return true;
}

bool KivoCadCommTerm() {
    MZ_LOG_INFO("KivoCadCommTerm");
    {
        // The inner block ends this access, and with it the references to engine and framework,
        // before mzComStopEngine is called.
        const frameworkAccessC access;
        if (access.hasEngine()) {
            MZ_LOG_TRACE("Checkpoint");
            if (access.isValid()) {
                MZ_LOG_TRACE("Checkpoint");
                // The shared object is only read here; this function clears neither it nor the
                // stored name.
                const mzIDispatchC application = linkApplicationObject();
                (void)access.framework()->setApplicationObject(application.get(), 128);
            }
        }
    }
    // Cleared whether or not an engine was found, and before the stop, so getFrameworkDispatch
    // already gives an empty object while the engine goes down.
    linkApplicationRegistered() = false;
    MZ_LOG_INFO("at shutdown");
    return mzComStopEngine() == 0;
}

bool KivoCadCommServiceQuit() {
    MZ_TRACE_FRAME("KivoCadCommServiceQuit");
    const frameworkAccessC access;
    if (!access.hasEngine()) {
        return false;
    }
    MZ_LOG_TRACE("Checkpoint");
    if (!access.isValid()) {
        return false;
    }
    MZ_LOG_TRACE("Checkpoint");
    mzComCellS cell;
    // Without the service interface there is nothing to quit, so this counts as success. The cell
    // holds a raw pointer, which is why both paths reset it by hand.
    if (access.query(mzComIIDs::mzIComServiceFramework, cell) != 0 || cell.pointer == nullptr) {
        mzComCellReset(cell);
        return true;
    }
    // The answer is kept in a local so that the interface can be let go before the function
    // returns. The trace line after it is written for a refused request as well; only the return
    // value tells them apart.
    const uint32_t quit = static_cast<mzIComServiceFramework*>(cell.pointer)->quit();
    mzComCellReset(cell);
    MZ_LOG_TRACE("quit was send");
    return quit == 0;
}

mzComStringC makeVersionText(int32_t major, int32_t minor, int32_t patch, int32_t build) {
    // Four 32-bit numbers take at most 11 characters each, the fixed text 9 and the terminator 1,
    // together 54, so 128 never cuts the text. The values 3, 2, 1 and 45 give "3.2.1 Build 45".
    std::array<char, 128> text{};
    (void)std::snprintf(text.data(), text.size(), "%d.%d.%d Build %d", major, minor, patch, build);
    return mzComStringC(text.data());
}

} // namespace KivoCadComm
