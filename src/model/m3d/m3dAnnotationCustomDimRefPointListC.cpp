// m3dAnnotationCustomDimRefPointListC: its registration as the class of "ANNOCUSTDIMREFPOINTS"
// nodes (see m3dAnnotationCustomDimRefPointListC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCustomDimRefPointListC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
