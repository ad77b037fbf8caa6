// m3dFeatPatternBaseFeatC, the reference to the feature a pattern repeats ("FPBASEFEAT"): the base
// feature's NAME and its reference point POINT3D in model coordinates.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include <cstdint>

/// A pattern's base feature reference. NAME is read and written as every NAME
/// (m3dGeomOpBaseC::getName, setName). Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dFeatPatternBaseFeatC : public m3dGeomOpBaseC {
public:
    m3dFeatPatternBaseFeatC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatPatternBaseFeatC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dFeatPatternBaseFeatC() override = default;

    /// POINT3D (appended when missing), not owning; it reads (0, 0, 0) unless it holds exactly
    /// three numbers. An empty view for an empty façade.
    mObjPoint3dC getPoint();

    /// POINT3D times the factor, written back as three numbers; 1, or 0 with nothing changed
    /// for a refused factor.
    int32_t scale(double factor) override;
    /// POINT3D mapped as a point, (x, y, z, 1) times the matrix, written back as three numbers;
    /// 1, or 0 with nothing changed for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternBaseFeatC> = "FPBASEFEAT";
