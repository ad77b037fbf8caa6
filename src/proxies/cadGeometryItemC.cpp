// The item and vertex interfaces: their class records and the wrap that routes a script item to
// the vertex, edge or face wrap by the item type it answers.

#include "proxies/cadGeometryItemC.h"

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemVBST.h"

namespace KivoCadProxies {

KV_CLASS_RECORD(cadGeometryItemC, cadObjectC, CAD_GEOMETRY_ITEM_ROWS)
KV_CLASS_RECORD(cadVertexC, cadGeometryItemC, CAD_VERTEX_ROWS)

namespace {

template <class K> ProxyPtrT<cadGeometryItemC> wrapAsItem(const mzIDispatchC& script) {
    return ProxyPtrT<cadGeometryItemC>(wrapScriptObject<K>(script));
}

struct itemKindS {
    const char16_t* m_type;
    ProxyPtrT<cadGeometryItemC> (*m_wrap)(const mzIDispatchC& script);
};

// clang-format off
const itemKindS kItemKinds[] = {
    {u"cadVertexC", &wrapAsItem<cadVertexC>},
    {u"cadEdgeC",   &wrapAsItem<cadEdgeC>},
    {u"cadFaceC",   &wrapAsItem<cadFaceC>},
};
// clang-format on

} // namespace

template <>
ProxyPtrT<cadGeometryItemC> wrapScriptObject<cadGeometryItemC>(const mzIDispatchC& script) {
    if (!script.isValid()) {
        return ProxyPtrT<cadGeometryItemC>();
    }
    if (cadGeometryItemC* native = nativeProxy<cadGeometryItemC>(script)) {
        return ProxyPtrT<cadGeometryItemC>(native);
    }
    const mzComStringC type = askScriptText(script, "GetGeometryItemType");
    for (const itemKindS& kind : kItemKinds) {
        if (type == mzComStringC(kind.m_type)) {
            return kind.m_wrap(script);
        }
    }
    return ProxyPtrT<cadGeometryItemC>();
}

template <> ProxyPtrT<cadVertexC> wrapScriptObject<cadVertexC>(const mzIDispatchC& script) {
    return wrapAsWrapper<cadVertexC, cadVertexVBST<cadVertexC>>(script);
}

ProxyPtrT<cadGeometryItemC> variantToGeometryItem(const mzComVariantC& variant) {
    return variantToProxy<cadGeometryItemC>(variant);
}

ProxyPtrT<cadVertexC> variantToVertex(const mzComVariantC& variant) {
    return variantToProxy<cadVertexC>(variant);
}

} // namespace KivoCadProxies
