// m3dBlendRefSurfaceC, a face referenced by a blend ("BLENDSURREF"): a point on it and a direction
// there.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A blend's reference face: POINT3D, a point on the face, and VEC3D, a direction there. Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class m3dBlendRefSurfaceC : public m3dGeomOpBaseC {
public:
    m3dBlendRefSurfaceC() = default;
    /// Views (owns 0) or owns the node.
    m3dBlendRefSurfaceC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dBlendRefSurfaceC() override = default;

    /// "BLENDSURREF", the tag of its nodes.
    static mzComStringC keyword();

    /// Every number of POINT3D (appended when missing) times the factor, whatever their count;
    /// the direction stays. 1. A refused factor (see geomOpArgumentsC) changes nothing and
    /// answers 0.
    int32_t scale(double factor) override;
    /// POINT3D mapped as a point (translation included) and VEC3D as a direction (linear part
    /// only, not normalised), each read as (0, 0, 0) unless it holds exactly 3 numbers and
    /// written back as 3 (both appended when missing). 1; a refused matrix changes nothing and
    /// answers 0.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dBlendRefSurfaceC> = "BLENDSURREF";
