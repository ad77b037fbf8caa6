// m3dSketchBaseC: the loops, placement and centre line of a sketch, and its scale and transform,
// which keep the sketch's frame right-handed (see m3dSketchBaseC.h).

#include "model/features/m3dSketchBaseC.h"

#include "model/features/featureGeometry.h"
#include "model/features/m3dShapesC.h"

#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"

// The sketch node itself serves as the loop list, so reaching the loops looks up no child and
// appends nothing, unlike getSketchOn and getCenterLine.
m3dLoopsC m3dSketchBaseC::getLoops() const {
    return m3dLoopsC(getNodeHandle(), 0);
}

int32_t m3dSketchBaseC::getLoopCount() const {
    return getLoops().getLoopCount();
}

m3dLoopC m3dSketchBaseC::getLoop(int32_t index) const {
    return getLoops().getLoop(index);
}

m3dSketchOnC m3dSketchBaseC::getSketchOn() {
    return m3dSketchOnC(childByKey(m3dSketchOnC::keyword()), 0);
}

bool m3dSketchBaseC::hasCenterLine() const {
    return hasChildNamed(m3dCenterLineC::keyword()) != 0;
}

bool m3dSketchBaseC::hasShapeCollection() const {
    return hasChildNamed(m3dSketchShapeCollectionC::keyword()) != 0;
}

m3dCenterLineC m3dSketchBaseC::getCenterLine() {
    return m3dCenterLineC(childByKey(m3dCenterLineC::keyword()), 0);
}

int32_t m3dSketchBaseC::getCenterLinePoints(vec2d* start, vec2d* end) {
    // Tested first because getCenterLine would append an empty "CENTER", and a mere read would
    // then change the sketch.
    if (!hasCenterLine()) {
        return 0;
    }
    m3dCenterLineC centerLine = getCenterLine();
    metaObjKeyContainerC& points = centerLine;
    *start = getFirstPoint2d(points);
    *end = getSecondPoint2d(points);
    return 1;
}

int32_t m3dSketchBaseC::getCenterLineStartEnd(vec2d* start, vec2d* end) {
    return getCenterLine().getStartEnd(start, end);
}

int32_t m3dSketchBaseC::getCenterLinePoints3d(vec3d* start, vec3d* end) {
    vec2d start2d;
    vec2d end2d;
    (void)getCenterLine().getStartEnd(&start2d, &end2d);
    const matrixC4x4<double> placement = getTransformMatrix(*this);
    *start = transformPlanePoint2d(placement, start2d);
    *end = transformPlanePoint2d(placement, end2d);
    return 1;
}

int32_t m3dSketchBaseC::renamePlaneReference(const mzComStringC& oldName,
                                             const mzComStringC& newName) {
    m3dSketchOnC placement = getSketchOn();
    // The kind of placement is tested first, so the plane name is compared only for a sketch
    // placed on a plane.
    if (!placement.isOnPlane() || !(placement.getPlaneName() == oldName)) {
        return 0;
    }
    placement.setPlaneName(newName);
    return 1;
}

int32_t m3dSketchBaseC::splitCircleLoops() {
    return getLoops().splitCircles();
}

int32_t m3dSketchBaseC::scale(double factor) {
    // The factor is judged before the node, so a refused one answers 0 even on an empty façade,
    // which otherwise answers 1.
    const geomOpArgumentsC arguments(*this, "m3dSketchBaseC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    // Only the origin is multiplied: factor 2 turns an origin (1, 2, 3) into (2, 4, 6), while the
    // axis rows keep their length and the frame does not stretch the drawing.
    scaleMatrixTranslation(childByKey(mObjMatrix4x4C::keyword()), factor);
    if (hasCenterLine()) {
        getCenterLine().scale(factor);
    }
    getSketchOn().scale(factor);
    return 1;
}

int32_t m3dSketchBaseC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dSketchBaseC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!hasNode()) {
        return 1;
    }
    const matrixC4x4<double> placement = getTransformMatrix(*this);
    matrixC4x4<double> moved;
    // Points are row vectors, so the old placement acts first and the given matrix second. The
    // product goes into the middle argument.
    multiplyMatrix4x4(matrix, moved, placement);
    if (isMirroringMatrix(moved)) {
        // The negated Y row makes the frame right-handed again; the reflected centre line then
        // lies where it lay.
        for (int32_t column = 0; column < 3; ++column) {
            // Example: diag(-1, 1, 1) on an identity placement becomes diag(-1, -1, 1). The centre
            // line point (2, 3), reflected to (2, -3), still maps to (-2, 3), where the mirroring
            // alone would have put it. The origin in row 3 is not touched.
            moved.m[1][column] = -moved.m[1][column];
        }
        if (hasCenterLine()) {
            getCenterLine().transform(reflectionInY());
        }
    }
    setTransformMatrix(*this, moved);
    return 1;
}

mat3x3d m3dSketchBaseC::reflectionInY() {
    mat3x3d reflection = mat3x3d::identity();
    reflection.m[1][1] = -1.0;
    return reflection;
}

bool isSketch(const metaObjectC& facade) {
    return facade.hasTag(m3dSketchBaseC::keyword()) != 0;
}

// The triple product is the determinant of the upper 3x3 part, so only its sign matters and scaled
// axes are judged alike. Rows x, y and -z give -1 and count as mirroring; a flattened frame gives
// 0 and does not.
bool isMirroringMatrix(const matrixC4x4<double>& matrix) {
    const vectorC3d<double> x(matrix.m[0][0], matrix.m[0][1], matrix.m[0][2]);
    const vectorC3d<double> y(matrix.m[1][0], matrix.m[1][1], matrix.m[1][2]);
    const vectorC3d<double> z(matrix.m[2][0], matrix.m[2][1], matrix.m[2][2]);
    return dot3(crossProduct(x, y), z) < 0.0;
}
