// m3dParamFeatureVectorC: its registration as the class of "PFEATVEC" nodes (see
// m3dParamFeatureVectorC.h).

#include "model/param/m3dParamFeatureVectorC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureVectorC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureVectorC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamFeatureVectorC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
