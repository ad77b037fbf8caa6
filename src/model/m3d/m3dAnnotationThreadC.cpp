// m3dAnnotationThreadC: its registration as the class of "ANNOTATIONTHREAD" nodes (see
// m3dAnnotationThreadC.h).

#include "model/m3d/m3dAnnotationThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationThreadC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationThreadC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationThreadC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
