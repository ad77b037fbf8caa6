// m3dFeatBlendRoundC, the round of a blend ("BLENDROUND"): its radius.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A blend's round: BLENDROUNDRAD, its radius. No class is registered for its tag; the blend
/// scales it itself. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none.
class m3dFeatBlendRoundC : public m3dGeomOpBaseC {
public:
    m3dFeatBlendRoundC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendRoundC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatBlendRoundC() override = default;

    /// "BLENDROUND", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("BLENDROUND", -1); }

    /// The radius (appended when missing; then 0.0 with ok 0).
    double getRadius(int32_t* ok = nullptr);
    void setRadius(double radius);

    /// The radius times the factor; 1. A refused factor (see geomOpArgumentsC) changes nothing
    /// and answers 0.
    int32_t scale(double factor) override;
    /// A radius is a length, not a place: nothing changes; 1, or 0 for a matrix with an element
    /// that is not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};
