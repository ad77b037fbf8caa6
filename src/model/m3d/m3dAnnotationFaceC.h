// m3dAnnotationFaceC, the annotation of a face ("ANNOTATIONFACE").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// An annotation of a face. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAnnotationFaceC : public m3dAnnotationC {
public:
    m3dAnnotationFaceC() = default;
    ~m3dAnnotationFaceC() override = default;

    /// "ANNOTATIONFACE", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationFaceC> = "ANNOTATIONFACE";
