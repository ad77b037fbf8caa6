// m3dAnnotationSetsC: its registration as the class of "ANNOTATIONSETS" nodes (see
// m3dAnnotationSetsC.h).

#include "model/m3d/m3dAnnotationSetsC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetsC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
