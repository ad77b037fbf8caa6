// m3dMemberC: its registration as the class of "MEMBER" nodes (see m3dMemberC.h).

#include "model/m3d/m3dMemberC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dMemberC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
