// m3dAnnotationSetCustomDimC: its registration as the class of "ANNOTATIONSETCUSTOMDIM" nodes (see
// m3dAnnotationSetCustomDimC.h).

#include "model/m3d/m3dAnnotationSetCustomDimC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetCustomDimC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetCustomDimC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetCustomDimC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
