// m3dFeatGenC: the queries on a feature pattern: its layout sketch and base feature, the placement
// of each copy, the base feature's sketch, the layout tests, and the pattern that repeats a
// feature (see m3dFeatGenC.h).

#include "model/features/m3dFeatGenC.h"

#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatPatternSketchC.h"
#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/m2d/mValueHelpers.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <numbers>
#include <vector>

using patternGeometry::placementOf;
using patternGeometry::product;
using patternGeometry::row;
using patternGeometry::translation;

namespace {

// The normals (row 2) and origins (row 3) of the layout sketch F and of the base sketch S.
struct layoutFramesS {
    vec3d normalF;
    vec3d originF;
    vec3d normalS;
    vec3d originS;
};

// Both frames are read afresh from the tree at each call. A base sketch that is not found enters
// with the identity placement, so the layout tests then compare F with the normal (0, 0, 1) and
// the origin (0, 0, 0) instead of failing.
layoutFramesS layoutFrames(m3dFeatGenC& pattern) {
    const mat4x4d f = placementOf(pattern.getPatternSketch());
    const m3dSketchC sketch = pattern.getBaseFeatureSketch();
    const mat4x4d s = placementOf(static_cast<const m3dSketchBaseC&>(sketch));
    return {row(f, 2), row(f, 3), row(s, 2), row(s, 3)};
}

} // namespace

// The node test comes first because childByName appends a missing FPSKETCH, which needs a node to
// hang it on.
m3dFeatPatternSketchC m3dFeatGenC::getPatternSketch() {
    if (!hasNode()) {
        return m3dFeatPatternSketchC();
    }
    return m3dFeatPatternSketchC(childByName("FPSKETCH"), 0);
}

// The base feature is looked up by name at each call and nothing is cached, so a rename has to
// reach FPBASEFEAT as well or the lookup no longer finds the feature.
m3dFeatGenC m3dFeatGenC::getBaseFeature() {
    m3dFeatureBaseCollectionC collection = getParentCollection();
    if (!collection.hasNode()) {
        return m3dFeatGenC();
    }
    mzComStringC name;
    getPatternBaseFeature().getName(name);
    m3dFeatGenC found = collection.findFeatureByName(name);
    // A pattern that names itself repeats nothing: answering itself would make every question
    // passed on to the base feature come back here.
    if (found.getNodeHandle() == getNodeHandle()) {
        return m3dFeatGenC();
    }
    return found;
}

// Points are row vectors here, so the matrices of a product act from left to right. Example with F
// the identity, centre (0, 0), P = (1, 0, 0) and p = (0, 1): the shift is (-1, 1, 0) and the turn
// 90 degrees about p, so (2, 0, 0) goes to (1, 1, 0) and then to (0, 2, 0), keeping its place
// outward of P.
matrixC4x4<double> m3dFeatGenC::getInstanceMatrix(const vectorC2d<double>& point) {
    m3dFeatPatternSketchC sketch = getPatternSketch();
    const mat4x4d frame = placementOf(sketch);
    const bool hasCentre = sketch.hasRotCenterPoint();
    const vec2d centre = hasCentre ? sketch.getRotCenterPoint().getPoint() : vec2d();
    const vec3d base = getPatternBaseFeature().getPoint().getPoint();
    const vec3d inPlane(point.x, point.y, 0.0);
    const vec3d target = transformPoint(inPlane, frame);
    const mat4x4d moved = translation(target - base);
    const vec2d fromCentre = point - centre;
    // A layout point on the centre has no polar angle to turn by, so the copy is only shifted, as
    // it is without a centre.
    if (!hasCentre || std::hypot(fromCentre.x, fromCentre.y) <= 1e-5) {
        return moved;
    }
    // The base point's foot on the sketch plane, in the sketch's coordinates.
    const vec3d origin = row(frame, 3);
    const vec3d normal = row(frame, 2);
    // Signed distance from the sketch plane; taking it off along the normal gives the foot only
    // because the normal has length 1.
    const double height = dot3(base - origin, normal);
    const vec3d foot = base - scaledVector(normal, height);
    mat4x4d inverse;
    invertRigidMatrix4x4(frame, inverse);
    const vec3d footInPlane = transformPoint(foot, inverse);
    const vec2d baseInPlane(footInPlane.x, footInPlane.y);
    const vec2d xAxis(1.0, 0.0);
    // Each angle runs from the vector to the x axis, the reverse of a polar angle, hence the base
    // point's comes first: a base at 30 degrees and a copy at 120 give a turn of 90.
    const double degrees =
        angleBetween2dDeg(baseInPlane - centre, xAxis) - angleBetween2dDeg(fromCentre, xAxis);
    // The turn is about the layout point and not the centre: the shift has already brought P
    // there, and this keeps it in place.
    const mat4x4d turn =
        product(product(translation(scaledVector(inPlane, -1.0)),
                        patternGeometry::rotationAboutZ(degrees * std::numbers::pi / 180.0)),
                translation(inPlane));
    // Shift in space, go into sketch coordinates, turn about the sketch normal, come back; another
    // order would turn about the wrong axis.
    return product(product(product(moved, inverse), turn), frame);
}

