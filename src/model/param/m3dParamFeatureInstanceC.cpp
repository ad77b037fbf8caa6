// m3dParamFeatureInstanceC: its registration as the class of "PFEATI" nodes (see
// m3dParamFeatureInstanceC.h).

#include "model/param/m3dParamFeatureInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamFeatureInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
