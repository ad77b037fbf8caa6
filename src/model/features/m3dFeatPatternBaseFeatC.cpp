// m3dFeatPatternBaseFeatC: its registration as the class of "FPBASEFEAT" nodes (see
// m3dFeatPatternBaseFeatC.h).

#include "model/features/m3dFeatPatternBaseFeatC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatPatternBaseFeatC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
