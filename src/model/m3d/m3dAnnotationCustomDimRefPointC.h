// m3dAnnotationCustomDimRefPointC, a reference point of a custom dimension ("ANNOCUSTDIMREFPOINT").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A reference point of a custom dimension. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimRefPointC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimRefPointC() = default;
    ~m3dAnnotationCustomDimRefPointC() override = default;

    /// "ANNOCUSTDIMREFPOINT", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimRefPointC> =
    "ANNOCUSTDIMREFPOINT";
