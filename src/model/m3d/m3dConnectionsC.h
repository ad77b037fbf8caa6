// m3dConnectionsC, the connection points of a document ("CONNECT"), a keyed list of CONNPOINT
// children.
#pragma once

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// The connection points; its container part and its geometry part view one node. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none, as the registry makes
/// its prototypes.
class m3dConnectionsC : public metaObjKeyContainerTemplateC<m3dConnPointC>, public m3dGeomOpBaseC {
public:
    m3dConnectionsC() = default;
    ~m3dConnectionsC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dConnectionsC> = "CONNECT";
