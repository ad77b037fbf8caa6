// mBaseCircle2dC, the circle ("CIRCLE"): a centre POINT and a radius RAD.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A full circle: "POINT" the centre (read through getPoint), "RAD" the radius (0 when it holds
/// no number); both are appended empty when missing. Start and end are the family default (the
/// first and last sampled point, both at angle 0); reversal and new end points change nothing
/// (0). A negative RAD is kept as it is: its box has min above max and its length is negative.
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as
/// the registry makes its prototypes.
class mBaseCircle2dC : public mBaseShape2dC {
public:
    mBaseCircle2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseCircle2dC(metaTreePtrT node, int32_t owns) : mBaseShape2dC(node, owns) {}
    /// A new free "CIRCLE" node, owned when owns is set.
    explicit mBaseCircle2dC(int32_t owns);
    ~mBaseCircle2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("CIRCLE"); }

    /// RAD × 2 × π.
    double getLength() override;
    /// centre ± (RAD, RAD); 1.
    int32_t getBoundingBox(vec2d* min, vec2d* max) override;
    /// The centre times the matrix; RAD is kept (the matrices used are rigid); 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// The closed polyline from angle 0, by repeated addition of the step (see samplingStep)
    /// while below 2π − step, then the point at 2π; 73 points for step 0.
    int32_t appendPoints(mPointList2dT& points, double step) override;
    /// Every number of the centre times the factor, then RAD times the factor; 1.
    int32_t scale(double factor) override;

    /// RAD.
    double getRadius();
    /// RAD (appended empty when missing); 0.0 with found 0 when it holds no number, else found 1.
    /// found may be null.
    double getRadius(int32_t* found);
    /// Writes the radius into RAD (appended when missing).
    void setRadius(double radius);
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseCircle2dC> = "CIRCLE";
