// The root adapter: the scripting root the plug-in hands to the catalogue's instance reference
// "iface.cadinstanceref", so that the catalogue reaches the session through whichever root is
// active. Only its identity and hand-over are built, with what the root template answers itself;
// the hooks it forwards to the active root are not built yet: each fails "Not built: " + its
// operation.
#pragma once

#include "proxies/cadScriptingRootImplT.h"

#include "runtime/com/mzIDispatchC.h"

/// Not bound to a thread; reference counted; one per process (getRootAdapter).
class MTScriptingRootAdapterC
    : public KivoCadProxies::cadScriptingRootImplT<KivoCadProxies::cadScriptingRootC> {
public:
    MTScriptingRootAdapterC();

    /// "MTScriptingRootAdapterC" gives the adapter itself; other identities go to the root's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    mzIDispatchC getScriptObject() override;

protected:
#define KV_ADAPTER_NOT_BUILT(R, Name, PARAMS)                                                      \
    R on##Name PARAMS override {                                                                   \
        KivoCadProxies::throwRootOperationNotBuilt(#Name);                                         \
    }
    // clang-format off
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadSelectionManagerC>, GetSelectionManager, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadOptionManagerC>,    GetOptionManager, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadCommandManagerC>,   GetCommandManager, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadEventManagerC>,     GetEventManager, ())
    KV_ADAPTER_NOT_BUILT(mzComStringC,                                    GetCadName, ())
    KV_ADAPTER_NOT_BUILT(int32_t,                                         GetCadState, ())
    KV_ADAPTER_NOT_BUILT(bool,                                            HasFileExtension, (int32_t))
    KV_ADAPTER_NOT_BUILT(mzComStringC,                                    GetFileExtension, (int32_t))
    KV_ADAPTER_NOT_BUILT(bool,                                            HasActiveDocument, ())
    KV_ADAPTER_NOT_BUILT(mzComStringC,                                    GetActiveDocumentName, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>,         GetActiveDocument, ())
    KV_ADAPTER_NOT_BUILT(bool,                                            IsDocumentExisting,
                         (mzComStringC))
    KV_ADAPTER_NOT_BUILT(bool,                                            IsDocumentOpened,
                         (mzComStringC))
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>,         GetDocumentByName,
                         (mzComStringC))
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>,         OpenDocument,
                         (mzComStringC, KivoComApi::DictionaryObj))
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>,         OpenDocument,
                         (mzComStringC))
    KV_ADAPTER_NOT_BUILT(int32_t,                                         CloseDocument,
                         (ProxyPtrT<KivoCadProxies::cadDocumentC>))
    KV_ADAPTER_NOT_BUILT(int32_t,                                         CloseAllDocuments, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadWindowC>,           GetActiveWindow, ())
    KV_ADAPTER_NOT_BUILT(mzComVariantArrayC,                              GetWindows, ())
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadDocumentC>,         GetDocumentByWindow,
                         (ProxyPtrT<KivoCadProxies::cadWindowC>))
    KV_ADAPTER_NOT_BUILT(ProxyPtrT<KivoCadProxies::cadWindowC>,           GetWindowByDocument,
                         (ProxyPtrT<KivoCadProxies::cadDocumentC>))
    KV_ADAPTER_NOT_BUILT(mzComVariantArrayC,                              GetRunningProcesses, ())
// clang-format on
#undef KV_ADAPTER_NOT_BUILT
};

/// The adapter singleton, made when missing.
ProxyPtrT<MTScriptingRootAdapterC> getRootAdapter();
/// The adapter singleton when it was made, else null.
ProxyPtrT<MTScriptingRootAdapterC> currentRootAdapter();

/// Makes the catalogue object "iface.cadinstanceref" and calls its "SetRef" with the adapter,
/// then "Enable". Failures of the calls are not examined (they stay the thread's last error).
void registerRootAdapter(const ProxyPtrT<MTScriptingRootAdapterC>& adapter);
/// "Disable", then "SetRef" with an empty value, on the instance reference of the hand-over,
/// which is then let go. Nothing without an earlier hand-over.
void unregisterRootAdapter();
