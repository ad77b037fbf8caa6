// m3dParamAnnotationC: its registration as the class of "PANNO" nodes (see m3dParamAnnotationC.h).

#include "model/param/m3dParamAnnotationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAnnotationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAnnotationC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
