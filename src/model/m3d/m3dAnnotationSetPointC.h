// m3dAnnotationSetPointC, the set of point annotations ("ANNOTATIONSETPOINT").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of point annotations. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetPointC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetPointC() = default;
    ~m3dAnnotationSetPointC() override = default;

    /// "ANNOTATIONSETPOINT", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetPointC> = "ANNOTATIONSETPOINT";
