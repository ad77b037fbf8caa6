// m3dParamAnnotationC: the features and models naming it, its TYPE, its scale and transform,
// and its registration as the class of "PANNO" nodes (see m3dParamAnnotationC.h).

#include "model/param/m3dParamAnnotationC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/meta/metaObjStrC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Reads one annotation definition's own node, searches its document for the features and models
// that name it, and passes geometry changes on to the annotation instances it refers to. The
// definition alters no geometry itself: scale and transform check their argument once, then walk
// the instance references. The two reverse searches differ only in the accessors they hand to one
// shared collector.
mzComStringC m3dParamAnnotationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAnnotationCInM3dParamEntityC, m3dParamAnnotationC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

int32_t m3dParamAnnotationC::getType(int32_t* found) {
    // The 0 makes the integer wrapper a plain view, so the end of this temporary leaves the TYPE
    // node in the tree.
    return metaObjIntC(childByName("TYPE"), 0).getInt(&foundCell(found));
}

int32_t m3dParamAnnotationC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dParamAnnotationC::scale", factor);
    // Checked before the loop, so a refused factor leaves every instance untouched instead of
    // stopping halfway.
    if (arguments.refused()) {
        return 0;
    }
    // Each instance's own answer is dropped, so the final 1 says the argument was accepted, not
    // that an instance changed; an empty reference list also gives 1.
    for (int32_t i = 0; i < getAnnotationInstanceRefCount(); ++i) {
        m3dParamAnnotationInstanceC instance = getAnnotationInstance(i);
        (void)instance.m3dParamAnnotationInstanceC::scale(factor);
    }
    return 1;
}

int32_t m3dParamAnnotationC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dParamAnnotationC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    for (int32_t i = 0; i < getAnnotationInstanceRefCount(); ++i) {
        m3dParamAnnotationInstanceC instance = getAnnotationInstance(i);
        (void)instance.m3dParamAnnotationInstanceC::transform(matrix);
    }
    return 1;
}

namespace refs = paramReferenceAccess;

pageMemC<m3dParamFeatureC> m3dParamAnnotationC::getReferencingFeatures() {
    pageMemC<m3dParamFeatureC> owners;
    refs::collectReferencingOwners(
        *this, owners, [](m3dParamDocumentC& d) { return d.getFeatureCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getFeature(i); },
        [](m3dParamFeatureC& f) { return f.getAnnotationRefCount(); },
        [](m3dParamFeatureC& f, int32_t j) { return f.getAnnotation(j); });
    return owners;
}

pageMemC<m3dParamModelC> m3dParamAnnotationC::getReferencingModels() {
    pageMemC<m3dParamModelC> owners;
    refs::collectReferencingOwners(
        *this, owners, [](m3dParamDocumentC& d) { return d.getModelCount(); },
        [](m3dParamDocumentC& d, int32_t i) { return d.getModel(i); },
        [](m3dParamModelC& m) { return m.getAnnotationRefCount(); },
        [](m3dParamModelC& m, int32_t j) { return m.getAnnotation(j); });
    return owners;
}
