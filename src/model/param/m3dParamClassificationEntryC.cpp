// m3dParamClassificationEntryC: its registration as the class of "PCLASSENTRY" nodes (see
// m3dParamClassificationEntryC.h).

#include "model/param/m3dParamClassificationEntryC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationEntryC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamClassificationEntryC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