m3dSketchC m3dFeatGenC::getBaseFeatureSketch() {
    m3dFeatGenC base = getBaseFeature();
    if (!base.hasNode()) {
        return m3dSketchC();
    }
    mzComStringC name;
    // The kind decides where the sketch's name is kept, so it is settled before any name is read;
    // other kinds give a view without node.
    if (isBaseNode(base) || isCutNode(base)) {
        name = base.getUsed();
    } else if (isSweep(base)) {
        name = m3dFeatSweepC(base.getNodeHandle(), 0).getSketchList().stringAt(0);
    } else {
        return m3dSketchC();
    }
    m3dFeatureBaseCollectionC collection = getParentCollection();
    return m3dSketchC(collection.findFeatureByName(name).getNodeHandle(), 0);
}

bool m3dFeatGenC::isBasePointOnSketchPlane() {
    const mat4x4d frame = placementOf(getPatternSketch());
    const vec3d base = getPatternBaseFeature().getPoint().getPoint();
    return std::fabs(dot3(row(frame, 2), base - row(frame, 3))) < 1e-8;
}

bool m3dFeatGenC::isBaseFeatureParallelToSketchNormal() {
    const vec3d normal = row(placementOf(getPatternSketch()), 2);
    m3dFeatGenC base = getBaseFeature();
    // The question goes to the class registered for the base feature's own tag; a pattern without
    // a base feature answers false.
    return base.hasNode() && base.isParallelTo(normal);
}

bool m3dFeatGenC::isBaseSketchCodirectional() {
    const layoutFramesS frames = layoutFrames(*this);
    // The bound allows about 0.08 degrees between the normals; opposite normals give -1 and fail.
    return dot3(frames.normalS, frames.normalF) > 0.999999;
}

bool m3dFeatGenC::isBaseSketchPerpendicular() {
    const layoutFramesS frames = layoutFrames(*this);
    return isPerpendicular3d(frames.normalS, frames.normalF);
}

bool m3dFeatGenC::isBaseSketchParallel() {
    const layoutFramesS frames = layoutFrames(*this);
    return isParallelDirection(frames.normalS, frames.normalF);
}

bool m3dFeatGenC::isBaseSketchCoplanar() {
    // The offset tested below means something only for parallel planes: a tilted plane can still
    // have its origin on the other one.
    if (!isBaseSketchParallel()) {
        return false;
    }
    const layoutFramesS frames = layoutFrames(*this);
    // Only the offset along the normal counts: with normal (0, 0, 1), origins (3, 4, 0) and (0, 0,
    // 0) are coplanar.
    return std::fabs(dot3(frames.originS - frames.originF, frames.normalF)) < 1e-8;
}

m3dFeatPatternC m3dFeatGenC::findPatternOfBaseFeature() {
    const std::vector<metaTreePtrT> patterns = findPatternsOfBaseFeature(true);
    return patterns.empty() ? m3dFeatPatternC() : m3dFeatPatternC(patterns.front(), 0);
}

std::vector<metaTreePtrT> m3dFeatGenC::findPatternsOfBaseFeature(bool firstOnly) {
    std::vector<metaTreePtrT> patterns;
    const m3dFeatureBaseCollectionC collection = getParentCollection();
    if (!collection.hasNode() || !hasNode()) {
        return patterns;
    }
    mzComStringC name;
    getName(name);
    // The base feature is the one its name finds, so comparing the names answers the same as
    // comparing the features, without a search per pattern.
    for (metaTreePtrT child = metaApi::getFirstChild(collection.getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        // Must precede the accessor below, which appends a missing FPBASEFEAT and would so alter
        // features of other kinds.
        if (!isFeatPatternHandle(child)) {
            continue;
        }
        m3dFeatPatternC pattern(child, 0);
        mzComStringC baseName;
        if (pattern.getPatternBaseFeature().getName(baseName) == name) {
            patterns.push_back(child);
            if (firstOnly) {
                break;
            }
        }
    }
    return patterns;
}
