// m3dParamFeatureVectorDescC, the description of a feature vector in a parametric document
// ("PFEATVECDESC").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The description of a feature vector. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dParamFeatureVectorDescC : public m3dParamEntityC {
public:
    m3dParamFeatureVectorDescC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureVectorDescC() override = default;

    /// "PFEATVECDESC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureVectorDescC> = "PFEATVECDESC";
