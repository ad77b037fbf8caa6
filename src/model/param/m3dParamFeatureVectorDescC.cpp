// m3dParamFeatureVectorDescC: its registration as the class of "PFEATVECDESC" nodes (see
// m3dParamFeatureVectorDescC.h).

#include "model/param/m3dParamFeatureVectorDescC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorDescC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorDescC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamFeatureVectorDescCInM3dParamEntityC, m3dParamFeatureVectorDescC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace
