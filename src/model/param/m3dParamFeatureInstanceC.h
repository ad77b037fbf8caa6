// m3dParamFeatureInstanceC, the use of a feature definition in a parametric document ("PFEATI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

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

    /// The NAME / TYPE of its feature (getFeature); "" when it has none (a feature past the
    /// end of PFEATS included).
    mzComStringC getFeatureName();
    mzComStringC getFeatureType();
    /// Views (not owning) of the document's model instances whose findFeatureInstanceByName of
    /// this instance's feature NAME finds this very instance, in collection order.
    pageMemC<m3dParamModelInstanceC> getModelInstances();

    /// Points its location, then its feature vector at scaled (transformed) ones
    /// (scaleLocation, scaleInstanceFeatureVector), then gives its annotation instances
    /// scaled copies (scaleAnnotationInstances); what it named before is never changed. 1; a
    /// refused argument answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamFeatureInstanceC> = "PFEATI";
