// The writing of a mesh part from facets (see meshFacetWriter.h). A tessellation runs to
// millions of corners, so the nodes are made and linked straight through the tree service, as
// copies of one node per tag, the corners of a facet linked as one chain.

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

    // A new patch holding its two empty number lists.
    metaTreePtrT newPatch(metaTreePtrT* pointNumbers, metaTreePtrT* normalNumbers) const {
        const metaTreePtrT patch = metaApi::copyNode(m_patch);
        *pointNumbers = metaApi::copyNode(m_pointNumbers);
        *normalNumbers = metaApi::copyNode(m_normalNumbers);
        (void)metaApi::appendSibling(*normalNumbers, *pointNumbers);
        (void)metaApi::appendChildren(*pointNumbers, patch);
        return patch;
    }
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

// Appends one "POINT3D" per corner to the list and a number token per corner, counting on from
// next, to the number list; each as one chain.
void appendCorners(const facetTemplatesC& templates, metaTreePtrT list, metaTreePtrT numbers,
                   const std::vector<vec3d>& corners, int32_t& next) {
    metaTreePtrT firstPoint = 0;
    metaTreePtrT lastPoint = 0;
    metaTreePtrT firstNumber = 0;
    metaTreePtrT lastNumber = 0;
    for (const vec3d& corner : corners) {
        const metaTreePtrT point = templates.newPoint(corner);
        const metaTreePtrT number = metaApi::newIntToken(next++);
        if (firstPoint == 0) {
            firstPoint = point;
            firstNumber = number;
        } else {
            (void)metaApi::appendSibling(point, lastPoint);
            (void)metaApi::appendSibling(number, lastNumber);
        }
        lastPoint = point;
        lastNumber = number;
    }
    if (firstPoint != 0) {
        (void)metaApi::appendChildren(firstPoint, list);
        (void)metaApi::appendChildren(firstNumber, numbers);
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
    int32_t nextPoint = part.getPoints().count();
    int32_t nextNormal = part.getNormals().count();
    for (const meshFacetS& facet : facets) {
        metaTreePtrT pointNumbers = 0;
        metaTreePtrT normalNumbers = 0;
        (void)metaApi::appendChildren(templates.newPatch(&pointNumbers, &normalNumbers), patches);
        appendCorners(templates, points, pointNumbers, facet.vertices, nextPoint);
        appendCorners(templates, normals, normalNumbers, facet.normals, nextNormal);
    }
}
