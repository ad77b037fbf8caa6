// m3dFeatPatternSketchC: its registration as the class of "FPSKETCH" nodes (see
// m3dFeatPatternSketchC.h).

#include "model/features/m3dFeatPatternSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dFeatPatternSketchC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
