// m3dParamAnnotationInstanceC: its registration as the class of "PANNOI" nodes (see
// m3dParamAnnotationInstanceC.h).

#include "model/param/m3dParamAnnotationInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAnnotationInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationInstanceC>);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dParamEntityC, m3dParamAnnotationInstanceC, m3dParamEntityC,
                       m3dParamEntityC);

} // namespace
