// m3dPlaneC: its registrations as the class of "PLANE" nodes (see m3dPlaneC.h).

#include "model/features/m3dPlaneC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dPlaneC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dPlaneC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
