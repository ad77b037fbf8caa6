// m3dFeatPatternC: its registrations as the class of "FEATPATTERN" nodes (see m3dFeatPatternC.h).

#include "model/features/m3dFeatPatternC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// A helper class per family, each handing out the part that its family's callers expect.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dFeatPatternC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatPatternC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
