// m3dAnnotationFaceC: its registration as the class of "ANNOTATIONFACE" nodes (see
// m3dAnnotationFaceC.h).

#include "model/m3d/m3dAnnotationFaceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationFaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationFaceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationFaceC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
