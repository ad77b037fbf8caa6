// m3dAnnotationSetPointC: its registration as the class of "ANNOTATIONSETPOINT" nodes (see
// m3dAnnotationSetPointC.h).

#include "model/m3d/m3dAnnotationSetPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetPointC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetPointC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
