// m3dAnnotationCustomDimViewC: its registration as the class of "ANNOCUSTDIMVIEW" nodes (see
// m3dAnnotationCustomDimViewC.h).

#include "model/m3d/m3dAnnotationCustomDimViewC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimViewC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimViewC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCustomDimViewC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
