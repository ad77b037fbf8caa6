// m3dAnnotationSetThreadC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETTHREAD" nodes (see m3dAnnotationSetThreadC.h).

#include "model/m3d/m3dAnnotationSetThreadC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Lets a set of thread annotations be scaled or transformed as one, by checking the argument and
// then passing it to the children.
mzComStringC m3dAnnotationSetThreadC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetThreadC>);
}

int32_t m3dAnnotationSetThreadC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetThreadC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetThreadC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetThreadC::transform", matrix);
    // Checked here before the walk, so a refused matrix reaches none of the thread annotations and
    // the answer is 0 instead of 1.
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

// The row makes the overrides above reachable from a node's tag alone, which is how the list of
// sets finds them.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetThreadCInM3dGeomOpBaseC, m3dAnnotationSetThreadC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
