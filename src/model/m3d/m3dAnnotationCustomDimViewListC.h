// m3dAnnotationCustomDimViewListC, the views of a custom dimension ("ANNOCUSTDIMVIEWLIST").
#pragma once

#include "model/m3d/m3dAnnotationCustomDimViewC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// The views; its container part and its geometry part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dAnnotationCustomDimViewListC
    : public metaObjKeyContainerTemplateC<m3dAnnotationCustomDimViewC>,
      public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimViewListC() = default;
    ~m3dAnnotationCustomDimViewListC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimViewListC> =
    "ANNOCUSTDIMVIEWLIST";
