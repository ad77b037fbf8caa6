// m3dSketchOnC: its registration as the class of "SKETCHON" nodes (see m3dSketchOnC.h).

#include "model/features/m3dSketchOnC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kInM3dGeomOpBaseC, m3dSketchOnC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
