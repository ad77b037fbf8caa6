// m3dParamClassificationValueInstanceC: its registration as the class of "PCLASSVALUEI" nodes (see
// m3dParamClassificationValueInstanceC.h).

#include "model/param/m3dParamClassificationValueInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationValueInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationValueInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamClassificationValueInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
