// m3dFeatDrillingC: its registrations as the class of "DRILLING" nodes (see m3dFeatDrillingC.h).

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dFeatDrillingC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatDrillingC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
