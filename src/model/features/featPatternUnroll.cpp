// The three ways of copying a pattern's base feature into an unroll context (see
// featPatternUnroll.h).

#include "model/features/featPatternUnroll.h"

#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/meta/metaObjEnumC.h"

#include <cmath>
#include <vector>

using patternGeometry::placementOf;
using patternGeometry::product;

namespace {

// What every path reads once: the pattern, its base feature, the collection holding both, the
// pattern's place in it and its NAME.
struct unrollInputS {
    m3dFeatGenC& pattern;
    m3dFeatGenC& base;
    m3dFeatureBaseCollectionC& collection;
    // Passed as the count to findOrCreatePlane, so the search in the collection stops before the
    // pattern itself and a plane behind it is not reused.
    int32_t position;
    mzComStringC name;
};

mzComStringC numbered(const mzComStringC& text, int32_t n) {
    return text + mzComStringC::number(n);
}

// The layout points in child order, without those on the base point's own place.
std::vector<vec2d> instancePoints(m3dFeatGenC& pattern) {
    // The base point is brought into the layout sketch's coordinates first, because the layout
    // points are stored in them. A point is dropped only when both coordinates lie within 1e-6 of
    // the base: with the base at (10, 5), (10, 20) stays and (10.0000001, 5) goes. The points left
    // keep their order, which fixes the numbers in the copies' names.
    m3dFeatPatternSketchC sketch = pattern.getPatternSketch();
    const vec2d base = patternGeometry::planeCoordinates(
        placementOf(sketch), pattern.getPatternBaseFeature().getPoint().getPoint());
    std::vector<vec2d> points;
    const m3dFeatPatternSketchPointsC list = sketch.getSketchPoints();
    metaObjEnumC walk = metaObjEnumC::begin(list, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const vec2d point = metaObjPoint2dC(walk.current(), 0).getPoint();
        if (std::fabs(point.x - base.x) > 1e-6 || std::fabs(point.y - base.y) > 1e-6) {
            points.push_back(point);
        }
    }
    return points;
}

// The sketch of the collection with the name; a view without node when there is none.
m3dSketchC sketchNamed(m3dFeatureBaseCollectionC& collection, const mzComStringC& name) {
    return m3dSketchC(collection.findFeatureByName(name).getNodeHandle(), 0);
}

// Copies the drilling whole, then gives the sketch and body nested in the clone new names and ties
// them together again by name. A clone whose history lacks either one ends the run with 0; that
// clone and the ones before it stay in the context until it is reset or dropped.
int32_t unrollDrillings(const unrollInputS& in, const std::vector<vec2d>& points,
                        featPatternUnrollContextC& context) {
    const mzComStringC prefix = in.name + "_";
    for (size_t i = 0; i < points.size(); ++i) {
        const int32_t n = static_cast<int32_t>(i);
        const mat4x4d matrix = in.pattern.getInstanceMatrix(points[i]);
        const metaTreePtrT clone = in.base.cloneNode(1);
        context.appendItem(clone);
        m3dFeatDrillingC drilling(clone, 0);
        drilling.setName(
            context.freeFeatureName(in.collection, numbered(in.name + "_DRILLING_", n)));
        // The move comes before the nested sketch's placement is read below, so the plane is
        // sought for the moved frame and needs no further product with the matrix.
        drilling.transform(matrix);
        m3dFeatureBaseCollectionC history = drilling.getAlternateHistory();
        m3dSketchC sketch(history.childAt(0), 0);
        m3dFeatGenC body(history.childAt(1), 0);
        if (!isSketch(static_cast<m3dSketchBaseC&>(sketch)) || !body.hasNode()) {
            return 0;
        }
        m3dFeatGenC& sketchFeature = sketch;
        // The name is reserved while the arguments are evaluated, before the search: when a
        // matching plane is found, P_PLANE_n counts as taken although nothing bears it.
        m3dPlaneC plane = context.findOrCreatePlane(
            in.collection, in.position,
            context.freeFeatureName(in.collection, numbered(prefix + "PLANE_", n)),
            placementOf(static_cast<m3dSketchBaseC&>(sketch)), false);
        // The old sketch name is read here, before setName replaces it: pattern "Holes", sketch
        // "K" and n = 2 give "Holes_K_2". The result is kept because freeFeatureName may add a
        // suffix, and the body's USED must carry the final name.
        const mzComStringC sketchName = context.freeFeatureName(
            in.collection, numbered(prefix + geomOpName(sketchFeature) + "_", n));
        sketchFeature.setName(sketchName);
        // The name comes from the plane returned, not from the one asked for, since a plane that
        // was found keeps its own.
        sketch.getSketchOn().setPlaneName(geomOpName(plane));
        body.setName(
            context.freeFeatureName(in.collection, numbered(prefix + geomOpName(body) + "_", n)));
        body.setUsed(sketchName);
    }
    return 1;
}

// Here k counts sketch copies, not points. For a sweep over two sketches the first point makes
// P_SWEEP_0 with P_SKETCH_0 and P_SKETCH_1, and the second makes P_SWEEP_2 with P_SKETCH_2 and
// P_SKETCH_3. With an empty list k stands still, and the second sweep becomes P_SWEEP_0_2 through
// freeFeatureName.
int32_t unrollSweeps(const unrollInputS& in, const std::vector<vec2d>& points,
                     featPatternUnrollContextC& context) {
    const mzComStringC prefix = in.name + "_";
    int32_t k = 0;
    for (const vec2d& point : points) {
        const mat4x4d matrix = in.pattern.getInstanceMatrix(point);
        const metaTreePtrT clone = in.base.cloneNode(1);
        context.appendItem(clone);
        m3dFeatSweepC sweep(clone, 0);
        sweep.setName(context.freeFeatureName(in.collection, numbered(prefix + "SWEEP_", k)));
        sweep.transform(matrix);
        m3dFeatSweepSketchListC list = sweep.getSketchList();
        for (int32_t r = 0; r < list.count(); ++r) {
            // The clone's list still holds the original name at r, as entry r is overwritten only
            // at the end of this pass. The name is looked up in the collection, so the copy is
            // made from the unmoved original.
            const m3dSketchC source = sketchNamed(in.collection, list.stringAt(r));
            if (!source.m3dSketchBaseC::hasNode()) {
                return 0;
            }
            // The source sketch has not been moved, so its frame is taken through the instance
            // matrix here; copySketch applies the same matrix to the copy, which keeps sketch and
            // plane together.
            const mat4x4d frame =
                product(placementOf(static_cast<const m3dSketchBaseC&>(source)), matrix);
            m3dPlaneC plane = context.findOrCreatePlane(
                in.collection, in.position,
                context.freeFeatureName(in.collection, numbered(prefix + "PLANE_", k)), frame,
                false);
            m3dSketchC copy = context.copySketch(
                source, context.freeFeatureName(in.collection, numbered(prefix + "SKETCH_", k)),
                matrix, geomOpName(plane));
            // Redirects the clone's entry to the copy; without this the moved sweep would still
            // name the original sketch.
            list.setStringAt(r, geomOpName(static_cast<m3dFeatGenC&>(copy)));
            ++k;
        }
    }
    return 1;
}

int32_t unrollBodies(const unrollInputS& in, const std::vector<vec2d>& points,
                     featPatternUnrollContextC& context) {
    // Each copy stands on a copy of the base's sketch: a base without one (its USED names
    // nothing, or it is no body feature) cannot be unrolled, and the pattern stays.
    const m3dSketchC sketch = in.pattern.getBaseFeatureSketch();
    if (!isSketch(static_cast<const m3dSketchBaseC&>(sketch))) {
        return 0;
    }
    // Frame and base name are the same for all points, so they are read once, before the loop.
    const mat4x4d sketchFrame = placementOf(static_cast<const m3dSketchBaseC&>(sketch));
    const mzComStringC baseName = geomOpName(in.base);
    int32_t n = 1;
    for (const vec2d& point : points) {
        const mat4x4d matrix = in.pattern.getInstanceMatrix(point);
        m3dPlaneC plane = context.findOrCreatePlane(
            in.collection, in.position,
            context.freeFeatureName(in.collection, numbered(in.name + " Plane ", n)),
            product(sketchFrame, matrix), false);
        // Plane, sketch copy and feature copy are made in this order because each refers to the
        // one before it by name, and that name is final only once freeFeatureName has answered.
        m3dSketchC copy = context.copySketch(
            sketch, context.freeFeatureName(in.collection, numbered(in.name + "_SKETCH_", n)),
            matrix, geomOpName(plane));
        const metaTreePtrT clone = in.base.cloneNode(1);
        context.appendItem(clone);
        m3dGeomOpBaseC feature(clone, 0);
        feature.transform(matrix);
        // For a base named "Pad" the first copy asks for "Pad_1"; if a feature of that name exists
        // already, it becomes "Pad_1_2".
        feature.setName(context.freeFeatureName(in.collection, numbered(baseName + "_", n)));
        feature.setUsed(geomOpName(static_cast<m3dFeatGenC&>(copy)));
        ++n;
    }
    return 1;
}

} // namespace

