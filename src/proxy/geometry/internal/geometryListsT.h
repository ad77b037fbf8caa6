// What the two NX geometry collections share: the empty attribute list, the vertices found
// through the collection's own edges (one per position, the first seen kept) and the items
// (faces, then edges, then vertices), each asked anew through the public methods.
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/topology/internal/nxListProxies.h"

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemC.h"
#include "proxies/proxyList.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"
#include "uf_modl.h"

#include <vector>

namespace KivoCadProxies::UGNX {

/// The vertices of the edges in edge order and each edge's own order, one reference per
/// distinct position (vertexGridC); a null edge or vertex is passed over.
proxyListT<cadVertexC> distinctVerticesOf(const proxyListT<cadEdgeC>& edges);
/// All faces, then all edges, then all vertices, each with a further reference.
proxyListT<cadGeometryItemC> itemsOf(const proxyListT<cadFaceC>& faces,
                                     const proxyListT<cadEdgeC>& edges,
                                     const proxyListT<cadVertexC>& vertices);
/// The edge and face proxies of the tags, each made by the topology factory with owner.
proxyListT<cadEdgeC> edgeProxiesOf(tag_t owner, const std::vector<tag_t>& edges);
proxyListT<cadFaceC> faceProxiesOf(tag_t owner, const std::vector<tag_t>& faces);

/// The shared hooks over Impl (a collection template over an interface kind). No state.
template <class Impl> class geometryListsT : public activeRootHookT<Impl> {
protected:
    mzComVariantArrayC onGetAttributes() override { return mzComVariantArrayC(); }
    proxyListT<cadVertexC> onGetVertices() override { return distinctVerticesOf(this->GetEdges()); }
    proxyListT<cadGeometryItemC> onGetItems() override {
        const proxyListT<cadFaceC> faces = this->GetFaces();
        const proxyListT<cadEdgeC> edges = this->GetEdges();
        return itemsOf(faces, edges, this->GetVertices());
    }
};

} // namespace KivoCadProxies::UGNX
