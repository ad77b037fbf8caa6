// A small geometric reading of a part's body features, shared by the tests of the rewrites of a
// part's feature list: for each extrude or revolve, the 3D images of its profile's vertices at the
// start and at the end of its extent. A rewrite that keeps the solid keeps the set of these
// points, so tests compare sets of points rather than node texts.
#pragma once

#include "model/features/m3dFeatParamFieldC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaTreeApi.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace partFootprint {

// The 2D values of every "POINT" under the node (a loop, a shape), in tree order.
inline void collectLoopPoints(metaTreePtrT node, std::vector<vec2d>& out) {
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child).toUtf8() == "POINT") {
            out.push_back(metaObjPoint2dC(child, 0).getPoint());
        } else if (metaApi::isNameNode(child)) {
            collectLoopPoints(child, out);
        }
    }
}

// The profile vertices of the sketch (every point of every "LOOP") in model coordinates.
inline std::vector<vec3d> profileVertices(m3dSketchC& sketch) {
    const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    std::vector<vec2d> points;
    for (int32_t i = 0; i < sketch.getLoopCount(); ++i) {
        collectLoopPoints(sketch.getLoop(i).getNodeHandle(), points);
    }
    std::vector<vec3d> vertices;
    for (const vec2d& point : points) {
        vertices.push_back(transformPoint(vec3d(point.x, point.y, 0.0), placement));
    }
    return vertices;
}

// The point turned by the angle (degrees) about the axis through a and b (right-hand rule).
inline vec3d turnedAbout(const vec3d& point, const vec3d& a, const vec3d& b, double degrees) {
    vec3d axis = b - a;
    setVectorLength(axis, 1.0);
    const double angle = degrees * 3.141592653589793 / 180.0;
    const vec3d v = point - a;
    const vec3d along = scaledVector(axis, dot3(v, axis));
    const vec3d across = v - along;
    const vec3d turned = addVectors(scaledVector(across, std::cos(angle)),
                                    scaledVector(crossProduct(axis, across), std::sin(angle)));
    return addVectors(addVectors(a, along), turned);
}

// The footprint of one body feature ("BASE" or "CUT", TYP "EXTRUDE" or "ROTATE") whose profile
// sketch (USED) is found in the collection holding it: an extrude's vertices moved along its
// sketch normal to both ends of its extent (0 to E, 0 to −E or −E to E by its mode), a revolve's
// vertices turned about its centre line to the start, middle and end of its angle. Empty for
// any other feature or a profile that is not found.
inline std::vector<vec3d> ofFeature(metaTreePtrT node) {
    m3dFeatGenC feature(node, 0);
    const std::string tag = metaApi::isNameNode(node) ? metaApi::getTag(node).toUtf8() : "";
    if (tag != "BASE" && tag != "CUT") {
        return {};
    }
    m3dSketchC sketch = feature.findFeatureSketch();
    if (!sketch.m3dSketchBaseC::hasNode()) {
        return {};
    }
    const double extent = feature.getParamField().getTriple()[0];
    const int32_t mode = feature.getParamAxisIndex();
    const double from = mode == 2 ? -extent : 0.0;
    const double to = mode == 1 ? -extent : extent;
    const std::vector<vec3d> vertices = profileVertices(sketch);
    std::vector<vec3d> footprint;
    if (feature.isExtrude()) {
        const mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
        const vec3d normal(placement.m[2][0], placement.m[2][1], placement.m[2][2]);
        for (const vec3d& v : vertices) {
            footprint.push_back(addVectors(v, scaledVector(normal, from)));
            footprint.push_back(addVectors(v, scaledVector(normal, to)));
        }
    } else if (feature.isRotate()) {
        vec3d a;
        vec3d b;
        static_cast<m3dSketchBaseC&>(sketch).getCenterLinePoints3d(&a, &b);
        for (const vec3d& v : vertices) {
            for (const double angle : {from, (from + to) / 2.0, to}) {
                footprint.push_back(turnedAbout(v, a, b, angle));
            }
        }
    }
    return footprint;
}

// The footprints of every direct child of the list, one after the other.
inline std::vector<vec3d> ofList(metaTreePtrT list) {
    std::vector<vec3d> footprint;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        const std::vector<vec3d> own = ofFeature(child);
        footprint.insert(footprint.end(), own.begin(), own.end());
    }
    return footprint;
}

// Every point moved by the offset.
inline std::vector<vec3d> moved(const std::vector<vec3d>& points, const vec3d& offset) {
    std::vector<vec3d> out;
    for (const vec3d& p : points) {
        out.push_back(addVectors(p, offset));
    }
    return out;
}

// Whether each set holds a point within the tolerance (per coordinate) of every point of the
// other: the two footprints cover the same places, whatever the order and repetitions.
inline bool sameSet(const std::vector<vec3d>& a, const std::vector<vec3d>& b,
                    double tolerance = 1e-9) {
    const auto covers = [tolerance](const std::vector<vec3d>& set, const vec3d& p) {
        return std::any_of(set.begin(), set.end(),
                           [&](const vec3d& q) { return isEqualPoint3d(p, q, tolerance); });
    };
    return std::all_of(a.begin(), a.end(), [&](const vec3d& p) { return covers(b, p); }) &&
           std::all_of(b.begin(), b.end(), [&](const vec3d& p) { return covers(a, p); });
}

} // namespace partFootprint
