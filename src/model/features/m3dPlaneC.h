// m3dPlaneC, the datum plane ("PLANE"), registered for its tag among the features and the
// geometry operations.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The datum plane. Owns bit and copy rule as metaObjectC; default-constructed it views no node and
/// owns none, as the registry makes its prototypes.
class m3dPlaneC : public m3dFeatGenC {
public:
    m3dPlaneC() = default;
    ~m3dPlaneC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPlaneC> = "PLANE";
