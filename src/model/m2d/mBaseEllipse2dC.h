// mBaseEllipse2dC, the full ellipse ("ELLIPSE").
#pragma once

#include "model/m2d/mBaseEllipseCore2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A full ellipse (children as mBaseEllipseCore2dC). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class mBaseEllipse2dC : public mBaseEllipseCore2dC {
public:
    mBaseEllipse2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseEllipse2dC(metaTreePtrT node, int32_t owns) : mBaseEllipseCore2dC(node, owns) {}
    ~mBaseEllipse2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("ELLIPSE"); }

    /// A rigid placement: the centre moves by the matrix and ANGLE becomes the direction of the
    /// moved axis, in [0, 360) (0 when RAD1 is 0); RAD1 and RAD2 are kept; 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// The closed polyline from parameter 0, by repeated addition of the step (see samplingStep)
    /// while below 2π − step, then the point at 2π; 73 points for step 0.
    int32_t appendPoints(mPointList2dT& points, double step) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseEllipse2dC> = "ELLIPSE";
