// m3dParamClassificationEntryInstanceC: its registration as the class of "PCLASSENTRYI" nodes (see
// m3dParamClassificationEntryInstanceC.h).

#include "model/param/m3dParamClassificationEntryInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamClassificationEntryInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamClassificationEntryInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamClassificationEntryInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
