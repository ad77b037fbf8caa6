// The geometry collections, the set of topological items of one feature or of all solid bodies
// of a representation: cadGeometryC with its table of script methods, and its two kinds
// cadFeatureDefinitionGeometryC and cadModelRepresentationGeometryC (no methods of their own;
// they differ in the geometry type they answer), with their typed wraps.
#pragma once

#include "proxies/modelInterfaceT.h"

#include <cstdint>

namespace KivoCadProxies {

class cadEdgeC;
class cadFaceC;
class cadGeometryItemC;
class cadVertexC;

// clang-format off
/// The collection's script methods, in table order (see modelInterfaceT.h).
#define CAD_GEOMETRY_ROWS(X, S)                                                                   \
    X(int32_t,                      GetGeometryType, (), (), kvTyped)                             \
    X(ProxyPtrT<cadObjectC>,        GetOwner,        (), (), kvTyped)                             \
    X(proxyListT<cadGeometryItemC>, GetItems,        (), (), kvTyped)                             \
    X(proxyListT<cadVertexC>,       GetVertices,     (), (), kvTyped)                             \
    X(proxyListT<cadEdgeC>,         GetEdges,        (), (), kvTyped)                             \
    X(proxyListT<cadFaceC>,         GetFaces,        (), (), kvTyped)
// clang-format on

/// The geometry types of the two kinds; any other number is a collection of no special kind.
inline constexpr int32_t kRepresentationGeometryType = 1;
inline constexpr int32_t kFeatureGeometryType = 2;

/// The collection interface, a model-object interface. Abstract; no state.
class cadGeometryC : public proxyInterfaceT<cadGeometryC, cadObjectC> {
public:
    static const proxyClassInfo* staticClassInfo();

    CAD_GEOMETRY_ROWS(KV_DECLARE_X, KV_DECLARE_S)
};

/// The geometry of one feature: answers 2 unless an implementation says otherwise.
class cadFeatureDefinitionGeometryC
    : public proxyInterfaceT<cadFeatureDefinitionGeometryC, cadGeometryC> {
public:
    static const proxyClassInfo* staticClassInfo();

    int32_t GetGeometryType() override { return kFeatureGeometryType; }
};

/// The geometry of all solid bodies of a representation: answers 1 unless an implementation
/// says otherwise.
class cadModelRepresentationGeometryC
    : public proxyInterfaceT<cadModelRepresentationGeometryC, cadGeometryC> {
public:
    static const proxyClassInfo* staticClassInfo();

    int32_t GetGeometryType() override { return kRepresentationGeometryType; }
};

/// Null for an empty script; a native collection itself; else by the script's
/// "GetGeometryType" (converting read, 0 when the call or the read fails): 1 the representation
/// geometry's wrap, 2 the feature geometry's, any other a plain collection wrapper. Never throws.
template <> ProxyPtrT<cadGeometryC> wrapScriptObject<cadGeometryC>(const mzIDispatchC& script);
/// The kinds: null, the native object of the kind, else a new wrapper of the kind (nothing
/// asked).
template <>
ProxyPtrT<cadFeatureDefinitionGeometryC>
wrapScriptObject<cadFeatureDefinitionGeometryC>(const mzIDispatchC& script);
template <>
ProxyPtrT<cadModelRepresentationGeometryC>
wrapScriptObject<cadModelRepresentationGeometryC>(const mzIDispatchC& script);

ProxyPtrT<cadGeometryC> variantToGeometry(const mzComVariantC& variant);
ProxyPtrT<cadFeatureDefinitionGeometryC>
variantToFeatureDefinitionGeometry(const mzComVariantC& variant);
ProxyPtrT<cadModelRepresentationGeometryC>
variantToModelRepresentationGeometry(const mzComVariantC& variant);

} // namespace KivoCadProxies
