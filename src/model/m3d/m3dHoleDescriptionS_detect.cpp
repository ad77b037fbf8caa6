// m3dHoleDescriptionS: the recognition of a hole in an extruded circle and in a full revolve of
// a half-section drawn with lines (see m3dHoleDescriptionS.h).

#include "model/m3d/m3dHoleDescriptionS.h"

#include "model/features/featureGeometry.h"
#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dShapeBaseC.h"
#include "model/features/m3dSketchC.h"

#include "model/m2d/mBaseCircle2dC.h"
#include "model/m2d/mBaseLine2dC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <cstdlib>

namespace {

// Unlinks the node from its parent and releases it with its subtree.
void dropDetectedNode(metaTreePtrT node) {
    metaApi::releaseNode(metaApi::detach(node));
}

// Points within this per coordinate are the same point; radii below it lie on the axis.
constexpr double kPointTolerance = 1e-6;
// A centre line shorter than this has no direction.
constexpr double kShortestHoleCentreLine = 1e-9;
// The revolve profile's chain, and so the segment arrays, hold at most this many points.
constexpr int32_t kProfileCapacity = 10;

vec3d matrixRow(const matrixC4x4<double>& m, int32_t index) {
    return {m.m[index][0], m.m[index][1], m.m[index][2]};
}

bool isSamePoint(const vec2d& a, const vec2d& b) {
    return std::fabs(a.x - b.x) <= kPointTolerance && std::fabs(a.y - b.y) <= kPointTolerance;
}

bool isLine(const metaObjectC& shape) {
    return shape.hasTag(mBaseLine2dC::getClassName()) != 0;
}

// The first and second "POINT" of a shape (appended when missing).
void lineEnds(metaTreePtrT shape, vec2d* start, vec2d* end) {
    mBaseLine2dC(shape, 0).getStartEnd(start, end);
}

// The sketch's loops, copied under a free node of its own that the answer owns.
m3dLoopsC copyLoops(const m3dSketchC& sketch) {
    m3dLoopsC copy(metaObjectC::createKeyNode(m3dLoopC::keyword(), 1), -1);
    for (metaTreePtrT loop : sketch.getLoops().loopNodes()) {
        (void)copy.attachLoop(m3dLoopC(loop, 0), true);
    }
    return copy;
}

// The projected ends of every shape of the loop, start then end; false when a shape is no line
// (an arc would be read as its chord).
bool projectLineEnds(const m3dLoopC& loop, const vec2d& origin, const vec2d& direction,
                     pageMemC<holeProfilePointS>& points) {
    for (int32_t i = 0; i < loop.getShapeCount(); ++i) {
        const m3dShapeBaseC shape = loop.getShape(i);
        if (shape.hasNode() == 0 || !isLine(shape)) {
            return false;
        }
        vec2d start;
        vec2d end;
        lineEnds(shape.getNodeHandle(), &start, &end);
        m3dHoleDescriptionS::projectToAxis(points.append(), start, origin, direction);
        m3dHoleDescriptionS::projectToAxis(points.append(), end, origin, direction);
    }
    return true;
}

// Each distinct point once, at the place of its last occurrence.
pageMemC<holeProfilePointS> withoutDuplicates(const pageMemC<holeProfilePointS>& points) {
    pageMemC<holeProfilePointS> unique;
    for (uint64_t i = 0; i < points.count(); ++i) {
        for (uint64_t j = unique.count(); j-- > 0;) {
            if (isSamePoint(unique.at(j).point, points.at(i).point)) {
                unique.removeAt(j);
            }
        }
        unique.append(points.at(i));
    }
    return unique;
}

// The two points on the axis, the nearer to the axis origin first; false unless exactly two.
bool findAxisPoints(const pageMemC<holeProfilePointS>& points, holeProfilePointS axis[2]) {
    int32_t found = 0;
    for (uint64_t i = 0; i < points.count(); ++i) {
        if (!(points.at(i).radius < kPointTolerance)) {
            continue;
        }
        if (found == 2) {
            return false; // a third touch of the axis
        }
        axis[found++] = points.at(i);
    }
    if (found != 2) {
        return false;
    }
    if (axis[1].axialPosition < axis[0].axialPosition) {
        std::swap(axis[0], axis[1]);
    }
    return true;
}

// Whether no point lies clearly on the other side of the axis than the first point off it.
bool liesOnOneSide(const pageMemC<holeProfilePointS>& points) {
    double reference = 0.0;
    for (uint64_t i = 0; i < points.count(); ++i) {
        const double side = points.at(i).side;
        if (std::fabs(reference) <= kPointTolerance) {
            reference = side;
            continue;
        }
        if (std::fabs(side) > kPointTolerance && (side > 0.0) != (reference > 0.0)) {
            return false;
        }
    }
    return true;
}

bool liesBetween(const pageMemC<holeProfilePointS>& points, const holeProfilePointS axis[2]) {
    for (uint64_t i = 0; i < points.count(); ++i) {
        const double t = points.at(i).axialPosition;
        if (!(t - axis[0].axialPosition >= -kPointTolerance) ||
            !(axis[1].axialPosition - t >= -kPointTolerance)) {
            return false;
        }
    }
    return true;
}

// Removes the first line joining the two axis points (either way round); false when none does.
bool removeClosingEdge(m3dLoopC& loop, const vec2d& q0, const vec2d& q1) {
    for (int32_t i = 0; i < loop.getShapeCount(); ++i) {
        const m3dShapeBaseC shape = loop.getShape(i);
        vec2d start;
        vec2d end;
        lineEnds(shape.getNodeHandle(), &start, &end);
        if ((isSamePoint(start, q0) && isSamePoint(end, q1)) ||
            (isSamePoint(start, q1) && isSamePoint(end, q0))) {
            dropDetectedNode(shape.getNodeHandle());
            return true;
        }
    }
    return false;
}

// The shape after the current point of the walk, scanning from the last shape; -1 when none
// touches it. next is the shape's other end.
int32_t connectingShape(const m3dLoopC& loop, const vec2d& current, vec2d* next) {
    for (int32_t i = loop.getShapeCount() - 1; i >= 0; --i) {
        vec2d start;
        vec2d end;
        lineEnds(loop.getShape(i).getNodeHandle(), &start, &end);
        if (isSamePoint(start, current)) {
            *next = end;
            return i;
        }
        if (isSamePoint(end, current)) {
            *next = start;
            return i;
        }
    }
    return -1;
}

} // namespace

