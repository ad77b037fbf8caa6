// The lists the two NX geometry collections share: distinct vertices through the edges, the
// items in their order, and the proxies of the edges and faces NX lists.

#include "proxy/geometry/internal/geometryListsT.h"

#include "proxy/geometry/vertexGridC.h"
#include "proxy/topology/NXGeometryItemC.h"

#include "NXOpen/Body.h"
#include "NXOpen/TaggedObject.h"

namespace KivoCadProxies::UGNX {

namespace {

// The conversion from X to the item type goes through the raw pointer, so it compiles only for
// proxies that derive from cadGeometryItemC.
template <class X> ProxyPtrT<cadGeometryItemC> asItem(const ProxyPtrT<X>& item) {
    return ProxyPtrT<cadGeometryItemC>(item.get());
}

template <class X>
void appendItems(proxyListT<cadGeometryItemC>& items, const proxyListT<X>& list) {
    // Entries are handed on unfiltered and in list order, so positions in the item list follow
    // from the sizes of the lists appended before.
    for (uint64_t i = 0; i < list.count(); ++i) {
        appendProxyList(items, asItem(list.at(i)));
    }
}

// A tag whose object is of another type gives null, because dynamic_cast answers null for a
// pointer it cannot convert.
template <class T> T* nxObjectAs(tag_t tag) {
    return dynamic_cast<T*>(NXOpen::NXObjectManager::Get(tag));
}

} // namespace

// Edges that meet in a corner each bring their own vertex proxy, so equality is judged by
// position. If each of a box's 12 edges gives its 2 ends, 24 vertices shrink to 8.
proxyListT<cadVertexC> distinctVerticesOf(const proxyListT<cadEdgeC>& edges) {
    proxyListT<cadVertexC> distinct;
    // One grid serves the whole call, so merging works across edges. Points are compared with kept
    // ones only: for x = 0, 0.003 and 0.006 the second is dropped, and the third stays because it
    // is 0.006 from the first.
    vertexGridC grid;
    for (uint64_t e = 0; e < edges.count(); ++e) {
        const ProxyPtrT<cadEdgeC>& edge = edges.at(e);
        if (!edge) {
            continue;
        }
        const proxyListT<cadVertexC> vertices = edge->GetVertices();
        for (uint64_t v = 0; v < vertices.count(); ++v) {
            const ProxyPtrT<cadVertexC>& vertex = vertices.at(v);
            // The null test must come first, and addIfNew must run once per vertex: it records the
            // point as well as testing it, so a second call with the same finite point would
            // answer false.
            if (vertex && grid.addIfNew({vertex->GetX(), vertex->GetY(), vertex->GetZ()})) {
                appendProxyList(distinct, vertex);
            }
        }
    }
    return distinct;
}

proxyListT<cadGeometryItemC> itemsOf(const proxyListT<cadFaceC>& faces,
                                     const proxyListT<cadEdgeC>& edges,
                                     const proxyListT<cadVertexC>& vertices) {
    // For a box with 6 faces, 12 edges and 8 vertices, the faces take positions 0 to 5, the edges
    // 6 to 17 and the vertices 18 to 25.
    proxyListT<cadGeometryItemC> items;
    appendItems(items, faces);
    appendItems(items, edges);
    appendItems(items, vertices);
    return items;
}

proxyListT<cadEdgeC> edgeProxiesOf(tag_t owner, const std::vector<tag_t>& edges) {
    proxyListT<cadEdgeC> proxies;
    for (const tag_t edge : edges) {
        // The factory is called for each tag, even when the cast gave null, and its answer is
        // appended untested.
        appendProxyList(proxies,
                        NXGeometryItemC::createEdge(owner, nxObjectAs<NXOpen::Edge>(edge)));
    }
    return proxies;
}

proxyListT<cadFaceC> faceProxiesOf(tag_t owner, const std::vector<tag_t>& faces) {
    proxyListT<cadFaceC> proxies;
    for (const tag_t face : faces) {
        appendProxyList(proxies,
                        NXGeometryItemC::createFace(owner, nxObjectAs<NXOpen::Face>(face)));
    }
    return proxies;
}

} // namespace KivoCadProxies::UGNX
