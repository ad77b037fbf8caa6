// m3dFeatPatternSketchC: its registration as the class of "FPSKETCH" nodes (see
// m3dFeatPatternSketchC.h).

#include "model/features/m3dFeatPatternSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dFeatPatternSketchC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
