// m3dBoundingBoxC, the bounding box of a document ("BBOX3D").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A bounding box. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class m3dBoundingBoxC : public m3dGeomOpBaseC {
public:
    m3dBoundingBoxC() = default;
    ~m3dBoundingBoxC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dBoundingBoxC> = "BBOX3D";
