// m3dParamAnnotationC: the features and models naming it, its scale and transform not built yet,
// and its registration as the class of "PANNO" nodes (see m3dParamAnnotationC.h).

#include "model/param/m3dParamAnnotationC.h"

#include "model/param/internal/paramReferenceAccess.h"

#include "model/param/internal/paramNotBuilt.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAnnotationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamAnnotationCInM3dParamEntityC, m3dParamAnnotationC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

int32_t m3dParamAnnotationC::scale(double /*factor*/) {
    return paramOperationNotBuilt("m3dParamAnnotationC::scale");
}

int32_t m3dParamAnnotationC::transform(const matrixC4x4<double>& /*matrix*/) {
    return paramOperationNotBuilt("m3dParamAnnotationC::transform");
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
