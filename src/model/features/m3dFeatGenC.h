// m3dFeatGenC, the generic feature: the family base through which the feature operations of an item
// node reach the class registered for its keyword, with the defaults for nodes of no class, and the
// readers of the keys that every feature may have.
#pragma once

#include "model/m3d/featureAxisS.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>
#include <vector>

class m3dFeatPatternC;
class m3dFeatPatternSketchC;
class m3dFeatureBaseCollectionC;
class m3dSketchC;

/// A feature node of any kind. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none. Operations 3 to 10 hand the call to the class registered for the node's
/// tag in family "m3dFeatGenC" (its calling thread's prototype bound to the node for the call and
/// bound back, also when the call throws); a node of no class, an empty façade and a class without
/// its own version get the defaults told at each operation.
class m3dFeatGenC : public m3dGeomOpBaseC {
public:
    static constexpr const char kFamilyName[] = "m3dFeatGenC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    m3dFeatGenC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatGenC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatGenC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    ~m3dFeatGenC() override = default;

    /// 1 and 2: the part common to every feature, no dispatch: the ANNOTATIONSETS child when there
    /// is one, then the alternate history when there is one; 1. A refused factor or matrix
    /// (m3dGeomOpBaseC's check) answers 0 and changes nothing.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// 3: appends the feature's axis records; default 0, nothing appended.
    virtual int32_t collectAxes(pageMemC<featureAxisS>& axes);
    /// 4: 0 adds material, 1 removes material, 2 neither (the default).
    virtual int32_t getSolidOperation();
    /// 5: puts the feature's alternate features in its place; 0 on failure. Default 1.
    virtual int32_t applyAlternateHistory();
    /// 6: appends the names of the features this one refers to; default 1, nothing appended.
    virtual int32_t collectReferencedNames(pageMemC<mzComStringC>& names);
    /// 7: renames the references to oldName; the number renamed. For a node of no class: the count
    /// of the existing alternate history only. A class's own version counts its own references
    /// and adds renameHistoryReferences.
    virtual int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName);
    /// 8: whether the feature's axis is parallel to the direction; default false.
    virtual bool isParallelTo(const vectorC3d<double>& direction);
    /// 9: default: the HISTORY child (appended empty when missing) as a collection, not owning.
    virtual m3dFeatureBaseCollectionC getAlternateHistory();
    /// 10: default: whether a HISTORY child exists (creates nothing).
    virtual bool hasAlternateHistory();

    /// TYP as a keyword ("" when TYP holds no name token); appends an empty TYP when missing.
    mzComStringC getType();
    /// Whether a TYP child exists (creates nothing).
    bool hasType() const;
    /// TYP is "EXTRUDE" / "ROTATE"; false without TYP (creates nothing).
    bool isExtrude() const;
    bool isRotate() const;

    // ---- feature patterns (m3dFeatGenC_pattern.cpp; include m3dFeatPatternC.h,
    // m3dFeatPatternSketchC.h and m3dSketchC.h to use the results) ---------------------------
    // Asked of a façade over a "FEATPATTERN" node. The accessors append the children they read
    // (FPBASEFEAT, POINT3D, FPSKETCH, FPSKETCHPOINTS) when missing; nothing else is created.

    /// "FPSKETCH" (appended when missing), not owning.
    m3dFeatPatternSketchC getPatternSketch();
    /// The feature named by FPBASEFEAT's NAME in the collection that holds the pattern
    /// (findFeatureByName); a façade without node when there is none.
    m3dFeatGenC getBaseFeature();
    /// The placement of the copy at the layout point p: with F the layout sketch's MAT, P the
    /// base point and Q = (p, 0)·F, the translation T(Q − P); with a rotation centre c farther
    /// than 1e-5 from p, T(Q − P)·F⁻¹·T(−p)·Rz(θ)·T(p)·F, θ the polar angle of p − c minus that
    /// of b − c, b the base point's foot on the sketch plane in plane coordinates. P lands on Q.
    matrixC4x4<double> getInstanceMatrix(const vectorC2d<double>& point);
    /// The base feature's sketch: for "BASE" and "CUT" the feature named by its USED, for "SWEEP"
    /// the one named by the first entry of its sketch list, looked up in the pattern's
    /// collection; a view without node otherwise.
    m3dSketchC getBaseFeatureSketch();
    /// The layout tests, F the layout sketch's MAT, S the base sketch's (both the identity when
    /// missing), n their normals (row 2) and o their origins (row 3):
    /// |nF · (P − oF)| < 1e-8.
    bool isBasePointOnSketchPlane();
    /// The base feature's isParallelTo(nF).
    bool isBaseFeatureParallelToSketchNormal();
    /// nS · nF > 0.999999.
    bool isBaseSketchCodirectional();
    /// |nS · nF| < 1e-10.
    bool isBaseSketchPerpendicular();
    /// isParallelDirection(nS, nF) (a normal without length is parallel to nothing).
    bool isBaseSketchParallel();
    /// Parallel, and |(oS − oF) · nF| < 1e-8.
    bool isBaseSketchCoplanar();
    /// The first "FEATPATTERN" of the collection holding this feature whose FPBASEFEAT names
    /// this feature's NAME (exact); a façade without node when none does.
    m3dFeatPatternC findPatternOfBaseFeature();
    /// Every pattern of the collection whose base feature is this one, in list order (only the
    /// first with firstOnly).
    std::vector<metaTreePtrT> findPatternsOfBaseFeature(bool firstOnly = false);

    // ---- alternate features (m3dFeatGenC_alternate.cpp) --------------------------------

    /// Puts copies of the features of the alternate history H in place of this feature F (N its
    /// NAME) in the list holding it: every feature of H gets the suffix "_ALT_" + N (with the
    /// references among H's features; the part's level-of-detail lists name the part's own
    /// features and are not touched by these renames), a pattern repeating F and every sketch of
    /// the list placed on a face of F are re-pointed to the last of them (such a FACE then holds
    /// exactly NAME, POINT3D and VEC3D), the copies are inserted before F, the level-of-detail
    /// lists of the part around the list exclude the copies wherever they excluded N, and F is
    /// deleted together with the planes and sketches only it used (a usage count over the list:
    /// a feature with a solid operation, or one that a remaining feature refers to, stays; only
    /// direct children of the list are deleted, matched by NAME, F by its own node). True when
    /// done. False, with nothing changed, when F has no HISTORY child, an empty one (nothing
    /// could stand in for F), or lies in no list. Afterwards this façade owns F's detached node.
    bool replaceByAlternateHistory();
    /// replaceByAlternateHistory when the feature is a drafted extrude (isDraftedFeature) with an
    /// alternate history.
    void expandIfDrafted();

    // ---- symmetric extents (m3dFeatGenC_symmetric.cpp) ----------------------------------

    /// Rewrites a body feature of direction mode 2 lying directly in an "ITEMS" list into
    /// one-sided features giving the same solid. A symmetric extrude with a draft angle other
    /// than 0 (a NaN counts) is split: a copy S_CPY of its sketch S after S, a copy F_CPY of the
    /// feature after it built on S_CPY, the feature in mode 0 and the copy in mode 1, and a copy
    /// P_CPY after a pattern P repeating the feature, repeating the copy. Otherwise (an extrude
    /// without draft, a revolve) the sketch moves to one end of the extent onto a new absolute
    /// plane "<sketch>_CPY" inserted before it: an extrude's sketch by −extent along its normal,
    /// extent doubled, mode 0; a revolve's sketch turned by +extent about its centre line, extent
    /// doubled, mode 1. A sketch that another feature of the list also uses is not moved: the
    /// feature gets a copy "<sketch>_CPY" of it (inserted after it) and the copy moves. False,
    /// with nothing changed, for any other mode or feature, a sketch that is not found, and a
    /// revolve whose sketch has no centre line or one of no length.
    bool expandSymmetricExtent();

    // ---- mirror features (m3dFeatGenC_mirror.cpp) ---------------------------------------

    /// Replaces a mirror feature (MIRRORPLANENAME, FPBASEFEATS) by mirrored copies of its base
    /// features, appended to the list holding it with the suffix T = "_MIOP" + the list's child
    /// count: for each base feature, in order, a copy of the plane its sketch lies on (an
    /// absolute plane, kept right-handed), a copy of the sketch on it and a copy of the feature
    /// on that sketch, each reflected across the mirror plane; a sketch (and its plane) shared by
    /// several base features is copied once; a sketch placed on a face gets a new absolute plane
    /// "<sketch copy>_PLANE" at its mirrored placement instead. A mirrored revolve turns the other
    /// way (direction mode 0 and 1 swap), since a reflection reverses the sense of rotation. The
    /// mirror is deleted. False, with nothing changed, when there is no list, no "PLANE" of the
    /// name, a plane normal shorter than 1e-12, or a base feature, its USED, the sketch it names
    /// or the plane that sketch lies on is not found. Afterwards this façade owns the mirror's
    /// detached node.
    bool expandMirror();

