// mMeshPartThreadC, one thread of a mesh part ("MESHPARTTHR"): its axis from the start point
// "MPTS" to the end point "MPTE", its diameter "MPTD", and its transform.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// "MPTS", the start point of a thread axis: three doubles.
class mMeshPartThreadStartPointC : public metaObjPoint3dC {
public:
    mMeshPartThreadStartPointC() = default;
    mMeshPartThreadStartPointC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MPTS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// "MPTE", the end point of a thread axis: three doubles.
class mMeshPartThreadEndPointC : public metaObjPoint3dC {
public:
    mMeshPartThreadEndPointC() = default;
    mMeshPartThreadEndPointC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MPTE"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// One thread. The getters append their child empty when it is missing (nothing for an empty
/// façade, whose getters answer views without node). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mMeshPartThreadC : public mMesh3dBaseC {
public:
    mMeshPartThreadC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPartThreadC(metaTreePtrT node, int32_t owns) : mMesh3dBaseC(node, owns) {}
    ~mMeshPartThreadC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHPARTTHR"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    mMeshPartThreadStartPointC getStartPoint();
    mMeshPartThreadEndPointC getEndPoint();
    /// "MPTD" as a double; *found is 1 when it holds a number, else 0 and 0 is answered.
    double getDiameter(int32_t* found);
    /// Writes "MPTD".
    void setDiameter(double diameter);

    /// Maps "MPTS" and "MPTE" as points by the matrix (a missing point is appended and gets the
    /// image of the origin) and multiplies "MPTD" by the length of the matrix's first row's
    /// three direction values (|f| for a uniform scale by f, 1 for a rotation); an absent
    /// diameter is written as 0.
    void transform(const matrixC4x4<double>& matrix);
};
