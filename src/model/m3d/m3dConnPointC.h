// m3dConnPointC, a connection point ("CONNPOINT").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A connection point. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dConnPointC : public m3dGeomOpBaseC {
public:
    m3dConnPointC() = default;
    ~m3dConnPointC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dConnPointC> = "CONNPOINT";
