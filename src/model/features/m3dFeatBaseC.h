// m3dFeatBaseC, the body feature that adds material ("BASE"), registered for its tag among the
// features and the geometry operations.
#pragma once

#include "model/features/m3dFeatBodyC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The body feature that adds material. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dFeatBaseC : public m3dFeatBodyC {
public:
    m3dFeatBaseC() = default;
    ~m3dFeatBaseC() override = default;

    /// 4: 0 (it adds material).
    int32_t getSolidOperation() override { return 0; }
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatBaseC> = "BASE";
