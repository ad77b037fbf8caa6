// m3dAnnotationThreadSpecificationContainerC: its specification, the scale and transform through
// it, and its registration as the class of "ANNOTATIONTHREADSPEC" nodes (see
// m3dAnnotationThreadKindHolder.h).

#include "model/m3d/m3dAnnotationThreadKindHolder.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

mzComStringC m3dAnnotationThreadSpecificationContainerC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationThreadSpecificationContainerC>);
}

m3dAnnotationThreadSpecificationC
m3dAnnotationThreadSpecificationContainerC::getSpecification() const {
    return m3dAnnotationThreadSpecificationC(childAtPosition(0), 0);
}

// The thread specification is viewed through the base class of both kinds, so its own scale and
// transform run, the same for a cylindrical and a conical thread.
int32_t m3dAnnotationThreadSpecificationContainerC::scale(double factor) {
    return getSpecification().scale(factor);
}

int32_t m3dAnnotationThreadSpecificationContainerC::transform(const matrixC4x4<double>& matrix) {
    return getSpecification().transform(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationThreadSpecificationContainerCInM3dGeomOpBaseC,
                       m3dAnnotationThreadSpecificationContainerC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
