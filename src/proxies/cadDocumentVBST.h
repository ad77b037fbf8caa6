// cadDocumentVBST<I>: a document that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base, the document's own forwards and GetObjectType asked of
/// the script. No member of its own.
template <class I> class cadDocumentVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardToScript<mzComStringC, kvTyped>(this->m_script, "GetObjectType");
    }
    CAD_DOCUMENT_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

} // namespace KivoCadProxies
