// m3dAnnotationThreadSpecificationC: the registrations of the classes of "ANNOTATIONCYLTHREADSPEC",
// "ANNOTATIONCONTHREADSPEC" nodes (see m3dAnnotationThreadSpecificationC.h).

#include "model/m3d/m3dAnnotationThreadSpecificationC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationCylinderThreadSpecificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCylinderThreadSpecificationC>);
}

mzComStringC m3dAnnotationConicThreadSpecificationC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationConicThreadSpecificationC>);
}

namespace {

[[maybe_unused]] const bool kM3dAnnotationCylinderThreadSpecificationCInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationCylinderThreadSpecificationC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

[[maybe_unused]] const bool kM3dAnnotationConicThreadSpecificationCInM3dGeomOpBaseC =
    metaObjectInterfaceHelperC<m3dAnnotationConicThreadSpecificationC,
                               m3dGeomOpBaseC>::registerHelper<m3dGeomOpBaseC>();

} // namespace
