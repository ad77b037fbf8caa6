// mMeshSizeC, the size box of a mesh document ("MESHSIZE"), with its corners "MINPK" and
// "MAXPK": the corner accessors, the box's transform and the union of two boxes.
#pragma once

#include "model/mesh/mMesh3dBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// "MINPK", the minimum corner: three doubles.
class mMeshSizeMinPkC : public metaObjPoint3dC {
public:
    mMeshSizeMinPkC() = default;
    mMeshSizeMinPkC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MINPK"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// "MAXPK", the maximum corner: three doubles.
class mMeshSizeMaxPkC : public metaObjPoint3dC {
public:
    mMeshSizeMaxPkC() = default;
    mMeshSizeMaxPkC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("MAXPK"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// The axis-aligned extent of a mesh document. A box is present when both corners exist and
/// hold three numbers each and no component of "MINPK" is above that of "MAXPK"; any other box
/// (no corner, a malformed corner, the empty box of a gathering that found nothing) is absent
/// and bounds nothing. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none.
class mMeshSizeC : public mMesh3dBaseC {
public:
    mMeshSizeC() = default;
    /// Views (owns 0) or owns the node.
    mMeshSizeC(metaTreePtrT node, int32_t owns) : mMesh3dBaseC(node, owns) {}
    ~mMeshSizeC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHSIZE"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "MINPK" / "MAXPK" (appended empty when missing; nothing for an empty façade).
    mMeshSizeMinPkC getMinPk();
    mMeshSizeMaxPkC getMaxPk();
    /// Whether the corner exists; nothing is created.
    bool hasMinPk() const;
    bool hasMaxPk() const;
    /// The corner through its getter (so a missing one is appended): its three values, (0, 0, 0)
    /// unless exactly three are stored.
    vec3d minPoint();
    vec3d maxPoint();

    /// The corners of a present box, without creating anything; false (both (0, 0, 0)) for an
    /// absent box.
    bool presentBox(vec3d* low, vec3d* high) const;
    /// Writes both corners (appended when missing), three values each.
    void setBox(const vec3d& low, const vec3d& high);

    /// Maps a present box by the matrix (row vectors): all eight corners are mapped and the box
    /// becomes their per-axis minimum and maximum, so a rotated box still bounds its content. An
    /// absent box is left as it is and no corner is created.
    void transform(const matrixC4x4<double>& matrix);
    /// Widens this box to hold the other one as well. An absent box on either side contributes
    /// nothing: merging with an absent other changes nothing; an absent box here takes the
    /// other's corners. The other box is only read (nothing is created on it).
    void merge(const mMeshSizeC& other);
};
