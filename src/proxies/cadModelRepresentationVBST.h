// cadModelRepresentationVBST<I>: a model representation that lives in the catalogue's scripts.
#pragma once

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base, the representation's own forwards and GetObjectType
/// asked of the script. No member of its own.
template <class I> class cadModelRepresentationVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardToScript<mzComStringC, kvTyped>(this->m_script, "GetObjectType");
    }
    CAD_MODEL_REPRESENTATION_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

} // namespace KivoCadProxies
