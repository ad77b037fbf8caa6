// Start-up and shut-down of the plug-in in their fixed orders, the failure table of start-up,
// and the menu layer's hooks.

#include "host/hostStartup.h"

#include "host/dockedWindow.h"
#include "host/hostHolders.h"
#include "host/menus/menuDispatch.h"
#include "host/menus/processMenuC.h"
#include "host/myAppProxy.h"

#include "placement/nxPlacementManager.h"

#include "buildercommon/nxText.h"

#include "link/cadIfaceUIC.h"
#include "link/catalogueDialogs.h"
#include "link/linkStartStop.h"
#include "link/linkState.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "os/osMessageBox.h"

#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/UI.h"
#include "uf.h"
#include "uf_text.h"
#include "uf_ui.h"

#include <exception>
#include <string>

namespace {

constexpr int32_t kMenuActions = 23;
// NX's callback status for a callback that failed.

const char* const kEnvironmentFailure = "Unable to initialize the CAD system environment!";

// NX's C interface; an exception counts as the code 1.
int initialiseNx() {
    try {
        return UF_initialize();
    } catch (...) {
        return 1;
    }
}

// Failure A: no owner window, title "NX API Error".
void showNxInitFailure(int code) {
    MZ_LOG_TRACE("NX API failed to initialize.");
    std::string text;
    if (code < 2) {
        text = "NX API failed to initialize. Kivoworks interface will be unavailable.\n"
               "Please verify your NX installation.";
    } else {
        char message[133] = {};
        (void)UF_get_fail_message(code, message);
        text = std::string("NX API failed to initialize: ") + message;
    }
    osMessageBox(text, "NX API Error");
}

void registerMenuActions() {
    NXOpen::MenuBar::MenuBarManager* menuBar = NXOpen::UI::GetUI()->MenuBarManager();
    for (int32_t i = 0; i < kMenuActions; ++i) {
        menuBar->AddMenuAction(NXOpen::NXString("callback_" + std::to_string(i)), &onMenuButton);
    }
}

void registerContextMenu(myAppProxy& app, const KivoCadComm::cadIfaceUIC& menu) {
    app.m_contextEntries = menu.getMenuListForEnvironment(mzComStringC("context"));
    app.m_contextMenuRegistration =
        NXOpen::UI::GetUI()->MenuBarManager()->RegisterConfigureContextMenuCallback(
            NXOpen::NXString("KIVOContextMenu"), NXOpen::NXString("Kivo Works Context Menu"),
            NXOpen::make_callback(&app, &myAppProxy::onConfigureContextMenu));
}

// Ends a placement that runs while NX's user interface is locked, so that NX can go.
void releaseLockedUserInterface() {
    NXOpen::UI* ui = NXOpen::UI::GetUI();
    if (ui->AskLockStatus() != NXOpen::UI::LockStatusLocked) {
        return;
    }
    (void)UF_UI_cancel_uf_dialog(1);
    ui->UnlockAccess();
    mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    // A manager that was never initialised has no dialog to end.
    if (manager && manager->root() && manager->IsOpen()) {
        (void)manager->EndPlace();
        (void)manager->Deinitialize();
    }
}

} // namespace

hostLifecycleC& hostLifecycle() {
    static hostLifecycleC lifecycle;
    return lifecycle;
}

void hostLifecycleC::startup() {
    if (m_started != 0) {
        return;
    }
    const int code = initialiseNx();
    if (code != 0) {
        showNxInitFailure(code);
        return;
    }
    const traceFrameC frame(__FILE__, "void __cdecl startup(void)", __LINE__, "ufsta",
                            kLogLevelTrace);
    try {
        if (startSteps()) {
            m_started = 1;
        }
    } catch (const std::exception& error) {
        MZ_LOG_ERROR(mzComStringC("Exception in startup: ") + mzComStringC::fromUtf8(error.what()));
    } catch (...) {
        MZ_LOG_ERROR("Exception in startup");
    }
}

