// m3dAnnotationSetCustomDimC, the set of custom dimensions ("ANNOTATIONSETCUSTOMDIM").
#pragma once

#include "model/m3d/m3dAnnotationSetC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A set of custom dimensions. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none, as the registry makes its prototypes.
class m3dAnnotationSetCustomDimC : public m3dAnnotationSetC {
public:
    m3dAnnotationSetCustomDimC() = default;
    ~m3dAnnotationSetCustomDimC() override = default;

    /// "ANNOTATIONSETCUSTOMDIM", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationSetCustomDimC> =
    "ANNOTATIONSETCUSTOMDIM";
