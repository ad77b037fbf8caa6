// m3dAnnotationSetC, an ordered set of annotations of one kind.
#pragma once

#include "model/m3d/m3dAnnotationC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

/// An annotation set; its list part and its geometry part view one node. Default-constructed its
/// list part's child cache is empty. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dAnnotationSetC : public metaObjListObjectCommonBaseTemplateC<m3dAnnotationC>,
                          public m3dGeomOpBaseC {
public:
    m3dAnnotationSetC() = default;
    ~m3dAnnotationSetC() override = default;
};
