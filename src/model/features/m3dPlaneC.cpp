// m3dPlaneC: its registrations as the class of "PLANE" nodes (see m3dPlaneC.h).

#include "model/features/m3dPlaneC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dPlaneC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dPlaneC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
