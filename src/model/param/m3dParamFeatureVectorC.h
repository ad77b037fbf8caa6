// m3dParamFeatureVectorC, the typed value lists of a feature or annotation instance in a parametric
// document ("PFEATVEC").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// The typed value lists of a feature or annotation instance. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class m3dParamFeatureVectorC : public m3dParamEntityC {
public:
    m3dParamFeatureVectorC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamFeatureVectorC() override = default;

    /// "PFEATVEC", the tag of its nodes.
    static mzComStringC keyword();

    /// Not built yet: scaling a feature vector logs that and answers 0, changing nothing. Its
    /// transform is the entity base's (nothing to transform: 1).
    int32_t scale(double factor) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureVectorC> = "PFEATVEC";
