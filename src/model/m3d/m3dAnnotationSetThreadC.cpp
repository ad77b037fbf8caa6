// m3dAnnotationSetThreadC: its registration as the class of "ANNOTATIONSETTHREAD" nodes (see
// m3dAnnotationSetThreadC.h).

#include "model/m3d/m3dAnnotationSetThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetThreadC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
