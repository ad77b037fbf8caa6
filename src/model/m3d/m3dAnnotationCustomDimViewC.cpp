// m3dAnnotationCustomDimViewC: the view number and its rotation, the text position with its scale
// and transform, and its registration as the class of "ANNOCUSTDIMVIEW" nodes (see
// m3dAnnotationCustomDimViewC.h).

#include "model/m3d/m3dAnnotationCustomDimViewC.h"

#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {
namespace customDimView {

// The rows 0 to 2 of the rotation of each view, by view number.
const double kViewRows[6][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // 0
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}, // 1
    {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},  // 2
    {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},  // 3
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // 4
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // 5
};

} // namespace customDimView
} // namespace

mzComStringC m3dAnnotationCustomDimViewC::keyword() {
    return mzComStringC(metaObjectClassKeyword<m3dAnnotationCustomDimViewC>);
}

int32_t m3dAnnotationCustomDimViewC::getViewNumber() {
    if (!hasNode()) {
        return 0;
    }
    int32_t found = 0;
    // found decides whether number counts. A stored 0 and a value that is no number both answer 0,
    // so a caller cannot tell them apart.
    const int32_t number = metaObjIntC(childByName("VIEWNR"), 0).getInt(&found);
    return found != 0 ? number : 0;
}

matrixC4x4<double> m3dAnnotationCustomDimViewC::getViewMatrix() {
    matrixC4x4<double> matrix = matrixC4x4<double>::identity();
    const int32_t number = getViewNumber();
    // The table holds six views, so this test must precede the indexing; -1 or 6 leaves the
    // identity, which is also the matrix of view 0.
    if (number < 0 || number >= 6) {
        return matrix;
    }
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 3; ++column) {
            // Rows hold the axis images, so a point multiplies as a row vector: in view 2, (1, 2,
            // 3) gives 1*(0, 0, -1) + 2*(0, 1, 0) + 3*(1, 0, 0) = (3, 2, -1). The fourth row and
            // column stay those of the identity.
            matrix.m[row][column] = customDimView::kViewRows[number][row][column];
        }
    }
    return matrix;
}

mObjAnnotationCustomDimViewTextPosC m3dAnnotationCustomDimViewC::getTextPosition() {
    // An empty façade yields a view of node 0 without any child lookup; the last argument 0 makes
    // the result a view that does not own its node.
    return mObjAnnotationCustomDimViewTextPosC(
        hasNode() ? childByKey(mObjAnnotationCustomDimViewTextPosC::keyword()) : 0, 0);
}

int32_t m3dAnnotationCustomDimViewC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimViewC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    scaleDoubleList(getTextPosition(), factor);
    return 1;
}

int32_t m3dAnnotationCustomDimViewC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dAnnotationCustomDimViewC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    // The matrix goes in whole, translation included, because the text position is a point and not
    // a direction.
    transformPoint3dValue(getTextPosition(), matrix);
    return 1;
}

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dAnnotationCustomDimViewCInM3dGeomOpBaseC, m3dAnnotationCustomDimViewC,
                       m3dGeomOpBaseC, m3dGeomOpBaseC);

} // namespace
