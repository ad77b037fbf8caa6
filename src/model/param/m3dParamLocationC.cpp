// m3dParamLocationC: its scale and transform not built yet, and its registration as the class of
// "PLOC" nodes (see m3dParamLocationC.h).

#include "model/param/m3dParamLocationC.h"

#include "model/param/internal/paramNotBuilt.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamLocationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamLocationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamLocationCInM3dParamEntityC, m3dParamLocationC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace

int32_t m3dParamLocationC::scale(double /*factor*/) {
    return paramOperationNotBuilt("m3dParamLocationC::scale");
}

int32_t m3dParamLocationC::transform(const matrixC4x4<double>& /*matrix*/) {
    return paramOperationNotBuilt("m3dParamLocationC::transform");
}
