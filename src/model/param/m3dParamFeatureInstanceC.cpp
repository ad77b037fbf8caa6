// m3dParamFeatureInstanceC: its scale and transform not built yet, and its registration as the
// class of "PFEATI" nodes (see m3dParamFeatureInstanceC.h).

#include "model/param/m3dParamFeatureInstanceC.h"

#include "model/param/internal/paramNotBuilt.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureInstanceCInM3dParamEntityC, m3dParamFeatureInstanceC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

int32_t m3dParamFeatureInstanceC::scale(double /*factor*/) {
    return paramOperationNotBuilt("m3dParamFeatureInstanceC::scale");
}

int32_t m3dParamFeatureInstanceC::transform(const matrixC4x4<double>& /*matrix*/) {
    return paramOperationNotBuilt("m3dParamFeatureInstanceC::transform");
}
