// m3dParamAnnotationInstanceC: its registration as the class of "PANNOI" nodes (see
// m3dParamAnnotationInstanceC.h).

#include "model/param/m3dParamAnnotationInstanceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dParamAnnotationInstanceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dParamAnnotationInstanceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dParamEntityC =
    metaObjectInterfaceHelperC<m3dParamAnnotationInstanceC,
                               m3dParamEntityC>::registerHelper<m3dParamEntityC>();

} // namespace
