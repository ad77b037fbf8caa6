// m3dAnnotationCosSketchC: its registration as the class of "ANNOTATIONCOSSKETCH" nodes (see
// m3dAnnotationCosSketchC.h).

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCosSketchC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
