// m3dAnnotationEdgeC: its registration as the class of "ANNOTATIONEDGE" nodes (see
// m3dAnnotationEdgeC.h).

#include "model/m3d/m3dAnnotationEdgeC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationEdgeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationEdgeC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationEdgeC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
