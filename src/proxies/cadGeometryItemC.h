// The topological items of a solid body: cadGeometryItemC, whose one method tells whether an
// item is a vertex, an edge or a face, and cadVertexC, a point of the body; their tables of
// script methods and their typed wraps.
#pragma once

#include "proxies/modelInterfaceT.h"

namespace KivoCadProxies {

// clang-format off
/// The item's and the vertex's script methods, in table order (see modelInterfaceT.h).
#define CAD_GEOMETRY_ITEM_ROWS(X, S)                                                              \
    X(mzComStringC, GetGeometryItemType, (), (), kvTyped)

#define CAD_VERTEX_ROWS(X, S)                                                                     \
    X(double, GetX, (), (), kvTyped)                                                              \
    X(double, GetY, (), (), kvTyped)                                                              \
    X(double, GetZ, (), (), kvTyped)
// clang-format on

/// The item interface, a model-object interface, base of vertices, edges and faces. Abstract.
class cadGeometryItemC : public proxyInterfaceT<cadGeometryItemC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_GEOMETRY_ITEM_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// A vertex: its coordinates in the units of its implementation. Abstract.
class cadVertexC : public proxyInterfaceT<cadVertexC, cadGeometryItemC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_VERTEX_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// Null for an empty script; a native item itself; else by "GetGeometryItemType" (compared
/// exactly): "cadVertexC" the vertex wrap, "cadEdgeC" the edge wrap, "cadFaceC" the face wrap,
/// anything else (also a failed call) null. Never throws.
template <>
ProxyPtrT<cadGeometryItemC> wrapScriptObject<cadGeometryItemC>(const mzIDispatchC& script);
/// Null for an empty script; a native vertex itself; else a new vertex wrapper (nothing asked).
template <> ProxyPtrT<cadVertexC> wrapScriptObject<cadVertexC>(const mzIDispatchC& script);

ProxyPtrT<cadGeometryItemC> variantToGeometryItem(const mzComVariantC& variant);
ProxyPtrT<cadVertexC> variantToVertex(const mzComVariantC& variant);

} // namespace KivoCadProxies
