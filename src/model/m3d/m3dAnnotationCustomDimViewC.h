// m3dAnnotationCustomDimViewC, a view of a custom dimension ("ANNOCUSTDIMVIEW").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A view of a custom dimension. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimViewC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimViewC() = default;
    ~m3dAnnotationCustomDimViewC() override = default;

    /// "ANNOCUSTDIMVIEW", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimViewC> =
    "ANNOCUSTDIMVIEW";