namespace {

// What a start-up attempt has started, undone when the attempt ends without success: by a
// failure of the table or by an exception inside a step. Before the link is up only the engine
// a refused start may have left counted is stopped; once it is up, the application object's
// connection is shut down and the link ended, so that the next attempt starts it anew.
class startAttemptC {
public:
    explicit startAttemptC(myAppProxy& app) : m_app(app) {}
    ~startAttemptC() {
        if (m_succeeded) {
            return;
        }
        try {
            if (!m_linkStarted) {
                (void)mzComStopEngine();
                return;
            }
            m_app.shutdownCadConnection();
            (void)KivoCadComm::KivoCadCommTerm();
        } catch (...) {
            MZ_LOG_ERROR("Exception in the clean-up of a failed startup");
        }
    }
    startAttemptC(const startAttemptC&) = delete;
    startAttemptC& operator=(const startAttemptC&) = delete;

    void linkStarted() { m_linkStarted = true; }
    void succeeded() { m_succeeded = true; }

private:
    myAppProxy& m_app;
    bool m_linkStarted = false;
    bool m_succeeded = false;
};

} // namespace

// Steps 4 to 14; false after a failure was shown. Every way out before success, an exception
// included, runs the clean-ups of what was started. The application object made here goes when
// the attempt fails (the link then holds it no more).
bool hostLifecycleC::startSteps() {
    (void)UF_TEXT_set_text_mode(2);
    mzComObjPtrT<myAppProxy> app(new myAppProxy);
    startAttemptC attempt(*app);
    const mzComStringC failure(kEnvironmentFailure);
    if (!KivoCadComm::KivoCadCommInit(1)) {
        (void)app->showWindowMessage(
            failure + "\nThe environment variable QUENTAR_SETUP is not set or set incorrectly!\n"
                      " Please verify your QUENTAR installation.");
        return false;
    }
    attempt.linkStarted();
    const mzComStringC setup = KivoCadSystem::resolveEnvironment(mzComStringC("%QUENTAR_SETUP%"));
    if (!mzComPathC(setup).exists()) {
        (void)app->showWindowMessage(failure + "\nThe environment variable QUENTAR_SETUP ('" +
                                     setup + "') is not set or set incorrectly!\n" +
                                     "Please verify your QUENTAR installation.");
        return false;
    }
    const mzComStringC version = KivoCadComm::makeVersionText(11, 0, 0, 194809);
    const mzComPtrT<mzIDispatch> dispatch(static_cast<proxyObjectC*>(app.get()));
    if (!KivoCadComm::setUserApplication(dispatch, mzComStringC("vormnx"), version) ||
        !KivoCadComm::KivoCadEnvironmentCheck()) {
        (void)app->showWindowMessage(failure);
        return false;
    }
    const KivoCadComm::cadIfaceUIC menu = KivoCadComm::getCadIfaceUI();
    hostMenuInterface() = menu;
    if (!menu.isValid()) {
        (void)app->showWindowMessage(zTR("Cad-Umgebung defekt!"));
        return false;
    }
    writeMenuFiles(mzComPathC(KivoCadSystem::currentModulPath()).parentPath());
    (void)KivoCadComm::setUIParentWindow(reinterpret_cast<uint64_t>(UF_UI_get_default_parent()));
    registerMenuActions();
    registerContextMenu(*app, menu);
    (void)app->AfterSetUserApp();
    attempt.succeeded();
    return true;
}

void hostLifecycleC::shutdownInterface() {
    if (m_shutDown != 0) {
        return;
    }
    m_shutDown = 1;
    try {
        releaseLockedUserInterface();
        shutdownDockedWindow();
        if (myAppProxy* app = asAppProxy(KivoCadComm::getApplicationDispatch())) {
            const mzComObjPtrT<myAppProxy> held(app);
            app->shutdownCadConnection();
        }
        if (hostMenuInterface().isValid()) {
            (void)KivoCadComm::KivoCadCommTerm();
        }
    } catch (...) {
        MZ_LOG_ERROR("Exception in shutdownInterface");
    }
}
