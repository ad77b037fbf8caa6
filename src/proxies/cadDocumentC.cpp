// cadDocumentC: its class record and the typed wrap of script documents.

#include "proxies/cadDocumentC.h"

#include "proxies/cadDocumentVBST.h"
#include "proxies/cadModelDefinitionC.h"

namespace KivoCadProxies {

int32_t saveAsStub(cadDocumentC& self, fileNameS name) {
    return self.SaveAs(name.m_value);
}

KV_CLASS_RECORD(cadDocumentC, cadObjectC, CAD_DOCUMENT_ROWS)

template <> ProxyPtrT<cadDocumentC> wrapScriptObject<cadDocumentC>(const mzIDispatchC& script) {
    return wrapAsModelObject<cadDocumentC, cadDocumentVBST<cadDocumentC>>(script);
}

ProxyPtrT<cadDocumentC> variantToDocument(const mzComVariantC& variant) {
    return variantToProxy<cadDocumentC>(variant);
}

} // namespace KivoCadProxies

KivoCadProxies::fileNameS proxyArgT<KivoCadProxies::fileNameS>::read(proxyAutoParaListC& list,
                                                                     int32_t i, bool /*relaxed*/) {
    // Strict in the converting pass too: a number converts to a text there, and no number is
    // a file name.
    return {variantArgToString(list.at(i), nullptr, true)};
}
