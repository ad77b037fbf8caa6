// m3dMatesC, the mates of an assembly ("MATES"), a list of mate children.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"
#include "model/m3d/m3dMateC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// The mates; its list part and its geometry part view one node. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dMatesC : public metaObjListObjectCommonBaseTemplateC<m3dMateC>, public m3dGeomOpBaseC {
public:
    m3dMatesC() = default;
    ~m3dMatesC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMatesC> = "MATES";
