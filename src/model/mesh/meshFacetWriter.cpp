// The writing of a mesh part from facets (see meshFacetWriter.h). A tessellation runs to
// millions of corners, so the nodes are made and linked straight through the tree service, with
// each tag made once.

#include "model/mesh/meshFacetWriter.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshPartC.h"

#include "model/meta/metaTreeApi.h"

#include <cstdint>

namespace {

// The tags of the written nodes, made once per call.
struct facetTagsS {
    mzComStringC point{meshKeys::kPoint3d};
    mzComStringC patch{meshKeys::kPatch};
    mzComStringC pointNumbers{meshKeys::kPointNumbers};
    mzComStringC normalNumbers{meshKeys::kNormalNumbers};
};

// Appends one "POINT3D" per corner to the list and a number token per corner, counting on from
// next, to the number list.
void appendCorners(metaTreePtrT list, metaTreePtrT numbers, const std::vector<vec3d>& corners,
                   int32_t& next, const mzComStringC& pointTag) {
    for (const vec3d& corner : corners) {
        (void)metaApi::appendChildren(meshValues::newPointNode(pointTag, corner), list);
        (void)metaApi::appendChildren(metaApi::newIntToken(next++), numbers);
    }
}

} // namespace

void appendFacetMesh(mMeshPartC& part, std::span<const meshFacetS> facets) {
    if (part.object().hasNode() == 0) {
        return;
    }
    const facetTagsS tags;
    const metaTreePtrT points = part.getPoints().getNodeHandle();
    const metaTreePtrT normals = part.getNormals().getNodeHandle();
    const metaTreePtrT patches = part.getPatches().getNodeHandle();
    int32_t nextPoint = part.getPoints().count();
    int32_t nextNormal = part.getNormals().count();
    for (const meshFacetS& facet : facets) {
        const metaTreePtrT patch = metaApi::newNamedNode(tags.patch);
        const metaTreePtrT pointNumbers = metaApi::newNamedNode(tags.pointNumbers);
        const metaTreePtrT normalNumbers = metaApi::newNamedNode(tags.normalNumbers);
        (void)metaApi::appendSibling(normalNumbers, pointNumbers);
        (void)metaApi::appendChildren(pointNumbers, patch);
        (void)metaApi::appendChildren(patch, patches);
        appendCorners(points, pointNumbers, facet.vertices, nextPoint, tags.point);
        appendCorners(normals, normalNumbers, facet.normals, nextNormal, tags.point);
    }
}
