// m3dAnnotationCustomDimViewListC: its registration as the class of "ANNOCUSTDIMVIEWLIST" nodes
// (see m3dAnnotationCustomDimViewListC.h).

#include "model/m3d/m3dAnnotationCustomDimViewListC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dAnnotationCustomDimViewListC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
