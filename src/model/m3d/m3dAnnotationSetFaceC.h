// m3dAnnotationSetFaceC, the set of face annotations ("ANNOTATIONSETFACE").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of face annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetFaceC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetFaceC() = default;
    ~m3dAnnotationSetFaceC() override = default;

    /// "ANNOTATIONSETFACE", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetFaceC> = "ANNOTATIONSETFACE";
