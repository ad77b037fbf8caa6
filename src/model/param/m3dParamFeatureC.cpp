// m3dParamFeatureC: its scale and transform not built yet, and its registration as the class of
// "PFEAT" nodes (see m3dParamFeatureC.h).

#include "model/param/m3dParamFeatureC.h"

#include "model/param/internal/paramNotBuilt.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureCInM3dParamEntityC, m3dParamFeatureC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

int32_t m3dParamFeatureC::scale(double /*factor*/) {
    return paramOperationNotBuilt("m3dParamFeatureC::scale");
}

int32_t m3dParamFeatureC::transform(const matrixC4x4<double>& /*matrix*/) {
    return paramOperationNotBuilt("m3dParamFeatureC::transform");
}