// Clears the context before anything can fail, so a missing base feature leaves it empty instead
// of holding an earlier run's copies. The kind of the base then picks one of three paths, which
// differ in where the sketches are found: inside the drilling, in the sweep's list, or through the
// base feature's sketch.
int32_t unrollPattern(m3dFeatGenC& pattern, featPatternUnrollContextC& context) {
    context.reset();
    m3dFeatGenC base = pattern.getBaseFeature();
    if (!base.hasNode()) {
        return 0;
    }
    m3dFeatureBaseCollectionC collection = pattern.getParentCollection();
    // The struct holds references to the locals above and to the caller's pattern, so it must not
    // outlive this call.
    const unrollInputS in{pattern, base, collection, collection.indexOf(pattern.getNodeHandle()),
                          geomOpName(pattern)};
    const std::vector<vec2d> points = instancePoints(pattern);
    // No instance besides the base is a success with an empty context, not a failure.
    if (points.empty()) {
        return 1;
    }
    if (isDrillingNode(base)) {
        return unrollDrillings(in, points, context);
    }
    if (isSweep(base)) {
        return unrollSweeps(in, points, context);
    }
    // Takes whatever is neither drilling nor sweep; a base without a sketch is turned down there
    // with 0.
    return unrollBodies(in, points, context);
}
