// m3dParamFeatureInstanceC, the use of a feature definition in a parametric document ("PFEATI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The use of a feature definition. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dParamFeatureInstanceC : public m3dParamEntityC {
public:
    m3dParamFeatureInstanceC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureInstanceC() override = default;

    /// "PFEATI", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureInstanceC> = "PFEATI";
