// m3dFeatCutC: its registrations as the class of "CUT" nodes (see m3dFeatCutC.h).

#include "model/features/m3dFeatCutC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatCutCInM3dFeatGenC, m3dFeatCutC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dFeatCutCInM3dGeomOpBaseC, m3dFeatCutC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
