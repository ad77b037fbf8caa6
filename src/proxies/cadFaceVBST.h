// The wrapper layers of faces that live in the catalogue's scripts: the face layer and one per
// kind.
#pragma once

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemVBST.h"

namespace KivoCadProxies {

/// The item type and the face's forwards ("GetMesh" gives the script's answer unconverted).
template <class I> class cadFaceVBST : public cadGeometryItemVBST<I> {
public:
    using cadGeometryItemVBST<I>::cadGeometryItemVBST;

    CAD_GEOMETRY_ITEM_ROWS(KV_FORWARD_X, KV_FORWARD_S)
    CAD_FACE_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

#define KV_FACE_KIND_WRAPPER(WRAPPER, ROWS)                                                        \
    template <class I> class WRAPPER : public cadFaceVBST<I> {                                     \
    public:                                                                                        \
        using cadFaceVBST<I>::cadFaceVBST;                                                         \
        ROWS(KV_FORWARD_X, KV_FORWARD_S)                                                           \
    };

KV_FACE_KIND_WRAPPER(cadPlaneFaceVBST, CAD_PLANE_FACE_ROWS)
KV_FACE_KIND_WRAPPER(cadCylinderFaceVBST, CAD_CYLINDER_FACE_ROWS)
KV_FACE_KIND_WRAPPER(cadConeFaceVBST, CAD_CONE_FACE_ROWS)
KV_FACE_KIND_WRAPPER(cadUnknownFaceVBST, KV_NO_ROWS)

} // namespace KivoCadProxies