bool m3dHoleDescriptionS::detectExtrudeHole(const m3dFeatExtrudeC& extrude,
                                            const m3dSketchC& sketch) {
    *this = m3dHoleDescriptionS();
    m3dFeatExtrudeC feature(extrude.getNodeHandle(), 0);
    if (feature.hasDraftAngle() && feature.getDraftAngle() != 0.0) {
        return false;
    }
    const int32_t mode = feature.getParamAxisIndex();
    if (mode == 2) {
        return false;
    }
    if (sketch.getLoopCount() != 1) {
        return false;
    }
    const m3dLoopC loop = sketch.getLoop(0);
    if (loop.getShapeCount() != 1) {
        return false;
    }
    const m3dShapeBaseC shape = loop.getShape(0);
    // Only a circle with a radius makes a bore: an ellipse or a spline would read as radius 0.
    if (!isCircle(shape)) {
        return false;
    }
    mBaseCircle2dC circle(shape.getNodeHandle(), 0);
    const double circleRadius = circle.getRadius();
    if (!(circleRadius > 0.0)) {
        return false;
    }
    vec2d centre;
    circle.getPoint(&centre);
    m3dSketchBaseC placed(sketch.getNodeHandle(), 0);
    const matrixC4x4<double> frame = getTransformMatrix(placed);
    const vec3d normal = matrixRow(frame, 2);
    startPoint = transformPlanePoint2d(frame, centre);
    direction = mode == 0 ? normal : negatedVector(normal);
    depth = feature.getParam().getDouble();
    radius = circleRadius;
    orientation = matrixRow(frame, 0);
    return true;
}

