// m3dParamAnnotationInstanceC, the use of an annotation definition in a parametric document
// ("PANNOI").
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "model/rc/mRCClassInstanceC.h"

#include "model/meta/pageMemC.h"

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

    /// "PANNOREF", its annotation.
    PARAM_DECLARE_SINGLE_REFERENCE(Annotation);
    using m3dParamEntityC::getAnnotation;

    /// The runtime class instance of its annotation (m3dParamAnnotationC::
    /// buildRuntimeClassInstance of getAnnotation()); the instance owns its free node.
    mRCClassInstanceC buildRuntimeClassInstance();

    /// Views (not owning) of the feature instances / model instances whose "PANNOIREFS" name
    /// this instance, in collection order, an owner once per element naming it.
    pageMemC<m3dParamFeatureInstanceC> getReferencingFeatureInstances();
    pageMemC<m3dParamModelInstanceC> getReferencingModelInstances();

    /// The TYPE of its annotation, writing metaValueValid (0 with 0 when it names none).
    int32_t getAnnotationType();

    /// Points its location, then its feature vector at scaled (transformed) ones
    /// (scaleLocation, scaleInstanceFeatureVector); what it named before is never changed. 1; a
    /// refused argument answers 0.
    int32_t scale(double factor) override;
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dParamAnnotationInstanceC> = "PANNOI";
