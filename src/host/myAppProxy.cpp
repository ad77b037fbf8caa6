// The application object: construction, sub-objects by name, the message interface, the
// hand-over after registration and the withdrawal at shut-down, the small script methods and
// the class record.

#include "host/myAppProxy.h"

#include "host/dockedWindow.h"
#include "host/massCalculation.h"
#include "host/myMeasureProxyC.h"

#include "placement/nxPlacementManager.h"
#include "proxy/MTScriptingRootAdapterC.h"
#include "proxy/OnlineScriptingRoot.h"

#include "link/contextC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/ListingWindow.h"
#include "NXOpen/MenuBar/MenuBarManager.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/UI.h"
#include "uf.h"
#include "uf_ui.h"

#include <string>

namespace {

// The object's dispatch (its script object), or empty for a null object.
template <class T> mzIDispatchC dispatchOf(const ProxyPtrT<T>& object) {
    // The cast picks the proxyObjectC base that the dispatch is built from, so one helper serves
    // the placement manager and the scripting root alike.
    return object ? mzIDispatchC(static_cast<proxyObjectC*>(object.get())) : mzIDispatchC();
}

// Runs the root's command of that name from its command manager; failures are not looked at
// (the catalogue's command reports its own).
void runRootCommand(const ProxyPtrT<KivoCadProxies::UGNX::OnlineScriptingRoot>& root,
                    const char* name) {
    // A missing manager or command ends the call quietly; an exception ends in the log line below.
    // Neither reaches the caller, so start-up goes on to the root adapter and shut-down to its
    // teardown steps whatever the command did.
    try {
        ProxyPtrT<KivoCadProxies::cadCommandManagerC> manager = root->GetCommandManager();
        if (!manager) {
            return;
        }
        ProxyPtrT<KivoCadProxies::cadCommandC> command = manager->GetCommand(
            ProxyPtrT<KivoCadProxies::cadScriptingRootC>(root.get()), mzComStringC(name));
        if (command) {
            (void)command->Execute();
        }
    } catch (...) {
        MZ_LOG_ERROR(mzComStringC("The catalogue command ") + mzComStringC(name) +
                     mzComStringC(" could not be run"));
    }
}

// Walks the parts of the whole session, not just the displayed one, and stops at the first
// modified part. Null entries are skipped, and a session without parts gives false.
bool anyModifiedPart() {
    for (NXOpen::BasePart* part : *NXOpen::Session::GetSession()->Parts()) {
        if (part != nullptr && part->IsModified()) {
            return true;
        }
    }
    return false;
}

} // namespace

myAppProxy::myAppProxy() {
    MZ_TRACE_FRAME("myAppProxy CTOR");
}

myAppProxy::~myAppProxy() {
    MZ_TRACE_FRAME("myAppProxy DTOR");
    // Released in the destructor body, while the other members and the base class still stand.
    m_contextEntries.reset();
}

// The dynamic_cast turns a native object of another class into null, so callers have to test the
// result before using it.
myAppProxy* asAppProxy(const mzIDispatchC& object) {
    return dynamic_cast<myAppProxy*>(KivoCadProxies::nativeObject(object));
}

// The three names handled here answer 0 even when the object behind them does not exist. Callers
// therefore have to test out, not the return code, as shutdownCadConnection does.
uint32_t myAppProxy::getObject(const mzComStringC& name, mzIDispatchC& out) {
    MZ_TRACE_FRAME("getObject");
    if (name.compare(mzComStringC("iface.placement"), 0) == 0) {
        out = dispatchOf(nxPlacementManager::Instance());
        return 0;
    }
    if (name.compare(mzComStringC("iface.cadapplication"), 0) == 0) {
        out = dispatchOf(KivoCadProxies::UGNX::OnlineScriptingRoot::Instance());
        return 0;
    }
    if (name.compare(mzComStringC("iface.measure"), 0) == 0) {
        // A new measuring object per request; the dispatch holds it.
        const mzComObjPtrT<myMeasureProxyC> measure(new myMeasureProxyC);
        out = mzIDispatchC(static_cast<proxyObjectC*>(measure.get()));
        return 0;
    }
    return UGNXBaseProxyC::getObject(name, out);
}

int32_t myAppProxy::OnApplicationInitialized() {
    MZ_TRACE_FRAME("OnApplicationInitialized()");
    return 0;
}

uint32_t myAppProxy::showMessageBox(const mzComStringC& text, int32_t /*buttons*/,
                                    int32_t* /*reply*/) {
    MZ_TRACE_FRAME("showMessageBox(msg,buttons, reply)");
    // The UF call answers 0 on success; the text is dropped when the window does not open, and the
    // method still returns 0. The line feed is added by hand here, whereas WriteFullline in
    // showWindowMessage ends the line itself.
    if (UF_UI_open_listing_window() == 0) {
        const std::string line = text.toUtf8() + "\n";
        (void)UF_UI_write_listing_window(line.c_str());
    }
    return 0;
}

