// The wrapper layers of topological items that live in the catalogue's scripts: the item layer
// shared by vertices, edges and faces, and the vertex's.
#pragma once

#include "proxies/cadGeometryItemC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// GetObjectType asked of the script; GetGeometryItemType stays to the vertex, edge and face
/// layers. Never made alone.
template <class I> class cadGeometryItemVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardToScript<mzComStringC, kvTyped>(this->m_script, "GetObjectType");
    }
};

/// The vertex's forwards and its item type asked of the script.
template <class I> class cadVertexVBST : public cadGeometryItemVBST<I> {
public:
    using cadGeometryItemVBST<I>::cadGeometryItemVBST;

    CAD_GEOMETRY_ITEM_ROWS(KV_FORWARD_X, KV_FORWARD_S)
    CAD_VERTEX_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

} // namespace KivoCadProxies
