// m3dAnnotationSetFaceC: its registration as the class of "ANNOTATIONSETFACE" nodes (see
// m3dAnnotationSetFaceC.h).

#include "model/m3d/m3dAnnotationSetFaceC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationSetFaceC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetFaceC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationSetFaceC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
