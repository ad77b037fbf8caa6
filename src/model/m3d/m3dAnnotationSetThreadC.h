// m3dAnnotationSetThreadC, the set of thread annotations ("ANNOTATIONSETTHREAD").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A set of thread annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetThreadC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetThreadC() = default;
    ~m3dAnnotationSetThreadC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetThreadC> =
    "ANNOTATIONSETTHREAD";
