// The edges of a solid body: cadEdgeC (its kind, the faces that meet at it, its vertices) and
// its kinds line, arc and unknown, with their tables of script methods and their typed wraps.
#pragma once

#include "proxies/cadGeometryItemC.h"
#include "proxies/modelInterfaceT.h"

namespace KivoCadProxies {

class cadFaceC;

// clang-format off
/// The edges' script methods, in table order (see modelInterfaceT.h).
#define CAD_EDGE_ROWS(X, S)                                                                       \
    X(mzComStringC,           GetEdgeType, (), (), kvTyped)                                       \
    X(proxyListT<cadFaceC>,   GetFaces,    (), (), kvTyped)                                       \
    X(proxyListT<cadVertexC>, GetVertices, (), (), kvTyped)

#define CAD_LINE_EDGE_ROWS(X, S)                                                                  \
    X(vectorC3d<double>, GetEndPoint1, (), (), kvTyped)                                           \
    X(vectorC3d<double>, GetEndPoint2, (), (), kvTyped)

#define CAD_ARC_EDGE_ROWS(X, S)                                                                   \
    X(vectorC3d<double>, GetOrigin, (), (), kvTyped)                                              \
    X(vectorC3d<double>, GetAxis1,  (), (), kvTyped)                                              \
    X(vectorC3d<double>, GetAxis2,  (), (), kvTyped)                                              \
    X(double,            GetAngle1, (), (), kvTyped)                                              \
    X(double,            GetAngle2, (), (), kvTyped)                                              \
    X(double,            GetRadius, (), (), kvTyped)
// clang-format on

/// The edge interface, an item. Abstract; no state.
class cadEdgeC : public proxyInterfaceT<cadEdgeC, cadGeometryItemC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_EDGE_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Declares a kind of edge: its own operations; its vertex list is empty unless an
/// implementation gives one.
#define KV_EDGE_KIND(KIND, ROWS)                                                                   \
    class KIND : public proxyInterfaceT<KIND, cadEdgeC> {                                          \
    public:                                                                                        \
        static const proxyClassInfo* staticClassInfo();                                            \
        proxyListT<cadVertexC> GetVertices() override { return {}; }                               \
        ROWS(KV_DECLARE_X, KV_DECLARE_S)                                                           \
    };

/// A straight edge: its two end points.
KV_EDGE_KIND(cadLineEdgeC, CAD_LINE_EDGE_ROWS)
/// A circular edge: centre, two axis directions, start and end angle, radius.
KV_EDGE_KIND(cadArcEdgeC, CAD_ARC_EDGE_ROWS)
/// An edge of any other kind.
KV_EDGE_KIND(cadUnknownEdgeC, KV_NO_ROWS)

/// Null for an empty script; a native edge itself; else by "GetEdgeType" (compared exactly):
/// "cadLineEdgeC" the line wrap, "cadArcEdgeC" the arc wrap, anything else (also a failed call)
/// the unknown-edge wrap. Never throws.
template <> ProxyPtrT<cadEdgeC> wrapScriptObject<cadEdgeC>(const mzIDispatchC& script);
/// The kinds: null, the native object of the kind, else a new wrapper of the kind (nothing
/// asked).
template <> ProxyPtrT<cadLineEdgeC> wrapScriptObject<cadLineEdgeC>(const mzIDispatchC& script);
template <> ProxyPtrT<cadArcEdgeC> wrapScriptObject<cadArcEdgeC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadUnknownEdgeC> wrapScriptObject<cadUnknownEdgeC>(const mzIDispatchC& script);

ProxyPtrT<cadEdgeC> variantToEdge(const mzComVariantC& variant);
ProxyPtrT<cadLineEdgeC> variantToLineEdge(const mzComVariantC& variant);
ProxyPtrT<cadArcEdgeC> variantToArcEdge(const mzComVariantC& variant);
ProxyPtrT<cadUnknownEdgeC> variantToUnknownEdge(const mzComVariantC& variant);

} // namespace KivoCadProxies
