// m3dAnnotationSetEdgeC: the scale and transform of its annotations, and its registration as the
// class of "ANNOTATIONSETEDGE" nodes (see m3dAnnotationSetEdgeC.h).

#include "model/m3d/m3dAnnotationSetEdgeC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Scales or transforms a set of edge annotations by checking the argument first and then running
// the inherited list walk over the children.
mzComStringC m3dAnnotationSetEdgeC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationSetEdgeC>);
}

int32_t m3dAnnotationSetEdgeC::scale(double factor) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetEdgeC::scale", factor);
    // A refused argument ends the call before the first child is touched, so the set is never left
    // half scaled by it; the caller sees 0.
    if (arguments.refused()) {
        return 0;
    }
    return scaleListChildren(factor);
}

int32_t m3dAnnotationSetEdgeC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(static_cast<const m3dGeomOpBaseC&>(*this),
                                     "m3dAnnotationSetEdgeC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformListChildren(matrix);
}

namespace {

// Without this row the list of sets would skip such nodes when it scales or transforms.
VORMNX_MODEL_CLASS_ROW(kM3dAnnotationSetEdgeCInM3dGeomOpBaseC, m3dAnnotationSetEdgeC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
