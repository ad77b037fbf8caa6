// m3dParamFeatureVectorC: its scale not built yet, and its registration as the class of "PFEATVEC"
// nodes (see m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/param/internal/paramNotBuilt.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorCInM3dParamEntityC, m3dParamFeatureVectorC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace

int32_t m3dParamFeatureVectorC::scale(double /*factor*/) {
    return paramOperationNotBuilt("m3dParamFeatureVectorC::scale");
}
