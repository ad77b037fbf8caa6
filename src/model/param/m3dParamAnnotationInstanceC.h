// m3dParamAnnotationInstanceC, the use of an annotation definition in a parametric document
// ("PANNOI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The use of an annotation definition. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dParamAnnotationInstanceC : public m3dParamEntityC {
public:
    m3dParamAnnotationInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamAnnotationInstanceC() override = default;

    /// "PANNOI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAnnotationInstanceC> = "PANNOI";
