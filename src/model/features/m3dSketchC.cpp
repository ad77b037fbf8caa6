// m3dSketchC: its registrations as the class of "SKETCH" nodes (see m3dSketchC.h).

#include "model/features/m3dSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families and hands out the feature part: the geometry
// operations of a SKETCH node run on the m3dGeomOpBaseC part of the m3dFeatGenC branch, not
// on the one of the sketch part.
[[maybe_unused]] const bool kInM3dFeatGenC =
    metaObjectInterfaceHelperC<m3dSketchC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();
[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dSketchC, m3dFeatGenC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
