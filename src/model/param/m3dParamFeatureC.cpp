// m3dParamFeatureC: its registration as the class of "PFEAT" nodes (see m3dParamFeatureC.h).

#include "model/param/m3dParamFeatureC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamFeatureC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamFeatureC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamFeatureC, m3dParamEntityC, m3dParamEntityC);

} // namespace
