// cadDocumentC, one CAD document of the scripting model (in NX one part file): its table of script
// methods, from which its operations, its class record and its wrapper's forwards are made, and
// its typed wrap.
#pragma once

#include "proxies/modelInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadModelDefinitionC;
class cadDocumentC;

/// A file name as scripts give it: a text only, in both passes of resolution; a number (SaveAs(7))
/// or any other value is a type mismatch of its argument, never a file named after it.
struct fileNameS {
    mzComStringC m_value;
};
/// "SaveAs", with the name read as above.
int32_t saveAsStub(cadDocumentC& self, fileNameS name);

// clang-format off
/// The document's script methods, in table order (see modelInterfaceT.h for the columns). Save
/// and SaveAs answer 0 when saved, NX's status of the first part left unsaved, or -1 when the
/// document refuses to save (an NX family instance: nothing is written).
#define CAD_DOCUMENT_ROWS(X, S)                                                                   \
    X(mzComStringC,                    GetFileName,              (),                  (),     kvTyped) \
    X(mzComVariantArrayC,              GetAuxiliaryFileNames,    (),                  (),     kvTyped) \
    X(ProxyPtrT<cadModelDefinitionC>,  GetRootModelDefinition,   (),                  (),     kvTyped) \
    X(ProxyPtrT<cadModelDefinitionC>,  GetModelDefinitionByName, (mzComStringC name), (name), kvTyped) \
    X(mzComVariantArrayC,              GetModelDefinitions,      (),                  (),     kvTyped) \
    X(bool,                            IsModified,               (),                  (),     kvTyped) \
    X(int32_t,                         Save,                     (),                  (),     kvTyped) \
    S(int32_t,                         SaveAs,                   (mzComStringC name), (name), kvTyped, saveAsStub)
// clang-format on

/// The document interface, a model-object interface. Abstract; no state. Implemented natively
/// by the NX document and, for documents that live in script, by cadDocumentVBST.
class cadDocumentC : public proxyInterfaceT<cadDocumentC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_DOCUMENT_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Null for an empty script; a native document itself (nothing asked); else a new
/// cadDocumentVBST when the script's "GetObjectType" answers exactly "cadDocumentC", otherwise
/// cadExceptionC "Unknown Dispatch Type".
template <> ProxyPtrT<cadDocumentC> wrapScriptObject<cadDocumentC>(const mzIDispatchC& script);
/// variantToDispatch, then the wrap above (null for an empty or non-object value).
ProxyPtrT<cadDocumentC> variantToDocument(const mzComVariantC& variant);

} // namespace KivoCadProxies

/// The reader of file names (its signature names a text).
template <> struct proxyArgT<KivoCadProxies::fileNameS> {
    using signatureType = mzComStringC;
    static KivoCadProxies::fileNameS read(proxyAutoParaListC& list, int32_t i, bool relaxed);
};
