// m3dParamAnnotationInstanceC: its runtime class instance, the feature and model instances naming
// it, the TYPE of its annotation, its scale and transform by copy on write, and its registration as
// the class of "PANNOI" nodes (see m3dParamAnnotationInstanceC.h).

#include "model/param/m3dParamAnnotationInstanceC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Serves one placed use of an annotation. Type and runtime class come from the definition reached
// through getAnnotation, while scale and transform act on this instance's own location and feature
// vector. The reverse searches go the other way, from the document's feature and model instances
// back to this node.
mzComStringC m3dParamAnnotationInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAnnotationInstanceCInM3dParamEntityC, m3dParamAnnotationInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

int32_t m3dParamAnnotationInstanceC::getAnnotationType() {
    m3dParamAnnotationC annotation = getAnnotation();
    // Without a definition there is no TYPE to read, so the flag is cleared by hand; a caller can
    // then tell this 0 from a stored TYPE of 0.
    if (annotation.hasNode() == 0) {
        metaValueValid = 0;
        return 0;
    }
    return annotation.getType(&metaValueValid);
}

// Works on the location first and the feature vector second. Both results are discarded, so 1
// means only that the factor was accepted. m3dParamAnnotationC::scale calls this by its qualified
// name for each instance it refers to, so an override in a derived class would not run from there.
int32_t m3dParamAnnotationInstanceC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamAnnotationInstanceC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    (void)scaleLocation(factor);
    (void)scaleInstanceFeatureVector(*this, factor);
    return 1;
}

int32_t m3dParamAnnotationInstanceC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamAnnotationInstanceC::transform", matrix);
    // Must come before both steps, otherwise a refused matrix could move the location and leave
    // the feature vector behind.
    if (arguments.refused()) {
        return 0;
    }
    (void)transformLocation(matrix);
    (void)transformInstanceFeatureVector(*this, matrix);
    return 1;
}

namespace refs = paramReferenceAccess;

mRCClassInstanceC m3dParamAnnotationInstanceC::buildRuntimeClassInstance() {
    m3dParamAnnotationC annotation = getAnnotation();
    // The local annotation is only a view that ends here; the answer owns a newly built node, so
    // it does not depend on that view.
    return annotation.buildRuntimeClassInstance();
}

pageMemC<m3dParamFeatureInstanceC> m3dParamAnnotationInstanceC::getReferencingFeatureInstances() {
    pageMemC<m3dParamFeatureInstanceC> owners;
    // Owners are not made unique: if the first feature instance names this one twice and the third
    // names it once, the list holds first, first, third.
    refs::collectReferencingOwners(
        *this, owners, [](m3dParamDocumentC& d) { return d.getFeatureInstanceCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getFeatureInstance(i); },
        [](m3dParamFeatureInstanceC& f) { return f.getAnnotationInstanceRefCount(); },
        [](m3dParamFeatureInstanceC& f, int32_t j) { return f.getAnnotationInstance(j); });
    return owners;
}

pageMemC<m3dParamModelInstanceC> m3dParamAnnotationInstanceC::getReferencingModelInstances() {
    pageMemC<m3dParamModelInstanceC> owners;
    refs::collectReferencingOwners(
        *this, owners, [](m3dParamDocumentC& d) { return d.getModelInstanceCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getModelInstance(i); },
        [](m3dParamModelInstanceC& m) { return m.getAnnotationInstanceRefCount(); },
        [](m3dParamModelInstanceC& m, int32_t j) { return m.getAnnotationInstance(j); });
    return owners;
}
