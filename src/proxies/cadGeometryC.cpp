// The geometry collections: their class records and the wrap of script collections by the
// geometry type they answer.

#include "proxies/cadGeometryC.h"

#include "proxies/cadGeometryVBST.h"

namespace KivoCadProxies {

// Turns a script object into a typed geometry collection, choosing the kind by the number the
// script answers as its geometry type. Only the general wrap asks for that number; it passes the
// two known kinds on to their own wraps and builds the plain wrapper itself. No number makes it
// refuse a script.
KV_CLASS_RECORD(cadGeometryC, cadObjectC, CAD_GEOMETRY_ROWS)
KV_CLASS_RECORD(cadFeatureDefinitionGeometryC, cadGeometryC, KV_NO_ROWS)
KV_CLASS_RECORD(cadModelRepresentationGeometryC, cadGeometryC, KV_NO_ROWS)

template <> ProxyPtrT<cadGeometryC> wrapScriptObject<cadGeometryC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadGeometryC>();
    }
    // Must precede the switch, so that a native collection is returned as it is, whatever number
    // it would answer.
    if (cadGeometryC* native = nativeProxy<cadGeometryC>(script)) {
        return ProxyPtrT<cadGeometryC>(native);
    }
    switch (askScriptInt(script, "GetGeometryType")) {
    case kRepresentationGeometryType:
        return ProxyPtrT<cadGeometryC>(wrapScriptObject<cadModelRepresentationGeometryC>(script));
    case kFeatureGeometryType:
        return ProxyPtrT<cadGeometryC>(wrapScriptObject<cadFeatureDefinitionGeometryC>(script));
    default:
        // Built directly, because wrapScriptObject<cadGeometryC> would lead back into this
        // function. An answer of 3 ends here, just as 0 does.
        return ProxyPtrT<cadGeometryC>(new cadGeometryVBST<cadGeometryC>(script));
    }
}

// A direct call gives a feature geometry wrapper even for a script that would answer 1, so the
// caller must already know the kind.
template <>
ProxyPtrT<cadFeatureDefinitionGeometryC>
wrapScriptObject<cadFeatureDefinitionGeometryC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadFeatureDefinitionGeometryC,
                         cadFeatureDefinitionGeometryVBST<cadFeatureDefinitionGeometryC>>(script);
}

template <>
ProxyPtrT<cadModelRepresentationGeometryC>
wrapScriptObject<cadModelRepresentationGeometryC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadModelRepresentationGeometryC,
                         cadModelRepresentationGeometryVBST<cadModelRepresentationGeometryC>>(
        script);
}

ProxyPtrT<cadGeometryC> variantToGeometry(const mzComVariantC& variant) {
    return variantToProxy<cadGeometryC>(variant);
}

ProxyPtrT<cadFeatureDefinitionGeometryC>
variantToFeatureDefinitionGeometry(const mzComVariantC& variant) {
    return variantToProxy<cadFeatureDefinitionGeometryC>(variant);
}

ProxyPtrT<cadModelRepresentationGeometryC>
variantToModelRepresentationGeometry(const mzComVariantC& variant) {
    return variantToProxy<cadModelRepresentationGeometryC>(variant);
}

} // namespace KivoCadProxies
