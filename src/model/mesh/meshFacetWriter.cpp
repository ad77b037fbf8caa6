// The writing of a mesh part from facets (see meshFacetWriter.h). A tessellation runs to
// millions of corners, so the nodes are made and linked straight through the tree service, as
// copies of one node per tag, the corners of a facet linked as one chain. The nodes are made in
// the order they lie in the tree (all points, then all normals, then the patches, each patch
// with its numbers): the store hands out slots in the order they were taken or freed, so a mesh
// written this way lies in memory in the order it is read, released and written again, instead
// of scattered over the pool once a few meshes have come and gone.

#include "model/mesh/meshFacetWriter.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/mMeshPartC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdint>

namespace {

// One empty free name node per tag written, copied for every new node: a copy takes the tag as
// it is, where a node made from a tag's text has its text read and looked up each time.
class facetTemplatesC {
public:
    facetTemplatesC()
        : m_point(metaApi::newNamedNode(mzComStringC(meshKeys::kPoint3d))),
          m_patch(metaApi::newNamedNode(mzComStringC(meshKeys::kPatch))),
          m_pointNumbers(metaApi::newNamedNode(mzComStringC(meshKeys::kPointNumbers))),
          m_normalNumbers(metaApi::newNamedNode(mzComStringC(meshKeys::kNormalNumbers))) {}
    facetTemplatesC(const facetTemplatesC&) = delete;
    facetTemplatesC& operator=(const facetTemplatesC&) = delete;
    ~facetTemplatesC() {
        for (const metaTreePtrT node : {m_point, m_patch, m_pointNumbers, m_normalNumbers}) {
            metaApi::releaseNode(node);
        }
    }

    // New empty free nodes: a patch and its two number lists.
    metaTreePtrT newPatch() const { return metaApi::copyNode(m_patch); }
    metaTreePtrT newPointNumbers() const { return metaApi::copyNode(m_pointNumbers); }
    metaTreePtrT newNormalNumbers() const { return metaApi::copyNode(m_normalNumbers); }
    // A new "POINT3D" holding the point.
    metaTreePtrT newPoint(const vec3d& point) const {
        const metaTreePtrT node = metaApi::copyNode(m_point);
        const metaTreePtrT x = metaApi::newDoubleToken(point.x);
        const metaTreePtrT y = metaApi::newDoubleToken(point.y);
        const metaTreePtrT z = metaApi::newDoubleToken(point.z);
        (void)metaApi::appendSibling(y, x);
        (void)metaApi::appendSibling(z, y);
        (void)metaApi::appendChildren(x, node);
        return node;
    }

private:
    metaTreePtrT m_point;
    metaTreePtrT m_patch;
    metaTreePtrT m_pointNumbers;
    metaTreePtrT m_normalNumbers;
};

// Appends one "POINT3D" per corner to the list, as one chain.
void appendCorners(const facetTemplatesC& templates, metaTreePtrT list,
                   const std::vector<vec3d>& corners) {
    metaTreePtrT first = 0;
    metaTreePtrT last = 0;
    for (const vec3d& corner : corners) {
        const metaTreePtrT point = templates.newPoint(corner);
        if (first == 0) {
            first = point;
        } else {
            (void)metaApi::appendSibling(point, last);
        }
        last = point;
    }
    if (first != 0) {
        (void)metaApi::appendChildren(first, list);
    }
}

// A new number list (made from `list`, the list's empty node) holding `count` numbers counting
// on from next, as one chain.
metaTreePtrT newNumbers(metaTreePtrT list, size_t count, int32_t& next) {
    metaTreePtrT first = 0;
    metaTreePtrT last = 0;
    for (size_t i = 0; i < count; ++i) {
        const metaTreePtrT number = metaApi::newIntToken(next++);
        if (first == 0) {
            first = number;
        } else {
            (void)metaApi::appendSibling(number, last);
        }
        last = number;
    }
    if (first != 0) {
        (void)metaApi::appendChildren(first, list);
    }
    return list;
}

// Appends one "MESHPATCH" per facet to the list, each with its "MPKNRS" and "MNORNRS".
void appendPatches(const facetTemplatesC& templates, metaTreePtrT list,
                   std::span<const meshFacetS> facets, int32_t nextPoint, int32_t nextNormal) {
    for (const meshFacetS& facet : facets) {
        const metaTreePtrT patch = templates.newPatch();
        const metaTreePtrT pointNumbers =
            newNumbers(templates.newPointNumbers(), facet.vertices.size(), nextPoint);
        const metaTreePtrT normalNumbers =
            newNumbers(templates.newNormalNumbers(), facet.normals.size(), nextNormal);
        (void)metaApi::appendSibling(normalNumbers, pointNumbers);
        (void)metaApi::appendChildren(pointNumbers, patch);
        (void)metaApi::appendChildren(patch, list);
    }
}

} // namespace

void appendFacetMesh(mMeshPartC& part, std::span<const meshFacetS> facets) {
    if (part.object().hasNode() == 0) {
        return;
    }
    const facetTemplatesC templates;
    const metaTreePtrT points = part.getPoints().getNodeHandle();
    const metaTreePtrT normals = part.getNormals().getNodeHandle();
    const metaTreePtrT patches = part.getPatches().getNodeHandle();
    const int32_t firstPoint = part.getPoints().count();
    const int32_t firstNormal = part.getNormals().count();
    for (const meshFacetS& facet : facets) {
        appendCorners(templates, points, facet.vertices);
    }
    for (const meshFacetS& facet : facets) {
        appendCorners(templates, normals, facet.normals);
    }
    appendPatches(templates, patches, facets, firstPoint, firstNormal);
}
