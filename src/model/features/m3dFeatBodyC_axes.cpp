// m3dFeatBodyC: the axis records of body features: the axis of a revolve, bounded by its
// profile's extent along the centre line, and the axes of the lone circles of an extrusion's
// profile (see m3dFeatBodyC.h).

#include "model/features/m3dFeatBodyC.h"

#include "model/features/featureGeometry.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dShapeBaseC.h"
#include "model/features/m3dSketchC.h"

#include "model/m2d/mBaseArc2dC.h"
#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// A point this near to the centre line lies on it (the sphere test).
constexpr double kOnCentreLine = 1e-6;
// A centre line shorter than this has no direction: no axis and no foot on it.
constexpr double kShortestAxisCentreLine = 1e-12;

enum extrudeModeE : int32_t { kForward = 0, kBackward = 1, kBothWays = 2 };

// The one arc of a profile made of one loop of two shapes: shape 0, or shape 1 when shape 0 is
// no arc; a view without node when the profile is of another form or neither shape is an arc.
m3dShapeBaseC loneLoopArc(const m3dSketchC& sketch) {
    if (sketch.getLoopCount() != 1) {
        return m3dShapeBaseC();
    }
    const m3dLoopC loop = sketch.getLoop(0);
    if (loop.getShapeCount() != 2) {
        return m3dShapeBaseC();
    }
    m3dShapeBaseC shape = loop.getShape(0);
    if (!isArc(shape)) {
        shape = loop.getShape(1);
    }
    return isArc(shape) ? shape : m3dShapeBaseC();
}

// A revolve whose profile is a half disc on the centre line makes a sphere: its arc's start,
// centre and end all lie on the line.
bool isSphereProfile(const m3dSketchC& sketch, const vec2d& a, const vec2d& b) {
    const m3dShapeBaseC shape = loneLoopArc(sketch);
    if (!shape.hasNode()) {
        return false;
    }
    mBaseArc2dC arc(shape.getNodeHandle(), 0);
    metaObjKeyContainerC& points = arc;
    vec2d centre;
    arc.getCenter(&centre);
    for (const vec2d& p : {getFirstPoint2d(points), centre, arc.getThirdPoint()}) {
        if (!(distancePointToLine2d(p, a, b) < kOnCentreLine)) {
            return false;
        }
    }
    return true;
}

// The record of one axis found by a body feature.
void appendAxis(pageMemC<featureAxisS>& axes, const vec3d& start, const vec3d& end, double diameter,
                metaTreePtrT feature) {
    featureAxisS& record = axes.append();
    record.pointA = start;
    record.pointB = end;
    record.kind = featureAxisS::kNotClassified;
    record.docNumber = 0;
    record.diameter = diameter;
    record.feature = feature;
}

} // namespace

int32_t m3dFeatBodyC::collectAxes(pageMemC<featureAxisS>& axes) {
    if (isRotate()) {
        vec3d start;
        vec3d end;
        double diameter = 0.0;
        if (m3dFeatRotateC(getNodeHandle(), 0).computeAxis(&start, &end, &diameter)) {
            appendAxis(axes, start, end, diameter, getNodeHandle());
        }
    }
    if (isExtrude()) {
        (void)m3dFeatExtrudeC(getNodeHandle(), 0).collectCircleAxes(axes);
    }
    return static_cast<int32_t>(axes.count());
}

bool m3dFeatRotateC::computeAxis(vec3d* start, vec3d* end, double* diameter) {
    m3dSketchC sketch = findFeatureSketch();
    if (!isSketch(static_cast<m3dSketchBaseC&>(sketch))) {
        return false;
    }
    vec2d a;
    vec2d b;
    if (sketch.getCenterLinePoints(&a, &b) == 0 || !(distance2d(a, b) >= kShortestAxisCentreLine)) {
        return false;
    }
    if (isSphereProfile(sketch, a, b)) {
        return false;
    }
    vec2d low;
    vec2d high;
    (void)sketch.getLoopsBoundingBox(&low, &high);
    const vec2d corners[4] = {low, vec2d(low.x, high.y), high, vec2d(high.x, low.y)};
    vec2d feet[4];
    double farthest = 0.0;
    for (int32_t i = 0; i < 4; ++i) {
        feet[i] = projectPointOnLine2d(corners[i], a, b);
        farthest = std::max(farthest, distance2d(corners[i], feet[i]));
    }
    const bool firstDiagonal = distance2d(feet[0], feet[2]) > distance2d(feet[1], feet[3]);
    const vec2d& from = firstDiagonal ? feet[0] : feet[1];
    const vec2d& to = firstDiagonal ? feet[2] : feet[3];
    const matrixC4x4<double> placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    *start = transformPlanePoint2d(placement, from);
    *end = transformPlanePoint2d(placement, to);
    *diameter = 2.0 * farthest;
    return true;
}

int32_t m3dFeatExtrudeC::collectCircleAxes(pageMemC<featureAxisS>& axes) {
    const double extent = getParam().getDouble();
    const int32_t mode = getParamAxisIndex();
    const bool isCut = hasTag(mzComStringC("CUT", -1)) != 0;
    m3dSketchC sketch = findFeatureSketch();
    const matrixC4x4<double> placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    const vec3d offset =
        scaledVector(vec3d(placement.m[2][0], placement.m[2][1], placement.m[2][2]), extent);
    const std::vector<metaTreePtrT> loopNodes = sketch.getLoops().loopNodes();
    const auto loops = static_cast<int32_t>(loopNodes.size());
    for (int32_t i = 0; i < loops; ++i) {
        const m3dLoopC loop(loopNodes[static_cast<std::size_t>(i)], 0);
        if (loop.getShapeCount() != 1 || !isCircle(loop.getShape(0))) {
            continue;
        }
        if (isCut && i == 0 && loops > 1) {
            continue; // the outline of a cut with holes gives no axis
        }
        mBaseCircle2dC circle(loop.getShape(0).getNodeHandle(), 0);
        vec2d centre2d;
        circle.getPoint(&centre2d);
        const double diameter = 2.0 * circle.getRadius();
        const vec3d centre = transformPlanePoint2d(placement, centre2d);
        const vec3d start = mode == kBothWays ? addVectors(centre, negatedVector(offset)) : centre;
        const vec3d end = mode == kBackward ? addVectors(centre, negatedVector(offset))
                                            : addVectors(centre, offset);
        appendAxis(axes, start, end, diameter, getNodeHandle());
    }
    return static_cast<int32_t>(axes.count());
}
