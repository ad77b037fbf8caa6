// mMeshPatchC, one patch (facet) of a mesh part ("MESHPATCH"): its number lists, the list that
// holds it, and its unit normal.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"
#include "model/mesh/mMeshPartPointsC.h"
#include "model/mesh/mMeshPointNumbersC.h"

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshPatchesC;

/// One patch: "MPKNRS" and "MNORNRS", one number per corner. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class mMeshPatchC : public mMesh3dBaseC {
public:
    mMeshPatchC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPatchC(metaTreePtrT node, int32_t owns) : mMesh3dBaseC(node, owns) {}
    ~mMeshPatchC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHPATCH"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "MPKNRS" / "MNORNRS" (appended empty when missing; nothing for an empty façade).
    mMeshPointNumbersC getPointNumbers();
    mMeshNormalNumbersC getNormalNumbers();
    /// The parent node (the "MESHPATCHES") as the patch list; its tag is not checked.
    mMeshPatchesC getPatches() const;

    /// The unit normal of the plane through the patch's first three corners (numbers 0, 1 and 2
    /// of "MPKNRS"; a missing number is 0, a point past the list's end (0, 0, 0)), turned to the
    /// side of the corner normal named first in "MNORNRS" (reversed when their dot product is
    /// below 0). When the three corners span no plane (collinear or coincident), the normal is
    /// that first corner normal itself, normalised, or (0, 0, 0) when it has no length: never
    /// NaN. Stores it in *normal and answers it. Creates the number lists when missing.
    vec3d computeNormal(vec3d* normal, const mMeshPartPointsC& points,
                        const mMeshPartNormalsC& normals);
    /// The same with the point and normal lists of the mesh part two levels up (its "MESH3DPKS"
    /// and "MESH3DNORS", appended when missing).
    vec3d computeNormal(vec3d* normal);
};
