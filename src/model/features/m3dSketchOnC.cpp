// m3dSketchOnC: its registration as the class of "SKETCHON" nodes (see m3dSketchOnC.h).

#include "model/features/m3dSketchOnC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dSketchOnC, m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
