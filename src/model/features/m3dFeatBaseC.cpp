// m3dFeatBaseC: its registrations as the class of "BASE" nodes (see m3dFeatBaseC.h).

#include "model/features/m3dFeatBaseC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kM3dFeatBaseCInM3dFeatGenC, m3dFeatBaseC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kM3dFeatBaseCInM3dGeomOpBaseC, m3dFeatBaseC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
