// m3dAnnotationSetCosmeticDrawsC, the set of cosmetic sketches ("ANNOTATIONSETCOSDRAWS").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of cosmetic sketches. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetCosmeticDrawsC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetCosmeticDrawsC() = default;
    ~m3dAnnotationSetCosmeticDrawsC() override = default;

    /// "ANNOTATIONSETCOSDRAWS", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetCosmeticDrawsC> =
    "ANNOTATIONSETCOSDRAWS";
