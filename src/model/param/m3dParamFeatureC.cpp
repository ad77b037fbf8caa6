// m3dParamFeatureC: its NAME and TYPE, its scale and transform, and its registration as the class
// of "PFEAT" nodes (see m3dParamFeatureC.h).

#include "model/param/m3dParamFeatureC.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaObjStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Reads a feature's NAME and TYPE and moves the feature by moving the instances it lists. The
// class row enters it in the entity family, which is how the base dispatch reaches its scale and
// transform for a PFEAT node. Both check their argument and then walk the instance list, leaving
// the feature's own texts alone.
mzComStringC m3dParamFeatureC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureCInM3dParamEntityC, m3dParamFeatureC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

mzComStringC m3dParamFeatureC::getFeatureName() {
    return metaObjStrC(childByName("NAME"), 0).getString();
}

mzComStringC m3dParamFeatureC::getFeatureType() {
    return metaObjStrC(childByName("TYPE"), 0).getString();
}

int32_t m3dParamFeatureC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamFeatureC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // An instance's answer is dropped, so one that cannot be moved does not stop the walk.
    for (int32_t i = 0; i < getFeatureInstanceRefCount(); ++i) {
        m3dParamFeatureInstanceC instance = getFeatureInstance(i);
        (void)instance.m3dParamFeatureInstanceC::scale(factor);
    }
    return 1;
}

int32_t m3dParamFeatureC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamFeatureC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    // The qualified call in the loop runs the instance's own transform directly, without another
    // lookup by tag.
    for (int32_t i = 0; i < getFeatureInstanceRefCount(); ++i) {
        m3dParamFeatureInstanceC instance = getFeatureInstance(i);
        (void)instance.m3dParamFeatureInstanceC::transform(matrix);
    }
    return 1;
}
