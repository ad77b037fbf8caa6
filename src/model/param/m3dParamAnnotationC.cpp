// m3dParamAnnotationC: its registration as the class of "PANNO" nodes (see m3dParamAnnotationC.h).

#include "model/param/m3dParamAnnotationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAnnotationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamAnnotationC, m3dParamEntityC, m3dParamEntityC);

} // namespace
