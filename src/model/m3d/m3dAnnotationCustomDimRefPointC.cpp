// m3dAnnotationCustomDimRefPointC: its registration as the class of "ANNOCUSTDIMREFPOINT" nodes
// (see m3dAnnotationCustomDimRefPointC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCustomDimRefPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimRefPointC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCustomDimRefPointC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
