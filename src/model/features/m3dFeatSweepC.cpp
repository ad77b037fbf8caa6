// m3dFeatSweepC: its registrations as the class of "SWEEP" nodes (see m3dFeatSweepC.h).

#include "model/features/m3dFeatSweepC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dFeatSweepC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatSweepC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
