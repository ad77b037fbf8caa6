// The plug-in library's own unit: its load entry, which runs the load-time initialisation
// before the host gets the library's handle, and the functions it exports to its hosts: NX's
// user-function entries and those of the catalogue's loader.
// Unloading needs no entry of its own: the process clean-up list runs when the library goes.

#include "host/hostStartup.h"
#include "host/loadTimeInitialisation.h"
#include "host/menus/menuDispatch.h"
#include "host/vormnxExport.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

namespace {

// The module's only load-time constructor; every other step of the load runs from here, in
// its fixed order. Its priority puts it before every constructor without one, so that it is
// the first step whatever units a library adds beside this one.
__attribute__((constructor(101))) void loadModule() {
    runLoadTimeInitialisation();
}

} // namespace

/// Hands each line of describeLoad (UTF-8, without line end) to line(context, text), in order.
/// Any thread; nothing escapes to the host.
VORMNX_EXPORT void vormnxDescribeLoad(void (*line)(void* context, const char* text),
                                      void* context) noexcept {
    if (line == nullptr) {
        return;
    }
    try {
        for (const std::string& text : describeLoad()) {
            line(context, text.c_str());
        }
    } catch (...) {
        line(context, "the account of the start failed");
    }
}

namespace {

// A traced entry of NX: the frame text and the body, nothing thrown to NX.
template <class Body> void tracedEntry(const traceSiteS& site, const char* callText, Body body) {
    try {
        traceOperationT(site, callText, body);
    } catch (...) {
        // Logged as "Exception in" by the trace; NX is never handed an exception.
    }
}

} // namespace

/// NX starts: the one-time start-up. The arguments are not used and the return code is not
/// written.
VORMNX_EXPORT void ufsta(char* /*param*/, int* /*returnCode*/, int /*rlen*/) noexcept {
    tracedEntry(MZ_TRACE_SITE, "ufsta(param,returnCode,rlen)", [] { hostLifecycle().startup(); });
}

/// A menu button whose action names the library: start-up, then the catalogue entry named by
/// the parameter. The return code is not written.
VORMNX_EXPORT void ufusr(char* parm, int* /*returnCode*/, int /*rlen*/) noexcept {
    tracedEntry(MZ_TRACE_SITE, "ufusr(parm,returnCode,rlen)", [parm] {
        hostLifecycle().startup();
        runMenuEntry(parm);
    });
}

/// 3: unload the library only when NX terminates.
VORMNX_EXPORT int ufusr_ask_unload() noexcept {
    return 3;
}

/// NX unloads the library: the one-time shut-down.
VORMNX_EXPORT void ufusr_cleanup() noexcept {
    MZ_LOG_TRACE("cleanup");
    hostLifecycle().shutdownInterface();
}

/// The catalogue's loader starts the plug-in: 1 whether or not the start-up succeeded.
VORMNX_EXPORT int qtrLoaderInit() noexcept {
    hostLifecycle().startup();
    return 1;
}

/// The catalogue's loader ends the plug-in: the one-time shut-down; 1.
VORMNX_EXPORT int qtrLoaderDone() noexcept {
    hostLifecycle().shutdownInterface();
    return 1;
}

/// A menu button of the catalogue's loader: the menu-button handler's status.
VORMNX_EXPORT int qtrLoaderCallback(NXOpen::MenuBar::MenuButtonEvent* event) noexcept {
    try {
        return onMenuButton(event);
    } catch (...) {
        return 2;
    }
}