protected:
    /// The common part of rename: renameReferences over the existing HISTORY child (never made);
    /// 0 without one.
    int32_t renameHistoryReferences(const mzComStringC& oldName, const mzComStringC& newName);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The calling thread's prototype of the class registered in family "m3dFeatGenC" for the tag, held
/// by the lease for one use (lease.as<m3dFeatGenC>()); an empty lease when none is.
metaObjectPrototypeLeaseC featurePrototypeOfTag(const mzComStringC& tag);
/// The same for the tag of the node; an empty lease for node 0 and a node without tag.
metaObjectPrototypeLeaseC featureFacadeOfNode(metaTreePtrT node);

/// The draft test of the alternate features: an "EXTDFTANGLE" child exists (none is made) and
/// its number's magnitude is not below 1e-12 (a NaN counts as drafted).
bool isDraftedFeature(m3dFeatGenC& feature);

/// VALUE of the object as a number; 0.0 when missing or not a number (VALUE is then appended).
double readValueKey(metaObjectC& object);
void writeValueKey(metaObjectC& object, double value);
/// Writes NAME (appended when missing) of any meta object as a string, for the objects that are no
/// 3D façade; nothing for an empty façade. setObjectNameC takes the name in 8-bit text.
void setObjectName(metaObjectC& object, const mzComStringC& name);
void setObjectNameC(metaObjectC& object, const char* name);
