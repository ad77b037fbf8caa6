// m3dFeatPatternC, the feature pattern ("FEATPATTERN"), registered for its tag among the features
// and the geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The feature pattern. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dFeatPatternC : public m3dFeatGenC {
public:
    m3dFeatPatternC() = default;
    ~m3dFeatPatternC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternC> = "FEATPATTERN";
