// m3dAnnotationSetsC, the annotation sets of a part or feature ("ANNOTATIONSETS"), a list of set
// children.
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// The annotation sets; its list part and its geometry part view one node. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dAnnotationSetsC : public metaObjListObjectCommonBaseTemplateC<m3dAnnotationSetC>,
                           public m3dGeomOpBaseC {
public:
    m3dAnnotationSetsC() = default;
    ~m3dAnnotationSetsC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetsC> = "ANNOTATIONSETS";
