// m3dFeatDrillingC, the drilling feature ("DRILLING"), a hole of a part: its diameter and depth
// from a start point along a direction, the optional counterbores and countersinks at both ends,
// tip and taper, the frame of the hole, its reversal and its feature operations. Registered for its
// tag among the features and the geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// The point children of a drilling, each a list of three numbers read as metaObjPoint3dC
// ((0, 0, 0) unless it holds exactly three). Views; owns bit and copy rule as metaObjectC.

/// "DIRECTION": the direction of drilling, from the start point into the material.
class mDrillingDirectionC : public metaObjPoint3dC {
public:
    mDrillingDirectionC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("DIRECTION"); }
};

/// "ORIENTATION": the x axis of the drilling's frame.
class mDrillingOrientationC : public metaObjPoint3dC {
public:
    mDrillingOrientationC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ORIENTATION"); }
};

/// "STARTPOINT": where the hole starts.
class mDrillingStartPointC : public metaObjPoint3dC {
public:
    mDrillingStartPointC(metaTreePtrT node, int32_t owns) : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("STARTPOINT"); }
};

/// A drilling feature. Lengths are in the document's length unit, angles are full angles in
/// degrees. Every reader appends its child empty when it is missing (a number then reads 0, a
/// point (0, 0, 0)), and so does every writer; the presence tests create nothing. A missing
/// counterbore or countersink value means the hole has none, and scale and transform leave it
/// missing. On an empty façade readers answer 0 or (0, 0, 0) and nothing is written. Owns bit and
/// copy rule as metaObjectC (a copy of an owning drilling owns a copy of the tree);
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dFeatDrillingC : public m3dFeatGenC {
public:
    m3dFeatDrillingC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatDrillingC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    /// A drilling over a new free node tagged "DRILLING" (under no parent), owning it when owns
    /// is set; otherwise the caller hands the node on (attaches or releases it).
    explicit m3dFeatDrillingC(int32_t owns);
    /// A node handle alone names no drilling to make: the owns bit must be given.
    explicit m3dFeatDrillingC(metaTreePtrT node) = delete;
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatDrillingC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatGenC(other, ownsOverride) {}
    ~m3dFeatDrillingC() override = default;

    /// The same as m3dFeatDrillingC(owns), for callers that want a value.
    static m3dFeatDrillingC newFreeDrilling(int32_t owns);
    /// "DRILLING", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    // ---- the values (m3dFeatDrillingC.cpp) ------------------------------------------------

    double getDepth();
    void setDepth(double depth);
    double getDiameter();
    void setDiameter(double diameter);
    /// The counterbore and countersink at the start of the hole.
    double getCounterboreDepth();
    void setCounterboreDepth(double depth);
    bool hasCounterboreDepth() const;
    double getCounterboreDiameter();
    void setCounterboreDiameter(double diameter);
    bool hasCounterboreDiameter() const;
    double getCountersinkDepth();
    void setCountersinkDepth(double depth);
    bool hasCountersinkDepth() const;
    double getCountersinkAngle();
    void setCountersinkAngle(double angle);
    /// The counterbore and countersink at the end of the hole.
    double getEndCounterboreDepth();
    void setEndCounterboreDepth(double depth);
    bool hasEndCounterboreDepth() const;
    double getEndCounterboreDiameter();
    void setEndCounterboreDiameter(double diameter);
    bool hasEndCounterboreDiameter() const;
    double getEndCountersinkDepth();
    void setEndCountersinkDepth(double depth);
    bool hasEndCountersinkDepth() const;
    double getEndCountersinkAngle();
    void setEndCountersinkAngle(double angle);
    /// "INVERTED", 0 or 1: the reversal turns it to the other.
    int32_t isInverted();
    void setInverted(int32_t inverted);
    /// "SINKANGLE", the tip angle; "CONIC", 1 for a tapered hole; "CONEANGLE", its cone angle.
    double getSinkAngle();
    void setSinkAngle(double angle);
    int32_t getConic();
    void setConic(int32_t conic);
    double getConeAngle();
    void setConeAngle(double angle);

    /// The point children as their point classes (views, not owning).
    mDrillingStartPointC getStartPointFacade();
    mDrillingDirectionC getDirectionFacade();
    mDrillingOrientationC getOrientationFacade();
    /// Their values; a setter makes the child hold exactly the three coordinates.
    vectorC3d<double> getStartPoint();
    void setStartPoint(const vectorC3d<double>& point);
    vectorC3d<double> getDirection();
    void setDirection(const vectorC3d<double>& direction);
    vectorC3d<double> getOrientation();
    void setOrientation(const vectorC3d<double>& orientation);

    // ---- whether NX can drill it as one hole (m3dFeatDrillingC_trueDrilling.cpp) ---------

    /// A value counts as present above this.
    static constexpr double kPresentValue = 1e-6;
    /// Whether the drilling can be one NX hole: of the code 1 countersink + 2 end countersink +
    /// 4 counterbore + 8 end counterbore + 16 thread annotations + 32 × CONIC, at most 32 and
    /// not counterbores at both ends. A tapered hole carries nothing else; CONIC 2 or more
    /// never passes.
    bool isTrueDrilling();

    // ---- the hole as a whole (m3dFeatDrillingC_geometry.cpp) ------------------------------

    /// The frame of the hole, row by row: o = ORIENTATION, y = DIRECTION × o, o × y, STARTPOINT;
    /// the last column (0, 0, 0, 1). Nothing is normalised: for a unit o perpendicular to a unit
    /// DIRECTION, row 2 is DIRECTION.
    matrixC4x4<double> getPlacementMatrix();
    /// Turns the hole around so that it starts where it ended: STARTPOINT moves by DEPTH along
    /// DIRECTION, DIRECTION and ORIENTATION are negated, INVERTED toggles, and the start and end
    /// counterbore and countersink values change places (all eight exist afterwards, a missing
    /// one having read 0). Applied twice it gives back every value (the start point up to
    /// rounding).
    void reverse();

    /// 1 (scale): the annotation sets and the alternate history (the feature's common part), then
    /// DEPTH, DIAMETER and STARTPOINT multiplied by the factor, and the counterbore and countersink
    /// lengths that exist; angles and directions stay. 1; 0 with nothing changed for a refused
    /// factor.
    int32_t scale(double factor) override;
    /// 2 (transform): the common part, STARTPOINT mapped as a point, DIRECTION and ORIENTATION
    /// mapped by the upper 3x3 block plus the first three entries of the last column and
    /// normalised (one whose image has no length, such as a missing one, keeps its stored value);
    /// then DEPTH, DIAMETER, STARTPOINT and the existing counterbore and countersink lengths
    /// multiplied by the matrix's element (3, 3), which is 1 for the model's placements. 1; 0 with
    /// nothing changed for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// 3: the axes of the features of the existing alternate history, appended to the list; the
    /// list's count afterwards. A drilling without alternate history appends nothing and gets
    /// none (a history made by a query would look like alternate features that build nothing).
    int32_t collectAxes(pageMemC<featureAxisS>& axes) override;
    /// 5: the alternate features put in the drilling's place (replaceByAlternateHistory); 1 when
    /// they were, 0 when it has none (or an empty HISTORY) and nothing changed.
    int32_t applyAlternateHistory() override { return replaceByAlternateHistory() ? 1 : 0; }
    /// 4: 1 (it removes material); "SOLIDOP" is not read.
    int32_t getSolidOperation() override { return 1; }
    /// 8: whether DIRECTION is parallel or antiparallel to the direction (isParallelDirection:
    /// a direction without length is parallel to nothing, and so is a missing one, which is not
    /// appended).
    bool isParallelTo(const vectorC3d<double>& direction) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatDrillingC> = "DRILLING";
