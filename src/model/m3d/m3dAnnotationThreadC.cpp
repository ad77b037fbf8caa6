// m3dAnnotationThreadC: the way to its specification, the scale and transform through it, and its
// registration as the class of "ANNOTATIONTHREAD" nodes (see m3dAnnotationThreadC.h).

#include "model/m3d/m3dAnnotationThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Forwards a thread annotation's scale and transform down a chain of views, from the annotation to
// its specification container and on to the specification, which does the arithmetic.
mzComStringC m3dAnnotationThreadC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationThreadC>);
}

m3dAnnotationThreadSpecificationContainerC m3dAnnotationThreadC::getSpecificationContainer() {
    return m3dAnnotationThreadSpecificationContainerC(
        childByKey(m3dAnnotationThreadSpecificationContainerC::keyword()), 0);
}

// The container façade is a temporary, but it only views its node, so its end does not remove the
// node under the answered view.
m3dAnnotationThreadSpecificationC m3dAnnotationThreadC::getSpecification() {
    return getSpecificationContainer().getSpecification();
}

int32_t m3dAnnotationThreadC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationThreadC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // Asking for the container can append an empty one. It holds no specification then, so the
    // answer is 0.
    return getSpecificationContainer().scale(factor);
}

int32_t m3dAnnotationThreadC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationThreadC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return getSpecificationContainer().transform(matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationThreadCInM3dGeomOpBaseC, m3dAnnotationThreadC, m3dGeomOpBaseC,
                       m3dGeomOpBaseC);

} // namespace
