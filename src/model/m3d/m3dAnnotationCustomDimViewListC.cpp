// m3dAnnotationCustomDimViewListC: its registration as the class of "ANNOCUSTDIMVIEWLIST" nodes
// (see m3dAnnotationCustomDimViewListC.h).

#include "model/m3d/m3dAnnotationCustomDimViewListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCustomDimViewListC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
