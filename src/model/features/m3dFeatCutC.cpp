// m3dFeatCutC: its registrations as the class of "CUT" nodes (see m3dFeatCutC.h).

#include "model/features/m3dFeatCutC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dFeatCutC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatCutC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
