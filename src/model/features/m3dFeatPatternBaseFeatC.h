// m3dFeatPatternBaseFeatC, the reference to the feature a pattern repeats ("FPBASEFEAT").
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A pattern's base feature reference. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dFeatPatternBaseFeatC : public m3dGeomOpBaseC {
public:
    m3dFeatPatternBaseFeatC() = default;
    ~m3dFeatPatternBaseFeatC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternBaseFeatC> = "FPBASEFEAT";
