// m3dMatesC: its registration as the class of "MATES" nodes (see m3dMatesC.h).

#include "model/m3d/m3dMatesC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dMatesC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
