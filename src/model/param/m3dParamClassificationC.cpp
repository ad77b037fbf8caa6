// m3dParamClassificationC: its registration as the class of "PCLASS" nodes (see
// m3dParamClassificationC.h).

#include "model/param/m3dParamClassificationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dParamClassificationCInM3dParamEntityC, m3dParamClassificationC,
                       m3dParamEntityC, m3dParamEntityC);

} // namespace
