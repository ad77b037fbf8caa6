// m3dFeatDrillingC, the drilling feature ("DRILLING"), a hole of a part, registered for its tag
// among the features and the geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A drilling feature. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dFeatDrillingC : public m3dFeatGenC {
public:
    m3dFeatDrillingC() = default;
    ~m3dFeatDrillingC() override = default;

    /// 4: 1 (it removes material).
    int32_t getSolidOperation() override { return 1; }
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatDrillingC> = "DRILLING";
