// m3dAnnotationPointC, the annotation of a point ("ANNOTATIONPOINT").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// An annotation of a point. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAnnotationPointC : public m3dAnnotationC {
public:
    m3dAnnotationPointC() = default;
    ~m3dAnnotationPointC() override = default;

    /// "ANNOTATIONPOINT", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationPointC> = "ANNOTATIONPOINT";