bool m3dHoleDescriptionS::detectRevolveHole(const m3dFeatRotateC& revolve,
                                            const m3dSketchC& sketch) {
    *this = m3dHoleDescriptionS();
    m3dFeatRotateC feature(revolve.getNodeHandle(), 0);
    if (feature.getParam().getDouble() != 360.0) {
        return false; // a partial revolve is no hole
    }
    m3dSketchBaseC placed(sketch.getNodeHandle(), 0);
    vec2d a;
    vec2d b;
    if (placed.getCenterLinePoints(&a, &b) == 0) {
        return false;
    }
    const vec2d along = b - a;
    const double length = std::hypot(along.x, along.y);
    if (!(length >= kShortestHoleCentreLine)) {
        return false; // no axis direction: it would spread NaN into the record
    }
    const vec2d d = along * (1.0 / length);
    const matrixC4x4<double> frame = getTransformMatrix(placed);
    vec3d axis3 =
        addVectors(transformPlanePoint2d(frame, b), negatedVector(transformPlanePoint2d(frame, a)));
    if (!(vectorLength(axis3) > 0.0)) {
        return false; // a placement that collapses the axis
    }

    m3dLoopsC loops = copyLoops(sketch);
    if (loops.getLoopCount() != 1) {
        return false;
    }
    m3dLoopC loop = loops.getFirstLoop();
    loop.mergeCollinearLines();
    pageMemC<holeProfilePointS> points;
    if (!projectLineEnds(loop, a, d, points)) {
        return false;
    }
    points = withoutDuplicates(points);
    holeProfilePointS axis[2];
    if (!findAxisPoints(points, axis) || !liesOnOneSide(points) || !liesBetween(points, axis)) {
        return false;
    }
    if (!removeClosingEdge(loop, axis[0].point, axis[1].point)) {
        return false;
    }
    const vec2d axisPoints[2] = {axis[0].point, axis[1].point};
    pageMemC<holeProfilePointS> chain;
    if (!buildProfileChain(loop, axisPoints, d, chain) || chain.count() > kProfileCapacity) {
        return false;
    }
    int32_t kinds[kProfileCapacity];
    double lengths[kProfileCapacity];
    double radii[kProfileCapacity];
    double angles[kProfileCapacity];
    const int32_t n = segmentProfile(kProfileCapacity, chain, kinds, lengths, radii, angles);
    if (n == -1 || !classifyProfile(n, kinds, lengths, radii, angles)) {
        return false;
    }
    startPoint = transformPlanePoint2d(frame, axisPoints[0]);
    setVectorLength(axis3, 1.0);
    direction = axis3;
    orientation = matrixRow(frame, 2);
    setVectorLength(orientation, 1.0);
    if (inverted) {
        reverse();
    }
    return true;
}

bool m3dHoleDescriptionS::buildProfileChain(m3dLoopC& loop, const vectorC2d<double> axisPoints[2],
                                            const vectorC2d<double>& axisDirection,
                                            pageMemC<holeProfilePointS>& chain) {
    pageMemC<vec2d> walk;
    vec2d current = axisPoints[0];
    walk.append(current);
    while (loop.getShapeCount() > 0) {
        vec2d next;
        const int32_t index = connectingShape(loop, current, &next);
        if (index < 0) {
            return false;
        }
        walk.append(next);
        dropDetectedNode(loop.getShape(index).getNodeHandle());
        current = next;
    }
    for (uint64_t i = 0; i < walk.count(); ++i) {
        projectToAxis(chain.append(), walk.at(i), axisPoints[0], axisDirection);
    }
    return true;
}
