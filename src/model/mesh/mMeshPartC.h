// mMeshPartC, the mesh part document ("MESHPART"): its preferences, points, normals, patches and
// threads, and its unit base, transform and scale.
#pragma once

#include "model/mesh/mMeshDocC.h"
#include "model/mesh/mMeshPartPointsC.h"
#include "model/mesh/mMeshPartThreadsC.h"
#include "model/mesh/mMeshPatchesC.h"
#include "model/mesh/mMeshPrefsC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A mesh part. The getters answer views (not owning) of the first child with their keyword,
/// appended empty as the last child when missing (nothing for an empty façade). Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class mMeshPartC : public mMeshDocC {
public:
    /// Selects the constructor that makes a new node.
    struct newNodeT {};

    mMeshPartC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPartC(metaTreePtrT node, int32_t owns) : mMeshDocC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mMeshPartC(const metaObjectC& other, int32_t ownsOverride) : mMeshDocC(other, ownsOverride) {}
    /// A new free "MESHPART" node made through the tree service, owned by this façade (no node
    /// when the service cannot make one).
    explicit mMeshPartC(newNodeT);
    ~mMeshPartC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHPART"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    // ---- children (mMeshPartC.cpp) --------------------------------------------------------

    /// "MESHPARTPREFS".
    mMeshPartPrefsC getPartPreferences();
    /// "MESH3DPKS" / "MESH3DNORS".
    mMeshPartPointsC getPoints();
    mMeshPartNormalsC getNormals();
    /// "MESHPATCHES" / "MESHPARTTHRS".
    mMeshPatchesC getPatches();
    mMeshPartThreadsC getThreads();

    // ---- unit base, transform and scale (mMeshPartC_geometry.cpp) -------------------------
    // A unit base must be a finite number above 0 (0 itself changes nothing), a factor a finite
    // number and a matrix finite in every element; any other is refused with an error in the
    // log, and nothing changes. So is a factor, matrix or unit change whose results the part's
    // numbers would not survive finite (a tree holding them could not be written), checked
    // before anything is written.

    /// Slot 0: from the stored unit base u ("UNITBASE" of "MESHPARTPREFS"; 0, missing or
    /// unusable reads 1) to unitBase x: when they differ, scale(u / x) and x stored; else
    /// nothing. The flag has no effect on a part.
    void setUnitBase(double unitBase, bool recursive) override;
    /// Slot 1: every child of "MESH3DPKS" mapped as a point; every child of "MESH3DNORS" mapped
    /// as a direction (translation dropped) and normalised ((0, 0, 0) when its image has no
    /// length); the size box (mMeshSizeC::transform); and the threads of an existing
    /// "MESHPARTTHRS", so that threads move, scale and change unit with the geometry.
    void transform(const matrixC4x4<double>& matrix) override;
    /// Slot 2: transform by diag(f, f, f, 1); a negative factor mirrors the points and reverses
    /// the normals.
    void scale(double factor) override;
    /// Slot 3: "MESHPARTPREFS" as the document's preferences.
    mMeshPrefsC getPreferences() override;
    /// mMeshPartThreadC::transform of every thread ("MESHPARTTHRS" appended when missing). The
    /// part's transform already runs it: call it only to move the threads alone.
    void transformThreads(const matrixC4x4<double>& matrix);

private:
    // The points, normals, size box and threads mapped by the matrix, unchecked: what transform,
    // scale and setUnitBase do once their check let them.
    void mapGeometry(const matrixC4x4<double>& matrix);
};

template <> inline constexpr const char* metaObjectClassKeyword<mMeshPartC> = "MESHPART";
