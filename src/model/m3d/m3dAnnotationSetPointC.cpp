// m3dAnnotationSetPointC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETPOINT" nodes (see m3dAnnotationSetPointC.h).

#include "model/m3d/m3dAnnotationSetPointC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Applies a scale factor or a matrix to a set of point annotations by way of its children, after a
// check that can refuse the argument.
mzComStringC m3dAnnotationSetPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetPointC>);
}

int32_t m3dAnnotationSetPointC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetPointC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    // The set has no lengths of its own to change here: the whole effect comes from the children,
    // each handled by the class of its tag.
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetPointC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetPointC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

// Registered under m3dGeomOpBaseC, the interface through which the list of sets calls scale and
// transform on a set.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetPointCInM3dGeomOpBaseC, m3dAnnotationSetPointC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
