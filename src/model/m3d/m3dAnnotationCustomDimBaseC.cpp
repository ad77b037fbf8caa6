// m3dAnnotationCustomDimBaseC: the reference points and views of a custom dimension and their scale
// and transform (see m3dAnnotationCustomDimBaseC.h).

#include "model/m3d/m3dAnnotationCustomDimBaseC.h"

m3dAnnotationCustomDimRefPointListC m3dAnnotationCustomDimBaseC::getRefPoints() {
    return m3dAnnotationCustomDimRefPointListC(
        hasNode() ? childByKey(m3dAnnotationCustomDimRefPointListC::keyword()) : 0, 0);
}

m3dAnnotationCustomDimViewListC m3dAnnotationCustomDimBaseC::getViews() {
    return m3dAnnotationCustomDimViewListC(
        hasNode() ? childByKey(m3dAnnotationCustomDimViewListC::keyword()) : 0, 0);
}

int32_t m3dAnnotationCustomDimBaseC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimBaseC::scale", factor);
    if (!hasNode() || arguments.refused()) {
        return 0;
    }
    (void)getRefPoints().scaleListChildren(factor);
    (void)getViews().scaleListChildren(factor);
    return 1;
}

int32_t m3dAnnotationCustomDimBaseC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimBaseC::transform", matrix);
    if (!hasNode() || arguments.refused()) {
        return 0;
    }
    (void)getRefPoints().transformListChildren(matrix);
    (void)getViews().transformListChildren(matrix);
    return 1;
}
