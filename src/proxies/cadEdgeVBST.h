// The wrapper layers of edges that live in the catalogue's scripts: the edge layer and one per
// kind.
#pragma once

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemVBST.h"

namespace KivoCadProxies {

/// The item type and the edge's forwards (its GetVertices asks the script, replacing the kinds'
/// empty default).
template <class I> class cadEdgeVBST : public cadGeometryItemVBST<I> {
public:
    using cadGeometryItemVBST<I>::cadGeometryItemVBST;

    CAD_GEOMETRY_ITEM_ROWS(KV_FORWARD_X, KV_FORWARD_S)
    CAD_EDGE_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

#define KV_EDGE_KIND_WRAPPER(WRAPPER, ROWS)                                                        \
    template <class I> class WRAPPER : public cadEdgeVBST<I> {                                     \
    public:                                                                                        \
        using cadEdgeVBST<I>::cadEdgeVBST;                                                         \
        ROWS(KV_FORWARD_X, KV_FORWARD_S)                                                           \
    };

KV_EDGE_KIND_WRAPPER(cadLineEdgeVBST, CAD_LINE_EDGE_ROWS)
KV_EDGE_KIND_WRAPPER(cadArcEdgeVBST, CAD_ARC_EDGE_ROWS)
KV_EDGE_KIND_WRAPPER(cadUnknownEdgeVBST, KV_NO_ROWS)

} // namespace KivoCadProxies
