// The faces of a solid body: cadFaceC (its kind, the edges that bound it, its mesh) and its kinds
// plane, cylinder, cone and unknown, with their tables of script methods and their typed wraps.
#pragma once

#include "proxies/cadGeometryItemC.h"
#include "proxies/modelInterfaceT.h"

namespace KivoCadProxies {

class cadEdgeC;

// clang-format off
/// The faces' script methods, in table order (see modelInterfaceT.h). "GetMesh" hands the
/// face's variant on unchanged.
#define CAD_FACE_ROWS(X, S)                                                                       \
    X(mzComStringC,         GetFaceType, (), (), kvTyped)                                         \
    X(proxyListT<cadEdgeC>, GetEdges,    (), (), kvTyped)                                         \
    X(mzComVariantC,        GetMesh,     (), (), kvTyped)

#define CAD_PLANE_FACE_ROWS(X, S)                                                                 \
    X(vectorC3d<double>, GetOrigin,     (), (), kvTyped)                                          \
    X(vectorC3d<double>, GetNormal,     (), (), kvTyped)                                          \
    X(vectorC3d<double>, GetUDirection, (), (), kvTyped)                                          \
    X(vectorC3d<double>, GetVDirection, (), (), kvTyped)

#define CAD_CYLINDER_FACE_ROWS(X, S)                                                              \
    X(vectorC3d<double>, GetOrigin,      (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetXDirection,  (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetYDirection,  (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetZDirection,  (), (), kvTyped)                                         \
    X(double,            GetRadius,      (), (), kvTyped)                                         \
    X(double,            GetLength,      (), (), kvTyped)                                         \
    X(int32_t,           GetOrientation, (), (), kvTyped)

#define CAD_CONE_FACE_ROWS(X, S)                                                                  \
    X(vectorC3d<double>, GetOrigin,      (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetXDirection,  (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetYDirection,  (), (), kvTyped)                                         \
    X(vectorC3d<double>, GetZDirection,  (), (), kvTyped)                                         \
    X(double,            GetRadius,      (), (), kvTyped)                                         \
    X(double,            GetLength,      (), (), kvTyped)                                         \
    X(double,            GetAngle,       (), (), kvTyped)                                         \
    X(int32_t,           GetOrientation, (), (), kvTyped)
// clang-format on

/// The face interface, an item. Abstract; no state.
class cadFaceC : public proxyInterfaceT<cadFaceC, cadGeometryItemC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_FACE_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Declares a kind of face: its own operations, all pure.
#define KV_FACE_KIND(KIND, ROWS)                                                                   \
    class KIND : public proxyInterfaceT<KIND, cadFaceC> {                                          \
    public:                                                                                        \
        static const proxyClassInfo* staticClassInfo();                                            \
        ROWS(KV_DECLARE_X, KV_DECLARE_S)                                                           \
    };

/// A planar face: origin, normal and two in-plane directions.
KV_FACE_KIND(cadPlaneFaceC, CAD_PLANE_FACE_ROWS)
/// A cylindrical face: origin, three axis directions, radius, length and orientation.
KV_FACE_KIND(cadCylinderFaceC, CAD_CYLINDER_FACE_ROWS)
/// A conical face: as the cylinder, with the cone angle.
KV_FACE_KIND(cadConeFaceC, CAD_CONE_FACE_ROWS)
/// A face of any other kind (implemented only by script wrappers).
KV_FACE_KIND(cadUnknownFaceC, KV_NO_ROWS)

/// Null for an empty script; a native face itself (of any kind); else by "GetFaceType" (compared
/// exactly): "cadPlaneFaceC", "cadCylinderFaceC" and "cadConeFaceC" the kind's wrap, anything
/// else (also a failed call) the unknown-face wrap. Never throws.
template <> ProxyPtrT<cadFaceC> wrapScriptObject<cadFaceC>(const mzIDispatchC& script);
/// The kinds: null, the native object of the kind, else a new wrapper of the kind (nothing
/// asked).
template <> ProxyPtrT<cadPlaneFaceC> wrapScriptObject<cadPlaneFaceC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadCylinderFaceC> wrapScriptObject<cadCylinderFaceC>(const mzIDispatchC& script);
template <> ProxyPtrT<cadConeFaceC> wrapScriptObject<cadConeFaceC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadUnknownFaceC> wrapScriptObject<cadUnknownFaceC>(const mzIDispatchC& script);

ProxyPtrT<cadFaceC> variantToFace(const mzComVariantC& variant);
ProxyPtrT<cadPlaneFaceC> variantToPlaneFace(const mzComVariantC& variant);
ProxyPtrT<cadCylinderFaceC> variantToCylinderFace(const mzComVariantC& variant);
ProxyPtrT<cadConeFaceC> variantToConeFace(const mzComVariantC& variant);
ProxyPtrT<cadUnknownFaceC> variantToUnknownFace(const mzComVariantC& variant);

} // namespace KivoCadProxies
