// m3dParamAttributeInstanceC: its registration as the class of "PATTRI" nodes (see
// m3dParamAttributeInstanceC.h).

#include "model/param/m3dParamAttributeInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttributeInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamAttributeInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
