// mBasePoint2dC, the point shape ("SPOINT"): one "POINT" child.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A point shape. Its length is 0, its box the point itself, its polyline the one point; start
/// and end, reversal and new end points keep the family defaults (0: a point has no ends). Owns
/// bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class mBasePoint2dC : public mBaseShape2dC {
public:
    mBasePoint2dC() = default;
    /// Views (owns 0) or owns the node.
    mBasePoint2dC(metaTreePtrT node, int32_t owns) : mBaseShape2dC(node, owns) {}
    ~mBasePoint2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("SPOINT"); }

    /// 0.0.
    double getLength() override;
    /// min = max = the point; 1.
    int32_t getBoundingBox(vec2d* min, vec2d* max) override;
    /// Moves the numbers of the node's first child, whatever its keyword (nothing without a
    /// child); 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// The point alone; 1.
    int32_t appendPoints(mPointList2dT& points, double step) override;
    /// Every number of the "POINT" child times the factor; 1.
    int32_t scale(double factor) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<mBasePoint2dC> = "SPOINT";
