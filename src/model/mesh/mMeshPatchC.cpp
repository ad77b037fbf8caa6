// mMeshPatchC: the number lists of a patch and its unit normal (see mMeshPatchC.h).

#include "model/mesh/mMeshPatchC.h"

#include "model/mesh/internal/meshKeys.h"
#include "model/mesh/internal/meshValues.h"
#include "model/mesh/mMeshPartC.h"
#include "model/mesh/mMeshPatchesC.h"

namespace {

vec3d cross(const vec3d& a, const vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const vec3d& a, const vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

mMeshPointNumbersC mMeshPatchC::getPointNumbers() {
    return mMeshPointNumbersC(childByName(meshKeys::kPointNumbers), 0);
}

mMeshNormalNumbersC mMeshPatchC::getNormalNumbers() {
    return mMeshNormalNumbersC(childByName(meshKeys::kNormalNumbers), 0);
}

mMeshPatchesC mMeshPatchC::getPatches() const {
    return mMeshPatchesC(parent(), 0);
}

vec3d mMeshPatchC::computeNormal(vec3d* normal, const mMeshPartPointsC& points,
                                 const mMeshPartNormalsC& normals) {
    const mMeshPointNumbersC corners = getPointNumbers();
    // A missing number reads 0, so a short patch takes point 0 in its place.
    const vec3d p0 = points.at(corners.at(0)).getPoint();
    const vec3d p1 = points.at(corners.at(1)).getPoint();
    const vec3d p2 = points.at(corners.at(2)).getPoint();
    const vec3d first = normals.at(getNormalNumbers().at(0)).getPoint();
    vec3d n = meshValues::normalisedOrZero(cross(p1 - p0, p2 - p0));
    if (n == vec3d()) {
        // The corners span no plane: the stored corner normal is the best direction there is.
        n = meshValues::normalisedOrZero(first);
    } else if (dot(n, first) < 0.0) {
        n = vec3d(-n.x, -n.y, -n.z);
    }
    *normal = n;
    return n;
}

vec3d mMeshPatchC::computeNormal(vec3d* normal) {
    mMeshPartC part = getPatches().getPart();
    return computeNormal(normal, part.getPoints(), part.getNormals());
}
