// m3dConnectionsC: its registration as the class of "CONNECT" nodes (see m3dConnectionsC.h).

#include "model/m3d/m3dConnectionsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dConnectionsC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
