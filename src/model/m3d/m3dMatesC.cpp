// m3dMatesC: its registration as the class of "MATES" nodes (see m3dMatesC.h).

#include "model/m3d/m3dMatesC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dMatesC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
