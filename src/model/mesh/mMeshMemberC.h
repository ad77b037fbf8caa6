// mMeshMemberC, one member of a mesh assembly ("MESHMEM"): the pool entry it places ("POOLID"),
// its placement "MAT" and its explosion matrix "EXPMAT" (mMemberExplosionMatrixC).
#pragma once

#include "model/mesh/mMesh3dBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshDocC;
class mMeshDocPoolC;
class mMeshMembersC;

/// "EXPMAT", the explosion matrix of a member: sixteen doubles row by row, the identity unless
/// exactly sixteen numbers are stored.
class mMemberExplosionMatrixC : public metaObjMatrix4x4C {
public:
    mMemberExplosionMatrixC() = default;
    mMemberExplosionMatrixC(metaTreePtrT node, int32_t owns) : metaObjMatrix4x4C(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("EXPMAT"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// One member. The getters append their child empty when it is missing (nothing for an empty
/// façade). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none.
class mMeshMemberC : public mMesh3dBaseC {
public:
    mMeshMemberC() = default;
    /// Views (owns 0) or owns the node.
    mMeshMemberC(metaTreePtrT node, int32_t owns) : mMesh3dBaseC(node, owns) {}
    ~mMeshMemberC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHMEM"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "POOLID" as an integer (a stored double truncates); *found is 1 when it holds a number,
    /// else 0 and 0 is answered.
    int32_t getPoolId(int32_t* found);
    /// Writes "POOLID" (a first child that is no number is left as it is).
    void setPoolId(int32_t poolId);
    /// "MAT" / "EXPMAT".
    mObjMatrix4x4C getMat();
    mMemberExplosionMatrixC getExpMat();
    /// "MAT" read as the placement (the identity unless it holds sixteen numbers) / written.
    matrixC4x4<double> getPlacement();
    void setPlacement(const matrixC4x4<double>& placement);
    /// The parent node (the "MESHMEMS") as the member list; its tag is not checked.
    mMeshMembersC getMembers() const;

    /// A view of the pool entry at "POOLID" (0 when it holds no number) in the pool of the
    /// assembly two levels up ("MESHDOCPOOL" appended when missing). A position below 0, past the
    /// pool's last entry, or a member whose grandparent is no "MESHASM" gives a view without node
    /// (and nothing is added).
    mMeshDocC getDocument();
    /// Appends the document node (its clone when the flag is set) as the pool's last entry and
    /// points "POOLID" at it. Nothing when it could not be appended.
    void setDocument(metaTreePtrT document, bool clone);
    /// Whether the member's document is tagged "MESHASM" / "MESHPART" (false without one).
    bool isAssembly();
    bool isPart();

private:
    /// The pool of the "MESHASM" two levels up; a pool without node when the grandparent is no
    /// "MESHASM".
    mMeshDocPoolC assemblyPool() const;
};
