// m3dPartItemsC: its registration as the class of "ITEMS" nodes (see m3dPartItemsC.h).

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dPartItemsC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
