// m3dAnnotationCustomDimRefPointListC, the reference points of a custom dimension
// ("ANNOCUSTDIMREFPOINTS").
#pragma once

#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// The reference points; its container part and its geometry part view one node. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none, as the registry makes
/// its prototypes.
class m3dAnnotationCustomDimRefPointListC
    : public metaObjKeyContainerTemplateC<m3dAnnotationCustomDimRefPointC>,
      public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimRefPointListC() = default;
    ~m3dAnnotationCustomDimRefPointListC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimRefPointListC> =
    "ANNOCUSTDIMREFPOINTS";
