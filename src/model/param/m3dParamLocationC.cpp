// m3dParamLocationC: its registration as the class of "PLOC" nodes (see m3dParamLocationC.h).

#include "model/param/m3dParamLocationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamLocationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamLocationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamLocationC, m3dParamEntityC, m3dParamEntityC);

} // namespace
