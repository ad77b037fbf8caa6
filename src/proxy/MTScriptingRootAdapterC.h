// KivoCadProxies::UGNX::MTScriptingRootAdapterC, the root adapter: the scripting root the
// plug-in hands to the catalogue's instance reference "iface.cadinstanceref", so that the
// catalogue reaches the session through whichever root is registered as "iface.ugnx" at the
// time of each call, from any thread.
#pragma once

#include "proxies/cadScriptingRootImplT.h"
#include "proxies/cadScriptingRootVBST.h"

#include "runtime/com/mzIDispatchC.h"

namespace KivoCadProxies::UGNX {

/// Holds no NX state and is not bound to a thread (any-thread: calls are neither checked nor
/// marshalled; the active root's own call entry applies its binding). GetCadName "ugnx",
/// GetCadState 2 and GetRunningProcesses (runningCadProcesses, release 1926) are answered here;
/// every other operation but the interface's service getters, GetCadUniqueIdentifier ("ugnx_" + the
/// root's process id) and CreateRepresentationName is called by name on the root registered as
/// "iface.ugnx", looked up anew on each call (scriptRootCallsC: a failed call or an answer of
/// the wrong kind throws the root's error, else "DSP Exception"; with no root registered the
/// runtime's "Call on NULL object"). Scripts see the class record of cadScriptingRootC. One per
/// process, living until the library is unloaded.
class MTScriptingRootAdapterC : public cadScriptingRootImplT<cadScriptingRootC> {
public:
    /// The adapter singleton, made on the first call; a new reference to it.
    static ProxyPtrT<MTScriptingRootAdapterC> InitInstance();
    /// A new reference to the singleton, or null when none was made; never makes one.
    static ProxyPtrT<MTScriptingRootAdapterC> Instance();
    /// Makes a catalogue "iface.cadinstanceref" and calls its "SetRef" with the singleton
    /// (the empty value when there is none), then "Enable". Never throws: a missing class or a
    /// refused call is logged at 40000 (the answers are the catalogue's business). NX's
    /// user-interface thread.
    static void ConnectInstanceRef();
    /// "Disable", then "SetRef" with the empty value, on the instance reference of the last
    /// hand-over, which is then let go. Never throws; refusals are logged at 40000. Nothing
    /// without a hand-over.
    static void DisconnectInstanceRef();

    /// "MTScriptingRootAdapterC" gives the adapter itself; other identities go to the root's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    mzIDispatchC getScriptObject() override;
    /// The active root's "GetCadProcessId".
    int32_t GetCadProcessId() override;

protected:
    ProxyPtrT<cadSelectionManagerC> onGetSelectionManager() override;
    ProxyPtrT<cadOptionManagerC> onGetOptionManager() override;
    ProxyPtrT<cadCommandManagerC> onGetCommandManager() override;
    ProxyPtrT<cadEventManagerC> onGetEventManager() override;
    mzComStringC onGetCadName() override;
    int32_t onGetCadState() override;
    int32_t onConfigure(mzIDispatchC configuration) override;
    bool onHasFileExtension(int32_t modelType) override;
    mzComStringC onGetFileExtension(int32_t modelType) override;
    mzComStringC onGetFileExtensions(int32_t modelType) override;
    bool onHasActiveDocument() override;
    mzComStringC onGetActiveDocumentName() override;
    ProxyPtrT<cadDocumentC> onGetActiveDocument() override;
    bool onIsDocumentExisting(mzComStringC fileName) override;
    bool onIsDocumentOpened(mzComStringC fileName) override;
    proxyListT<cadDocumentC> onGetDocuments() override;
    ProxyPtrT<cadDocumentC> onGetDocumentByName(mzComStringC documentName) override;
    ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName,
                                           KivoComApi::DictionaryObj options) override;
    ProxyPtrT<cadDocumentC> onOpenDocument(mzComStringC fileName) override;
    int32_t onCloseDocument(ProxyPtrT<cadDocumentC> document) override;
    int32_t onCloseAllDocuments() override;
    ProxyPtrT<cadWindowC> onGetActiveWindow() override;
    mzComVariantArrayC onGetWindows() override;
    ProxyPtrT<cadDocumentC> onGetDocumentByWindow(ProxyPtrT<cadWindowC> window) override;
    ProxyPtrT<cadWindowC> onGetWindowByDocument(ProxyPtrT<cadDocumentC> document) override;
    ProxyPtrT<cadWindowC> onCreateDocumentWindow(ProxyPtrT<cadDocumentC> document,
                                                 ProxyPtrT<cadModelDefinitionC> modelDefinition,
                                                 ProxyPtrT<cadModelRepresentationC> representation,
                                                 mzIDispatchC options) override;
    mzComVariantArrayC onGetRunningProcesses() override;
    int32_t onTerminate() override;

private:
    MTScriptingRootAdapterC();
};

/// The host's hand-over at start-up: MTScriptingRootAdapterC::InitInstance, then
/// ConnectInstanceRef; the host keeps no reference.
void registerRootAdapter();
/// The host's withdrawal at shut-down: MTScriptingRootAdapterC::Instance, then
/// DisconnectInstanceRef (nothing when no adapter was made). The adapter lives on.
void unregisterRootAdapter();

} // namespace KivoCadProxies::UGNX
