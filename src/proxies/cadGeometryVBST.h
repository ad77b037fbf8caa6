// The wrapper layers of geometry collections that live in the catalogue's scripts.
#pragma once

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base, the collection's own forwards (its GetGeometryType asks
/// the script, replacing the kinds' defaults) and GetObjectType asked of the script.
template <class I> class cadGeometryVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardToScript<mzComStringC, kvTyped>(this->m_script, "GetObjectType");
    }
    CAD_GEOMETRY_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

/// The kinds' layers add nothing.
template <class I> class cadFeatureDefinitionGeometryVBST : public cadGeometryVBST<I> {
public:
    using cadGeometryVBST<I>::cadGeometryVBST;
};
template <class I> class cadModelRepresentationGeometryVBST : public cadGeometryVBST<I> {
public:
    using cadGeometryVBST<I>::cadGeometryVBST;
};

} // namespace KivoCadProxies
