// m3dFeatBlendC, the blend feature, a round or a chamfer ("BLEND"), registered for its tag among
// the features and the geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The blend feature, a round or a chamfer. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dFeatBlendC : public m3dFeatGenC {
public:
    m3dFeatBlendC() = default;
    ~m3dFeatBlendC() override = default;

    /// "BLEND", the tag of its nodes.
    static mzComStringC keyword();
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatBlendC> = "BLEND";
