// m3dBoundingBoxC: its registration as the class of "BBOX3D" nodes (see m3dBoundingBoxC.h).

#include "model/m3d/m3dBoundingBoxC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dBoundingBoxC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
