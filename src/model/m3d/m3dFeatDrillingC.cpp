// m3dFeatDrillingC: its registrations as the class of "DRILLING" nodes (see m3dFeatDrillingC.h).

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dFeatDrillingC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatDrillingC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
