// mBaseArc2dC, the arc ("ARC") through its start, a point between and its end, its first three
// POINT children; centre, radius, angles, orientation and length follow from the three points.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// A circular arc through three points: P0 ("POINT" 0) the start, P1 ("POINT" 1) a point on the
/// arc between start and end, which fixes the side and so the orientation, P2 ("POINT" 2) the
/// end. Reading or writing point i first appends empty POINT children until it exists, so an arc
/// read once has three. Nothing else is stored. Three collinear points (or two equal ones) have
/// no circle: the centre is then (0, 0) and radius and angles are taken about it. Angles are
/// degrees counter-clockwise from +x in [0, 360). The shape part and the point list view one node.
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as
/// the registry makes its prototypes.
class mBaseArc2dC : public mBaseShape2dC, public metaObjListPoint2dContainerC {
public:
    mBaseArc2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseArc2dC(metaTreePtrT node, int32_t owns)
        : mBaseShape2dC(node, owns), metaObjListPoint2dContainerC(node, owns) {}
    /// A new free "ARC" node, owned when owns is set.
    explicit mBaseArc2dC(int32_t owns);
    /// The copy rule, with an owns override (-1 keeps what the copy produced).
    mBaseArc2dC(const mBaseArc2dC& source, int32_t ownsOverride = -1)
        : metaObjectVirtualDataBaseC(source, ownsOverride), mBaseShape2dC(source, ownsOverride),
          metaObjListPoint2dContainerC(static_cast<const mBaseShape2dC&>(source), ownsOverride) {}
    mBaseArc2dC& operator=(const mBaseArc2dC& source);
    ~mBaseArc2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("ARC"); }

    /// radius × sweep / 180 × π.
    double getLength() override;
    /// The box of the points appendPoints gives with step 0 (of the polygon, not the exact
    /// arc); 1.
    int32_t getBoundingBox(vec2d* min, vec2d* max) override;
    /// P0, P1 and P2 times the matrix (a mirror turns the orientation with them); 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// The polyline from P0 to P2 along the arc in n equal angle steps no longer than the step
    /// (n + 1 points; see samplingStep). An arc whose start and end angle are equal (or not
    /// finite) gives its stored end points P0 and P2.
    int32_t appendPoints(mPointList2dT& points, double step) override;
    /// Every number of the node's first three children, whatever their keyword, times the
    /// factor; 1.
    int32_t scale(double factor) override;
    /// P0 and P2; 1.
    int32_t getStartEnd(vec2d* start, vec2d* end) override;
    /// Writes start into P0 and end into P2, keeps P1; 1.
    int32_t setStartEnd(const vec2d& start, const vec2d& end) override;
    /// Swaps P0 and P2, keeps P1 (so the orientation turns too); 1.
    int32_t reverse() override;

    /// The centre: the crossing of the perpendicular bisectors of P0P1 and P2P1; (0, 0) when
    /// they are parallel (|det| < 1e-16).
    void getCenter(vec2d* center);
    /// The distance from the centre to P0.
    double getRadius();
    /// The polar angle of P0 / of P2 about the centre.
    double getStartAngle();
    double getEndAngle();
    void getAngles(double* start, double* end);
    /// 1 when the arc runs clockwise from P0 through P1 to P2.
    int32_t isClockwise();
    /// The angle swept from start to end along the arc, in [0, 360); 0 for equal angles.
    double getSweepAngle();
    /// Start and end angle ordered along the arc (the end angle first when clockwise), the
    /// second raised by 360 until it is above the first.
    void getOrderedAngles(double* first, double* second);
    /// P2.
    vec2d getThirdPoint();

private:
    // The three points, read in order (appending missing POINT children).
    void readPoints(vec2d* p0, vec2d* p1, vec2d* p2);
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseArc2dC> = "ARC";
