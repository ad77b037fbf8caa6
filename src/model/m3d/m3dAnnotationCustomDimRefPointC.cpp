// m3dAnnotationCustomDimRefPointC: the scale and transform of its point, and its registration as
// the class of "ANNOCUSTDIMREFPOINT" nodes (see m3dAnnotationCustomDimRefPointC.h).

#include "model/m3d/m3dAnnotationCustomDimRefPointC.h"

#include "model/features/point3dChildOperations.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

// Forwards scale and transform of a reference point to the shared helpers for a "POINT3D" child,
// once geomOpArgumentsC has judged the arguments. A refused call answers 0; otherwise the helper's
// result is the answer.
mzComStringC m3dAnnotationCustomDimRefPointC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimRefPointC>);
}

int32_t m3dAnnotationCustomDimRefPointC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimRefPointC::scale", factor);
    // This test has to come before the helper, which appends a missing "POINT3D".
    if (arguments.refused()) {
        return 0;
    }
    // With factor 2, a point (1, 2, 3) becomes (2, 4, 6).
    return scalePoint3dChild(*this, factor);
}

int32_t m3dAnnotationCustomDimRefPointC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimRefPointC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    return transformPoint3dChild(*this, matrix);
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCustomDimRefPointCInM3dGeomOpBaseC,
                       m3dAnnotationCustomDimRefPointC, m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
