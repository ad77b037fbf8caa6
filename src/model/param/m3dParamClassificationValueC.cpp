// m3dParamClassificationValueC: its registration as the class of "PCLASSVALUE" nodes (see
// m3dParamClassificationValueC.h).

#include "model/param/m3dParamClassificationValueC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamClassificationValueC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
