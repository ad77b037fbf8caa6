// m3dParamFeatureInstanceC: its feature's NAME and TYPE, the model instances using it, its scale
// and transform by copy on write, and its registration as the
// class of "PFEATI" nodes (see m3dParamFeatureInstanceC.h).

#include "model/param/m3dParamFeatureInstanceC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Moves one use of a feature by pointing it at other locations and vectors, and finds the model
// instances that use it. Scale and transform check their argument, then handle the location, the
// feature vector and the annotation instances in that order. NAME and TYPE are read through the
// feature reference.
mzComStringC m3dParamFeatureInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureInstanceCInM3dParamEntityC, m3dParamFeatureInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

mzComStringC m3dParamFeatureInstanceC::getFeatureName() {
    return getFeature().getFeatureName();
}

mzComStringC m3dParamFeatureInstanceC::getFeatureType() {
    return getFeature().getFeatureType();
}

pageMemC<m3dParamModelInstanceC> m3dParamFeatureInstanceC::getModelInstances() {
    pageMemC<m3dParamModelInstanceC> users;
    const metaTreePtrT self = getNodeHandle();
    // A name lookup that finds nothing also gives handle 0, so without this return an empty view
    // would match such model instances.
    if (self == 0) {
        return users;
    }
    m3dParamDocumentC document = ownerDocument();
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = document.getModelInstance(i);
        // Names need not be unique, so the node handle decides whether the lookup landed on this
        // instance.
        if (instance.findFeatureInstanceByName(getFeatureName()).getNodeHandle() == self) {
            users.append(instance);
        }
    }
    return users;
}

int32_t m3dParamFeatureInstanceC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamFeatureInstanceC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    (void)scaleLocation(factor);
    (void)scaleInstanceFeatureVector(*this, factor);
    (void)scaleAnnotationInstances(factor);
    // The answers of the three steps are dropped: when the location does not resolve, vector and
    // annotation instances are still handled and the result is 1.
    return 1;
}

int32_t m3dParamFeatureInstanceC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamFeatureInstanceC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    (void)transformLocation(matrix);
    (void)transformInstanceFeatureVector(*this, matrix);
    (void)transformAnnotationInstances(matrix);
    return 1;
}
