// m3dPartItemsC: its registration as the class of "ITEMS" nodes (see m3dPartItemsC.h).

#include "model/features/m3dPartItemsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dPartItemsC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
