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

    /// "PFEATUREREF", its feature.
    PARAM_DECLARE_SINGLE_REFERENCE(Feature);
    using m3dParamEntityC::getFeature;

    /// Not built yet: scaling and transforming a feature instance (copy on write of its
    /// location, feature vector and annotation instances) log that and answer 0, changing
    /// nothing.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureInstanceC> = "PFEATI";
