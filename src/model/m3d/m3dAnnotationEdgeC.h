// m3dAnnotationEdgeC, the annotation of an edge ("ANNOTATIONEDGE").
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// An annotation of an edge. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dAnnotationEdgeC : public m3dAnnotationC {
public:
    m3dAnnotationEdgeC() = default;
    ~m3dAnnotationEdgeC() override = default;

    /// "ANNOTATIONEDGE", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationEdgeC> = "ANNOTATIONEDGE";
