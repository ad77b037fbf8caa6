// mMeshAsmC, the mesh assembly document ("MESHASM"): its preferences, members and document pool,
// its unit base, transform and scale, the scaling of its member placements and the size box
// gathered from its members.
#pragma once

#include "model/mesh/mMeshDocC.h"
#include "model/mesh/mMeshPrefsC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mMeshDocPoolC;
class mMeshMembersC;

/// A mesh assembly: members ("MESHMEMS") place documents of the pool ("MESHDOCPOOL") by their
/// "MAT"; several members may share one pool entry. The getters answer views (not owning) of
/// the first child with their keyword, appended empty when missing (nothing for an empty
/// façade). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class mMeshAsmC : public mMeshDocC {
public:
    mMeshAsmC() = default;
    /// Views (owns 0) or owns the node.
    mMeshAsmC(metaTreePtrT node, int32_t owns) : mMeshDocC(node, owns) {}
    ~mMeshAsmC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHASM"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    // ---- children (mMeshAsmC.cpp) ---------------------------------------------------------

    /// "MESHASMPREFS".
    mMeshAsmPrefsC getAsmPreferences();
    /// "MESHMEMS".
    mMeshMembersC getMembers();
    /// "MESHDOCPOOL".
    mMeshDocPoolC getDocPool();

    // ---- unit base, transform and scale (mMeshAsmC_geometry.cpp) --------------------------
    // Arguments are checked as by mMeshPartC; a refused one changes nothing.

    /// Slot 0: unitBase x (0 changes nothing) is stored as "UNITBASE" of "MESHASMPREFS" first;
    /// when the stored one u (0, missing or unusable reads 1) differed, scaleMemberPlacements(u /
    /// x). With the flag, then every member's document is told x, recursively, through its class
    /// (a document shared by several members is visited once per member and changes only on the
    /// first visit).
    void setUnitBase(double unitBase, bool recursive) override;
    /// Slot 1: the size box mapped (mMeshSizeC::transform), and every member's "MAT" A replaced
    /// by A·M (a missing one becomes M). "EXPMAT" and the pool's documents stay.
    void transform(const matrixC4x4<double>& matrix) override;
    /// Slot 2: scaleMemberPlacements(f), then every pool document scaled by f once, however many
    /// members use it.
    void scale(double factor) override;
    /// Slot 3: "MESHASMPREFS" as the document's preferences.
    mMeshPrefsC getPreferences() override;
    /// Multiplies the translations of every member's "MAT" and "EXPMAT" by the factor (a missing
    /// or malformed matrix is written as the identity) and maps the size box by diag(f, f, f, 1).
    void scaleMemberPlacements(double factor);

    // ---- size box (mMeshAsmC_size.cpp) ----------------------------------------------------

    /// Rewrites the assembly's size box as the box around its members' boxes: each member
    /// document's stored box (not recomputed; nothing is created on the document) with its eight
    /// corners mapped by the member's "MAT" ("EXPMAT" is not applied). A member without document
    /// or with an absent box contributes nothing; with nothing gathered the empty box (1e10 … /
    /// -1e10 …) is written.
    void updateSize();
};

template <> inline constexpr const char* metaObjectClassKeyword<mMeshAsmC> = "MESHASM";
