// The root adapter (see MTScriptingRootAdapterC.h): its identity, the calls it passes to the
// active root, its own answers, its singleton and its hand-over to the catalogue's instance
// reference.

#include "proxy/MTScriptingRootAdapterC.h"

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/runningCadProcesses.h"

#include "link/typedCalls.h"

#include "runtime/base/moduleCleanup.h"
#include "runtime/com/mzIIDS.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include <utility>

namespace KivoCadProxies::UGNX {

namespace {

// With the module's other holders of script objects, before the slot manager.
constexpr int32_t kCleanupPriority = 10;
// The CAD state the adapter answers: a running interactive session.
constexpr int32_t kRunningCadState = 2;

// Function-local statics, here and in instanceRefCell, are built on first use, so neither depends
// on the start-up order of other globals. Both functions return the cell itself by reference, and
// InitInstance, ConnectInstanceRef and releaseAdapter fill or empty it through that reference.
ProxyPtrT<MTScriptingRootAdapterC>& adapterCell() {
    static ProxyPtrT<MTScriptingRootAdapterC> adapter;
    return adapter;
}

// The catalogue's instance reference of the last hand-over.
mzIDispatchC& instanceRefCell() {
    static mzIDispatchC reference;
    return reference;
}

// The instance reference goes before the adapter because SetRef gave it the adapter. No Disable or
// SetRef is sent from here; if the catalogue is to be told, DisconnectInstanceRef has to run
// before the module cleanup.
void releaseAdapter() {
    instanceRefCell().reset();
    adapterCell().release();
}

const mzIIDS& adapterIdentity() {
    static const mzIIDS identity("MTScriptingRootAdapterC");
    return identity;
}

// The calls by name on the root registered now (an empty target when none is).
scriptRootCallsC activeRoot() {
    const ProxyPtrT<cadScriptingRootC> root = getActiveScriptingRoot();
    // An empty script object makes the named call itself fail, so the forwarding hooks need no
    // null check of their own. Nothing is kept between calls, which lets the active root be
    // replaced without telling the adapter.
    return scriptRootCallsC(root ? root->getScriptObject() : mzIDispatchC());
}

// "source: description" of the calling thread's pending call error.
mzComStringC pendingErrorText() {
    // Has to be read on the thread of the refused call and before another call there can replace
    // the pending error.
    const mzComPtrT<mzIException> error = mzIDispatchC::lastException();
    if (!error.isValid()) {
        return mzComStringC("no error given");
    }
    // The statuses of both getters are dropped and the strings start empty: source "Reg" with
    // description "locked" gives "Reg: locked", two empty strings give ": ".
    std::u16string source;
    std::u16string description;
    (void)error->source(source);
    (void)error->description(description);
    return mzComStringC(source.c_str()) + mzComStringC(": ") + mzComStringC(description.c_str());
}

// Calls name on the instance reference with the arguments; the answer is not looked at, a
// refusal is logged with the catalogue's error.
template <class... A>
void callInstanceRef(const mzIDispatchC& reference, const char* name, const A&... args) {
    mzComVariantC answer;
    // Status 0 is acceptance. A refusal ends in the log and is not reported to the caller, so a
    // sequence goes on regardless: after a refused SetRef, Enable is still sent.
    if (KivoCadComm::invoke(reference, mzComStringC(name), kDispatchMethod, &answer, args...) ==
        0) {
        return;
    }
    MZ_LOG_ERROR(mzComStringC("The catalogue's iface.cadinstanceref refused ") +
                 mzComStringC(name) + mzComStringC(": ") + pendingErrorText());
}

} // namespace

MTScriptingRootAdapterC::MTScriptingRootAdapterC() {
    // Set during construction, so the adapter is already free of a thread binding when
    // InitInstance stores it and ConnectInstanceRef hands it out.
    setAnyThread();
}

ProxyPtrT<MTScriptingRootAdapterC> MTScriptingRootAdapterC::InitInstance() {
    if (!adapterCell()) {
        adapterCell() = ProxyPtrT<MTScriptingRootAdapterC>(new MTScriptingRootAdapterC);
        // Registered together with the making, not on later calls, so one adapter has one cleanup
        // entry.
        registerModuleCleanup(&releaseAdapter, kCleanupPriority);
    }
    return adapterCell();
}

ProxyPtrT<MTScriptingRootAdapterC> MTScriptingRootAdapterC::Instance() {
    return adapterCell();
}

void MTScriptingRootAdapterC::ConnectInstanceRef() {
    try {
        // Stored in the cell before the first call on it, so that DisconnectInstanceRef finds the
        // reference even when SetRef or Enable was refused.
        instanceRefCell() = mzIDispatchC::createObject("iface.cadinstanceref");
        if (!instanceRefCell().isValid()) {
            MZ_LOG_ERROR("The root adapter could not be handed over: the catalogue made no "
                         "iface.cadinstanceref");
            return;
        }
        // The target is set before Enable, so the reference is not enabled while it still lacks
        // the adapter; the withdrawal runs the other way round.
        callInstanceRef(instanceRefCell(), "SetRef", objectToVariant(adapterCell()));
        callInstanceRef(instanceRefCell(), "Enable");
    } catch (...) {
        // Refused calls do not arrive here, callInstanceRef has logged them; this stops
        // exceptions, for instance from making the object or its variant.
        MZ_LOG_ERROR("The hand-over of the root adapter failed");
    }
}

void MTScriptingRootAdapterC::DisconnectInstanceRef() {
    try {
        if (!instanceRefCell().isValid()) {
            return;
        }
        // Disabled first, so the reference is not left enabled with an empty target.
        callInstanceRef(instanceRefCell(), "Disable");
        callInstanceRef(instanceRefCell(), "SetRef", mzComVariantC());
        // The emptied cell makes a second withdrawal return at the check above.
        instanceRefCell().reset();
    } catch (...) {
        MZ_LOG_ERROR("The withdrawal of the root adapter failed");
    }
}

uint32_t MTScriptingRootAdapterC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // The adapter's own name is tested before the root's identities; status 0 reports that out was
    // filled.
    if (iid == adapterIdentity()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadScriptingRootC::QueryInterface(iid, out);
}

mzIDispatchC MTScriptingRootAdapterC::getScriptObject() {
    // Wraps the adapter itself, not the active root's script object, so calls by name on it arrive
    // at the hooks below.
    return mzIDispatchC(static_cast<proxyObjectC*>(this));
}

int32_t MTScriptingRootAdapterC::GetCadProcessId() {
    return activeRoot().GetCadProcessId();
}

// The pattern of the forwarding hooks: look up the active root, make one call by name, return its
// typed answer. Errors thrown by the call pass through unchanged.
ProxyPtrT<cadSelectionManagerC> MTScriptingRootAdapterC::onGetSelectionManager() {
    return activeRoot().GetSelectionManager();
}

ProxyPtrT<cadOptionManagerC> MTScriptingRootAdapterC::onGetOptionManager() {
    return activeRoot().GetOptionManager();
}

ProxyPtrT<cadCommandManagerC> MTScriptingRootAdapterC::onGetCommandManager() {
    return activeRoot().GetCommandManager();
}

ProxyPtrT<cadEventManagerC> MTScriptingRootAdapterC::onGetEventManager() {
    return activeRoot().GetEventManager();
}

mzComStringC MTScriptingRootAdapterC::onGetCadName() {
    return mzComStringC(u"ugnx");
}

// Answered without a lookup, so it holds even while no root is registered.
// OnlineScriptingRoot::onGetCadState returns the same 2; change them together.
int32_t MTScriptingRootAdapterC::onGetCadState() {
    return kRunningCadState;
}

int32_t MTScriptingRootAdapterC::onConfigure(mzIDispatchC configuration) {
    return activeRoot().Configure(std::move(configuration));
}

bool MTScriptingRootAdapterC::onHasFileExtension(int32_t modelType) {
    return activeRoot().HasFileExtension(modelType);
}

mzComStringC MTScriptingRootAdapterC::onGetFileExtension(int32_t modelType) {
    return activeRoot().GetFileExtension(modelType);
}

mzComStringC MTScriptingRootAdapterC::onGetFileExtensions(int32_t modelType) {
    return activeRoot().GetFileExtensions(modelType);
}

bool MTScriptingRootAdapterC::onHasActiveDocument() {
    return activeRoot().HasActiveDocument();
}

mzComStringC MTScriptingRootAdapterC::onGetActiveDocumentName() {
    return activeRoot().GetActiveDocumentName();
}

ProxyPtrT<cadDocumentC> MTScriptingRootAdapterC::onGetActiveDocument() {
    return activeRoot().GetActiveDocument();
}

bool MTScriptingRootAdapterC::onIsDocumentExisting(mzComStringC fileName) {
    return activeRoot().IsDocumentExisting(std::move(fileName));
}

bool MTScriptingRootAdapterC::onIsDocumentOpened(mzComStringC fileName) {
    return activeRoot().IsDocumentOpened(std::move(fileName));
}

proxyListT<cadDocumentC> MTScriptingRootAdapterC::onGetDocuments() {
    return activeRoot().GetDocuments();
}

ProxyPtrT<cadDocumentC> MTScriptingRootAdapterC::onGetDocumentByName(mzComStringC documentName) {
    return activeRoot().GetDocumentByName(std::move(documentName));
}

ProxyPtrT<cadDocumentC> MTScriptingRootAdapterC::onOpenDocument(mzComStringC fileName,
                                                                KivoComApi::DictionaryObj options) {
    return activeRoot().OpenDocument(std::move(fileName), std::move(options));
}

// Passes one argument instead of an empty dictionary, so the active root can tell "no options"
// from "options without entries".
ProxyPtrT<cadDocumentC> MTScriptingRootAdapterC::onOpenDocument(mzComStringC fileName) {
    return activeRoot().OpenDocument(std::move(fileName));
}

int32_t MTScriptingRootAdapterC::onCloseDocument(ProxyPtrT<cadDocumentC> document) {
    return activeRoot().CloseDocument(std::move(document));
}

int32_t MTScriptingRootAdapterC::onCloseAllDocuments() {
    return activeRoot().CloseAllDocuments();
}

ProxyPtrT<cadWindowC> MTScriptingRootAdapterC::onGetActiveWindow() {
    return activeRoot().GetActiveWindow();
}

mzComVariantArrayC MTScriptingRootAdapterC::onGetWindows() {
    return activeRoot().GetWindows();
}

// With an OnlineScriptingRoot as the active root this ends in its "Not supported in NX." error.
ProxyPtrT<cadDocumentC>
MTScriptingRootAdapterC::onGetDocumentByWindow(ProxyPtrT<cadWindowC> window) {
    return activeRoot().GetDocumentByWindow(std::move(window));
}

ProxyPtrT<cadWindowC>
MTScriptingRootAdapterC::onGetWindowByDocument(ProxyPtrT<cadDocumentC> document) {
    return activeRoot().GetWindowByDocument(std::move(document));
}

ProxyPtrT<cadWindowC> MTScriptingRootAdapterC::onCreateDocumentWindow(
    ProxyPtrT<cadDocumentC> document, ProxyPtrT<cadModelDefinitionC> modelDefinition,
    ProxyPtrT<cadModelRepresentationC> representation, mzIDispatchC options) {
    return activeRoot().CreateDocumentWindow(std::move(document), std::move(modelDefinition),
                                             std::move(representation), std::move(options));
}

// Needs no active root; the release passed is the adapter's own constant, separate from the online
// root's.
mzComVariantArrayC MTScriptingRootAdapterC::onGetRunningProcesses() {
    return MZ_TRACED("onGetRunningProcesses()", runningCadProcesses(kAdapterGeneratorRelease));
}

// Ends nothing of the adapter's: its singleton and the hand-over stay until releaseAdapter and
// DisconnectInstanceRef.
int32_t MTScriptingRootAdapterC::onTerminate() {
    return activeRoot().Terminate();
}

void registerRootAdapter() {
    (void)MTScriptingRootAdapterC::InitInstance();
    // Has to follow InitInstance, because the hand-over reads the adapter cell and does not fill
    // it.
    MTScriptingRootAdapterC::ConnectInstanceRef();
}

// Since the adapter stays in its cell, a later registerRootAdapter hands the same object to a
// newly made instance reference.
void unregisterRootAdapter() {
    const ProxyPtrT<MTScriptingRootAdapterC> adapter = MTScriptingRootAdapterC::Instance();
    MTScriptingRootAdapterC::DisconnectInstanceRef();
}

} // namespace KivoCadProxies::UGNX
