// m3dAnnotationPointC: its registration as the class of "ANNOTATIONPOINT" nodes (see
// m3dAnnotationPointC.h).

#include "model/m3d/m3dAnnotationPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationPointC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationPointC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
