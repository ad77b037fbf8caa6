// The point lists of a mesh part: its points "MESH3DPKS" (mMeshPartPointsC) and its normals
// "MESH3DNORS" (mMeshPartNormalsC), both lists of "POINT3D" children whose position among the
// "POINT3D" children is the number the patches use.
#pragma once

#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// "MESH3DPKS": the points of a mesh part. The point list's operations (count, at, ensureCount,
/// setTwoPoints, getTwoPoints) count "POINT3D" children only. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class mMeshPartPointsC : public metaObjListPoint3dContainerC {
public:
    mMeshPartPointsC() = default;
    mMeshPartPointsC(metaTreePtrT node, int32_t owns) : metaObjListPoint3dContainerC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MESH3DPKS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// "MESH3DNORS": the normals of a mesh part, as mMeshPartPointsC.
class mMeshPartNormalsC : public metaObjListPoint3dContainerC {
public:
    mMeshPartNormalsC() = default;
    mMeshPartNormalsC(metaTreePtrT node, int32_t owns) : metaObjListPoint3dContainerC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MESH3DNORS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
