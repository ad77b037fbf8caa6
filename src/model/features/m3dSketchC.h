// m3dSketchC, the sketch feature ("SKETCH"): a sketch part and a feature part over one node; both
// its registrations hand out the feature part.
#pragma once

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dSketchBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A sketch feature. It holds two m3dGeomOpBaseC parts, one in its sketch part and one in its
/// feature part; the registry's prototypes are reached through the feature part. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none, as the registry makes
/// its prototypes.
class m3dSketchC : public m3dSketchBaseC, public m3dFeatGenC {
public:
    m3dSketchC() = default;
    ~m3dSketchC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dSketchC> = "SKETCH";
