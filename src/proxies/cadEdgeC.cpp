// The edges: their class records and the wrap of script edges by the edge type they answer.

#include "proxies/cadEdgeC.h"

#include "proxies/cadEdgeVBST.h"
#include "proxies/cadFaceC.h"

namespace KivoCadProxies {

// Builds the class records of the edge interface and its three kinds from the row tables, and
// turns script objects into edge proxies. An edge of unstated kind is wrapped by asking the script
// for its type and handing it to the wrap of that kind, which picks the wrapper layer. Callers
// holding a variant enter through the helpers at the end.
KV_CLASS_RECORD(cadEdgeC, cadGeometryItemC, CAD_EDGE_ROWS)
KV_CLASS_RECORD(cadLineEdgeC, cadEdgeC, CAD_LINE_EDGE_ROWS)
KV_CLASS_RECORD(cadArcEdgeC, cadEdgeC, CAD_ARC_EDGE_ROWS)
KV_CLASS_RECORD(cadUnknownEdgeC, cadEdgeC, KV_NO_ROWS)

template <> ProxyPtrT<cadEdgeC> wrapScriptObject<cadEdgeC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadEdgeC>();
    }
    // Comes before the question to the script, so a native edge keeps its identity and no wrapper
    // is stacked on it.
    if (cadEdgeC* native = nativeProxy<cadEdgeC>(script)) {
        return ProxyPtrT<cadEdgeC>(native);
    }
    const mzComStringC type = askScriptText(script, "GetEdgeType");
    // The match decides which operations callers can reach: "cadLineEdgeC" gives the end points,
    // while "cadlineedgec" would fall through to the unknown edge.
    if (type == mzComStringC(u"cadLineEdgeC")) {
        return ProxyPtrT<cadEdgeC>(wrapScriptObject<cadLineEdgeC>(script));
    }
    if (type == mzComStringC(u"cadArcEdgeC")) {
        return ProxyPtrT<cadEdgeC>(wrapScriptObject<cadArcEdgeC>(script));
    }
    // The fallback still forwards GetFaces and GetVertices to the script; just the operations of a
    // specific kind are absent.
    return ProxyPtrT<cadEdgeC>(wrapScriptObject<cadUnknownEdgeC>(script));
}

template <> ProxyPtrT<cadLineEdgeC> wrapScriptObject<cadLineEdgeC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadLineEdgeC, cadLineEdgeVBST<cadLineEdgeC>>(script);
}

template <> ProxyPtrT<cadArcEdgeC> wrapScriptObject<cadArcEdgeC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadArcEdgeC, cadArcEdgeVBST<cadArcEdgeC>>(script);
}

template <>
ProxyPtrT<cadUnknownEdgeC> wrapScriptObject<cadUnknownEdgeC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadUnknownEdgeC, cadUnknownEdgeVBST<cadUnknownEdgeC>>(script);
}

ProxyPtrT<cadEdgeC> variantToEdge(const mzComVariantC& variant) {
    return variantToProxy<cadEdgeC>(variant);
}

ProxyPtrT<cadLineEdgeC> variantToLineEdge(const mzComVariantC& variant) {
    return variantToProxy<cadLineEdgeC>(variant);
}

ProxyPtrT<cadArcEdgeC> variantToArcEdge(const mzComVariantC& variant) {
    return variantToProxy<cadArcEdgeC>(variant);
}

ProxyPtrT<cadUnknownEdgeC> variantToUnknownEdge(const mzComVariantC& variant) {
    return variantToProxy<cadUnknownEdgeC>(variant);
}

} // namespace KivoCadProxies
