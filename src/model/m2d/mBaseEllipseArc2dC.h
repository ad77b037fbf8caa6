// mBaseEllipseArc2dC, the ellipse arc ("ELLIPSEARC"): an ellipse run from one parameter to
// another.
#pragma once

#include "model/m2d/mBaseEllipseCore2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An arc of an ellipse: the children of mBaseEllipseCore2dC and "ANGLE1", "ANGLE2", the
/// parameters (degrees, not polar angles) of its start and end point. The arc runs with
/// increasing parameter from ANGLE1 to ANGLE2, through parameter 0 when ANGLE1 > ANGLE2. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class mBaseEllipseArc2dC : public mBaseEllipseCore2dC {
public:
    mBaseEllipseArc2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseEllipseArc2dC(metaTreePtrT node, int32_t owns) : mBaseEllipseCore2dC(node, owns) {}
    ~mBaseEllipseArc2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("ELLIPSEARC"); }

    /// A rigid placement, as the ellipse's; the new ANGLE1 and ANGLE2 are the parameters of the
    /// moved start and end point, in [0, 360]. Under a mirror (negative determinant) the two are
    /// exchanged, so the stored arc stays the moved one and not its complement; with a zero radius
    /// they are kept (no parameter can be read back). RAD1 and RAD2 are kept; 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// P(ANGLE1), the points at ANGLE1 + k·step while below ANGLE2 − step (step by repeated
    /// addition, see samplingStep), then P(ANGLE2); 2 points when the arc is shorter than a step.
    int32_t appendPoints(mPointList2dT& points, double step) override;

    /// ANGLE1 and ANGLE2 in degrees.
    double getStartAngle();
    double getEndAngle();
    void setStartAngle(double degrees);
    void setEndAngle(double degrees);
    /// P(ANGLE1) and P(ANGLE2).
    void getEndPoints(vec2d* start, vec2d* end);
    /// ANGLE2 − ANGLE1 in degrees, with 360 added to ANGLE2 until it is not below ANGLE1.
    double getSweepAngle();
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseEllipseArc2dC> = "ELLIPSEARC";
