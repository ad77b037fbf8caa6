// m3dAnnotationSetEdgeC, the set of edge annotations ("ANNOTATIONSETEDGE").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of edge annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetEdgeC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetEdgeC() = default;
    ~m3dAnnotationSetEdgeC() override = default;

    /// "ANNOTATIONSETEDGE", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetEdgeC> = "ANNOTATIONSETEDGE";
