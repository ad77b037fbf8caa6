// cadDocumentC: its class record and the typed wrap of script documents.

#include "proxies/cadDocumentC.h"

#include "proxies/cadDocumentVBST.h"
#include "proxies/cadModelDefinitionC.h"

namespace KivoCadProxies {

KV_CLASS_RECORD(cadDocumentC, cadObjectC, CAD_DOCUMENT_ROWS)

template <> ProxyPtrT<cadDocumentC> wrapScriptObject<cadDocumentC>(const mzIDispatchC& script) {
    return wrapAsModelObject<cadDocumentC, cadDocumentVBST<cadDocumentC>>(script);
}

ProxyPtrT<cadDocumentC> variantToDocument(const mzComVariantC& variant) {
    return variantToProxy<cadDocumentC>(variant);
}

} // namespace KivoCadProxies
