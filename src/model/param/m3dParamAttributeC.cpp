// m3dParamAttributeC: its registration as the class of "PATTR" nodes (see m3dParamAttributeC.h).

#include "model/param/m3dParamAttributeC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAttributeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAttributeC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamAttributeC, m3dParamEntityC, m3dParamEntityC);

} // namespace
