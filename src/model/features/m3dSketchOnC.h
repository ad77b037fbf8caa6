// m3dSketchOnC, the placement reference of a sketch ("SKETCHON").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A sketch placement reference. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dSketchOnC : public m3dGeomOpBaseC {
public:
    m3dSketchOnC() = default;
    ~m3dSketchOnC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dSketchOnC> = "SKETCHON";
