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

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCylinderThreadSpecificationCInM3dGeomOpBaseC,
                       m3dAnnotationCylinderThreadSpecificationC, m3dGeomOpBaseC, m3dGeomOpBaseC);

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationConicThreadSpecificationCInM3dGeomOpBaseC,
                       m3dAnnotationConicThreadSpecificationC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
