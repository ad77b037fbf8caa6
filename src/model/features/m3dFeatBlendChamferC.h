// m3dFeatBlendChamferC, the chamfer of a blend ("BLENDCHAMFER"): its two offsets.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A blend's chamfer: BLENDCHAMFEROFF1 and BLENDCHAMFEROFF2, its two offsets. No class is
/// registered for its tag; the blend scales it itself. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dFeatBlendChamferC : public m3dGeomOpBaseC {
public:
    m3dFeatBlendChamferC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBlendChamferC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatBlendChamferC() override = default;

    /// "BLENDCHAMFER", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("BLENDCHAMFER", -1); }

    /// The offsets (appended when missing; then 0.0 with ok 0).
    double getOffset1(int32_t* ok = nullptr);
    double getOffset2(int32_t* ok = nullptr);
    void setOffset1(double offset);
    void setOffset2(double offset);

    /// Both offsets times the factor; 1. A refused factor (see geomOpArgumentsC) changes nothing
    /// and answers 0.
    int32_t scale(double factor) override;
    /// Offsets are lengths, not places: nothing changes; 1, or 0 for a matrix with an element
    /// that is not finite.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};
