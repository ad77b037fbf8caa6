// m3dFeatPatternC: its registrations as the class of "FEATPATTERN" nodes (see m3dFeatPatternC.h).

#include "model/features/m3dFeatPatternC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dFeatPatternC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatPatternC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
