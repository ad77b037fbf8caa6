// m3dFeatCutC, the body feature that removes material ("CUT"), registered for its tag among the
// features and the geometry operations.
#pragma once

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The body feature that removes material. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dFeatCutC : public m3dFeatBodyC {
public:
    m3dFeatCutC() = default;
    ~m3dFeatCutC() override = default;

    /// 4: 1 (it removes material).
    int32_t getSolidOperation() override { return 1; }
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatCutC> = "CUT";
