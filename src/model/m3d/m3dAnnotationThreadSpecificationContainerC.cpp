// m3dAnnotationThreadSpecificationContainerC: its registration as the class of
// "ANNOTATIONTHREADSPEC" nodes (see m3dAnnotationThreadSpecificationContainerC.h).

#include "model/m3d/m3dAnnotationThreadSpecificationContainerC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationThreadSpecificationContainerC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationThreadSpecificationContainerC>);
}

namespace {

[[maybe_unused]] const bool kInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationThreadSpecificationContainerC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
