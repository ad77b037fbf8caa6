// m3dAnnotationCosSketchC, the cosmetic sketch annotation ("ANNOTATIONCOSSKETCH").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// A cosmetic sketch annotation. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCosSketchC : public m3dAnnotationC {
public:
    m3dAnnotationCosSketchC() = default;
    ~m3dAnnotationCosSketchC() override = default;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCosSketchC> =
    "ANNOTATIONCOSSKETCH";
