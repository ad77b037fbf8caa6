// m3dFeatSweepC: its registrations as the class of "SWEEP" nodes (see m3dFeatSweepC.h).

#include "model/features/m3dFeatSweepC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dFeatSweepC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatSweepC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
