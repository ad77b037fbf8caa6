// cadScriptingRootImplT<I>, the implementation template of the scripting root that the NX roots
// and the root adapter derive from: the object itself as its script object, the composed CAD
// identifier and the end-of-server check. Not built yet: the thunks and hooks of the root's other
// operations; until they are, each of those operations fails (below).
#pragma once

#include "proxies/cadCommandManagerC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadEventManagerC.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadWindowC.h"
#include "proxies/endOfServerCheckC.h"

namespace KivoCadProxies {

/// Writes "Not built: " + operation at 40000 and throws it as the invokers throw a hook's
/// cadExceptionC: proxyExecuteExceptionC {-1, "Proxies", the text}.
[[noreturn]] void throwRootOperationNotBuilt(const char* operation);

/// Derives from I (cadScriptingRootC) and from the end-of-server check of the root template.
/// Every operation not named here throws by throwRootOperationNotBuilt until its thunk and hook
/// are built; a derived class may override it. The threads of I.
template <class I> class cadScriptingRootImplT : public I, public endOfServerCheckC {
public:
    cadScriptingRootImplT() : endOfServerCheckC(observingTemplateE::ScriptingRoot) {}

    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    mzComStringC GetCadUniqueIdentifier() override { return composeCadUniqueIdentifier(*this); }

#define KV_ROOT_NOT_BUILT(R, Name, PARAMS)                                                         \
    R Name PARAMS override {                                                                       \
        throwRootOperationNotBuilt(#Name);                                                         \
    }
    // clang-format off
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadSelectionManagerC>, GetSelectionManager, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadOptionManagerC>,    GetOptionManager, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadCommandManagerC>,   GetCommandManager, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadEventManagerC>,     GetEventManager, ())
    KV_ROOT_NOT_BUILT(int32_t,                         GetCadProcessId, ())
    KV_ROOT_NOT_BUILT(mzComStringC,                    GetCadName, ())
    KV_ROOT_NOT_BUILT(int32_t,                         GetCadState, ())
    KV_ROOT_NOT_BUILT(int32_t,                         Configure, (mzIDispatchC))
    KV_ROOT_NOT_BUILT(bool,                            HasFileExtension, (int32_t))
    KV_ROOT_NOT_BUILT(mzComStringC,                    GetFileExtension, (int32_t))
    KV_ROOT_NOT_BUILT(mzComStringC,                    GetFileExtensions, (int32_t))
    KV_ROOT_NOT_BUILT(bool,                            HasActiveDocument, ())
    KV_ROOT_NOT_BUILT(mzComStringC,                    GetActiveDocumentName, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadDocumentC>,         GetActiveDocument, ())
    KV_ROOT_NOT_BUILT(bool,                            IsDocumentExisting, (mzComStringC))
    KV_ROOT_NOT_BUILT(bool,                            IsDocumentOpened, (mzComStringC))
    KV_ROOT_NOT_BUILT(proxyListT<cadDocumentC>,        GetDocuments, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadDocumentC>,         GetDocumentByName, (mzComStringC))
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadDocumentC>,         OpenDocument,
                      (mzComStringC, KivoComApi::DictionaryObj))
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadDocumentC>,         OpenDocument, (mzComStringC))
    KV_ROOT_NOT_BUILT(int32_t,                         CloseDocument, (ProxyPtrT<cadDocumentC>))
    KV_ROOT_NOT_BUILT(int32_t,                         CloseAllDocuments, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadWindowC>,           GetActiveWindow, ())
    KV_ROOT_NOT_BUILT(mzComVariantArrayC,              GetWindows, ())
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadDocumentC>,         GetDocumentByWindow, (ProxyPtrT<cadWindowC>))
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadWindowC>,           GetWindowByDocument, (ProxyPtrT<cadDocumentC>))
    KV_ROOT_NOT_BUILT(ProxyPtrT<cadWindowC>,           CreateDocumentWindow,
                      (ProxyPtrT<cadDocumentC>, ProxyPtrT<cadModelDefinitionC>,
                       ProxyPtrT<cadModelRepresentationC>, mzIDispatchC))
    KV_ROOT_NOT_BUILT(mzComVariantArrayC,              GetRunningProcesses, ())
    KV_ROOT_NOT_BUILT(int32_t,                         Terminate, ())
    KV_ROOT_NOT_BUILT(mzComStringC,                    CreateRepresentationName,
                      (mzComStringC, mzComStringC, mzComStringC))
// clang-format on
#undef KV_ROOT_NOT_BUILT
};

} // namespace KivoCadProxies
