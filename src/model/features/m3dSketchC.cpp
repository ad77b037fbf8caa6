// m3dSketchC: its registrations as the class of "SKETCH" nodes (see m3dSketchC.h).

#include "model/features/m3dSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// One helper class serves both families and hands out the feature part: the geometry
// operations of a SKETCH node run on the m3dGeomOpBaseC part of the m3dFeatGenC branch, not
// on the one of the sketch part.
VORMNX_MODEL_CLASS_ROW(kInM3dFeatGenC, m3dSketchC, m3dFeatGenC, m3dFeatGenC);
VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dSketchC, m3dFeatGenC, m3dGeomOpBaseC);

} // namespace
