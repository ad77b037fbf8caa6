// m3dFeatSweepC, the sweep feature ("SWEEP"), registered for its tag among the features and the
// geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The sweep feature. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dFeatSweepC : public m3dFeatGenC {
public:
    m3dFeatSweepC() = default;
    ~m3dFeatSweepC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatSweepC> = "SWEEP";