uint32_t myAppProxy::showWindowMessage(const mzComStringC& text) {
    MZ_TRACE_FRAME("showWindowMessage(msg)");
    NXOpen::ListingWindow* window = NXOpen::Session::GetSession()->ListingWindow();
    if (window == nullptr) {
        return 0;
    }
    if (!window->IsOpen()) {
        window->Open();
    }
    window->WriteFullline(NXOpen::NXString(text.toUtf8()));
    return 0;
}

int32_t myAppProxy::AfterSetUserApp() {
    MZ_LOG_APICTXENTRY();
    // Has to be a named local: the context then lasts until the method returns and covers every
    // step below, where an unnamed temporary would end at once.
    const KivoCadComm::contextC scope;
    // The root comes first because the registration command is fetched from its command manager.
    // Without a root that command is skipped, but the adapter and placement steps still run and
    // the answer is still 1.
    ProxyPtrT<KivoCadProxies::UGNX::OnlineScriptingRoot> root =
        KivoCadProxies::UGNX::OnlineScriptingRoot::InitInstance();
    if (root) {
        runRootCommand(root, "RegisterCadInstance");
    }
    KivoCadProxies::UGNX::registerRootAdapter();
    (void)nxPlacementManager::InitInstance();
    return 1;
}

void myAppProxy::shutdownCadConnection() {
    // Done before the root is looked up, so the callback is removed even when no root exists. An
    // exception from NX is logged and the rest of the shut-down continues.
    if (m_contextMenuRegistration != 0) {
        try {
            NXOpen::UI::GetUI()->MenuBarManager()->UnregisterConfigureContextMenuCallback(
                m_contextMenuRegistration);
        } catch (...) {
            MZ_LOG_ERROR("The context-menu callback could not be removed");
        }
    }
    mzIDispatchC rootObject;
    (void)getObject(mzComStringC("iface.cadapplication"), rootObject);
    ProxyPtrT<KivoCadProxies::UGNX::OnlineScriptingRoot> root(
        dynamic_cast<KivoCadProxies::UGNX::OnlineScriptingRoot*>(
            KivoCadProxies::nativeObject(rootObject)));
    // Without a root the method ends here and none of the steps below run.
    if (!root) {
        return;
    }
    MZ_LOG_APICTXENTRY();
    const KivoCadComm::contextC scope;
    // The command needs the root's command manager, so it runs while the root still stands. The
    // placement manager and the adapter then go in the reverse of their start-up order, and the
    // root goes last.
    runRootCommand(root, "UnregisterCadInstance");
    nxPlacementManager::Teardown();
    KivoCadProxies::UGNX::unregisterRootAdapter();
    KivoCadProxies::UGNX::OnlineScriptingRoot::Teardown();
}

int32_t myAppProxy::Foo() {
    MZ_TRACE_FRAME("Foo()");
    return 42;
}

int32_t myAppProxy::Terminate() {
    // Ending NX with modified parts open would lose the user's work without a question.
    if (anyModifiedPart()) {
        (void)showWindowMessage(mzComStringC("Terminate refused: modified parts are open"));
        return 0;
    }
    UF_sys_exit();
    return 1;
}

mzComVariantC myAppProxy::GetScriptingRoot() {
    mzIDispatchC root;
    (void)getObject(mzComStringC("iface.cadapplication"), root);
    mzComVariantC value;
    // The root is fetched through getObject, so scripts receive the same object as a request for
    // "iface.cadapplication".
    setVariantDispatch(value, root);
    return value;
}

int32_t myAppProxy::startSeamless() {
    return startSeamlessTab(*this);
}

// The UTF-8 text is a temporary that lives until RunCalcMass returns; the pointer must not be kept
// beyond the call.
int32_t myAppProxy::ZQEMassCalc(mzComStringC partName) {
    return RunCalcMass(partName.toUtf8().c_str());
}

// Builds the record on the first call and returns the same pointer afterwards. Both tables are
// static so that they outlive the call. Scripts find a method by the quoted name, so renaming the
// C++ method leaves scripts working as long as the text stays. New entries go before
// proxyMethodEnd(), which closes the table. Private methods such as loadKV3 can be listed because
// the table is made inside the class's own member function.
const proxyClassInfo* myAppProxy::staticClassInfo() {
    using C = myAppProxy;
    // clang-format off
    static const proxyMethodEntry kMethods[] = {
        proxyMethod<&C::Foo>             ("Foo"),
        proxyMethod<&C::ReplaceAsmPart>  ("ReplaceAsmPart"),
        proxyMethod<&C::loadKV3>         ("loadKV3"),
        proxyMethod<&C::nativeCheckIn>   ("nativeCheckIn"),
        proxyMethod<&C::startSeamless>   ("startSeamless"),
        proxyMethod<&C::ZQEMassCalc>     ("ZQEMassCalc"),
        proxyMethod<&C::ConvertFile>     ("ConvertFile"),
        proxyMethod<&C::GetScriptingRoot>("GetScriptingRoot", kProxyGet),
        proxyMethod<&C::Terminate>       ("Terminate"),
        proxyMethodEnd(),
    };
    // clang-format on
    static const proxyClassInfo record =
        proxyClassRecord("myAppProxy", proxyParents<UGNXBaseProxyC>(), kMethods);
    return &record;
}
