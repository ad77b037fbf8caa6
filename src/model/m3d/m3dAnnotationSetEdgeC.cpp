// m3dAnnotationSetEdgeC: its registration as the class of "ANNOTATIONSETEDGE" nodes (see
// m3dAnnotationSetEdgeC.h).

#include "model/m3d/m3dAnnotationSetEdgeC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetEdgeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetEdgeC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetEdgeC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
