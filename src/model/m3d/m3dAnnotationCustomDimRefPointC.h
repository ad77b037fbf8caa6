// m3dAnnotationCustomDimRefPointC, a reference point of a custom dimension ("ANNOCUSTDIMREFPOINT").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A reference point of a custom dimension: its "POINT3D" child, read and written as mObjPoint3dC
/// (getPoint3dFacade of model/m2d/mValueHelpers.h). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimRefPointC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimRefPointC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCustomDimRefPointC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationCustomDimRefPointC() override = default;

    /// "ANNOCUSTDIMREFPOINT", the tag of its nodes.
    static mzComStringC keyword();

    /// Slot 0: every number of "POINT3D" (appended when missing) multiplied by the factor; 1.
    int32_t scale(double factor) override;
    /// Slot 1: "POINT3D" (appended when missing) mapped as a point; 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimRefPointC> =
    "ANNOCUSTDIMREFPOINT";
