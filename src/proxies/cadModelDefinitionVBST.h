// cadModelDefinitionVBST<I>: a model definition that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadAttributeC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base and the model definition's own; its type is
/// "cadModelDefinitionC" without asking the script. No member of its own.
template <class I> class cadModelDefinitionVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override { return mzComStringC(u"cadModelDefinitionC"); }
    CAD_MODEL_DEFINITION_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

} // namespace KivoCadProxies
