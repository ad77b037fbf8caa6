// m3dFeatPatternSketchC, the sketch of a feature pattern ("FPSKETCH").
#pragma once

#include "model/features/m3dSketchBaseC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A pattern sketch. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dFeatPatternSketchC : public m3dSketchBaseC {
public:
    m3dFeatPatternSketchC() = default;
    ~m3dFeatPatternSketchC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternSketchC> = "FPSKETCH";
