// m3dFeatPatternBaseFeatC: its registration as the class of "FPBASEFEAT" nodes (see
// m3dFeatPatternBaseFeatC.h).

#include "model/features/m3dFeatPatternBaseFeatC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatPatternBaseFeatC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
