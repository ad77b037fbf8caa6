// m3dPartC: the cosmetic sketches of a part, collected as copies turned to face a reference's
// third axis, and the axis records of its features (see m3dPartC.h).

#include "model/m3d/m3dPartC.h"

#include "model/m3d/axisDirection.h"
#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dCosSketchRetC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/features/featureGeometry.h"
#include "model/features/featureMatrices.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace {

using patternGeometry::product;
using patternGeometry::row;
using patternGeometry::translation;

// A sketch whose normal has at least this dot product with the reference axis faces along it.
constexpr double kFacesAlong = 0.99999999;
// A centre line whose dot product with the reference axis exceeds this is not perpendicular to
// it: no turn about it brings the normal onto the axis.
constexpr double kPerpendicularUpTo = 1e-8;
// A centre line shorter than this has no direction to turn about.
constexpr double kShortestCollectedCentreLine = 1e-12;

// The frame the copy of the sketch gets so that it faces along z: its own when it already does,
// else the frame turned about the centre line. False when the sketch cannot be turned so.
bool facingFrame(m3dAnnotationCosSketchC& sketch, const vec3d& z, matrixC4x4<double>& frame) {
    frame = getTransformMatrix(sketch);
    vec3d normal = row(frame, 2);
    if (std::fabs(dot3(normal, z)) >= kFacesAlong) {
        return true;
    }
    vec2d start;
    vec2d end;
    if (m3dSketchBaseC(sketch.getNodeHandle(), 0).getCenterLinePoints(&start, &end) == 0) {
        return false;
    }
    const vec3d p1 = transformPlanePoint2d(frame, start);
    const vec3d p2 = transformPlanePoint2d(frame, end);
    const vec3d along = addVectors(p2, negatedVector(p1));
    const double length = vectorLength(along);
    if (!(length >= kShortestCollectedCentreLine)) {
        return false; // no direction: the turn would write NaN into the copy
    }
    vec3d u = scaledVector(along, 1.0 / length);
    if (!(std::fabs(dot3(u, z)) <= kPerpendicularUpTo)) {
        return false;
    }
    const double degrees = angleAboutAxis(u, normal, z);
    frame = product(product(product(frame, translation(negatedVector(p1))),
                            makeAxisRotationMatrix(u.x, u.y, u.z, degrees)),
                    translation(p1));
    return true;
}

// Whether the direct children of the list hold a feature pattern.
bool holdsPattern(const metaObjectC& items) {
    return items.hasChildNamed(m3dFeatPatternC::keyword()) != 0;
}

// Appends the children of the object's "ANNOTATIONSETS"/"ANNOTATIONSETCOSDRAWS" to out, when both
// exist; creates nothing.
void appendCosmeticDraws(const metaObjectC& object, pageMemC<m3dAnnotationCosSketchC>& out) {
    const metaTreePtrT sets = object.childNamedAt(m3dAnnotationSetsC::keyword());
    const metaTreePtrT draws =
        metaObjectC(sets, 0).childNamedAt(m3dAnnotationSetCosmeticDrawsC::keyword());
    if (draws != 0) {
        m3dAnnotationSetCosmeticDrawsC(draws, 0).getCosmeticSketches(out);
    }
}

// The cosmetic sketches as listCosmeticSketches lists them, creating nothing.
pageMemC<m3dAnnotationCosSketchC> existingCosmeticSketches(const metaObjectC& part) {
    pageMemC<m3dAnnotationCosSketchC> sketches;
    appendCosmeticDraws(part, sketches);
    const metaObjectC items(part.childNamedAt(m3dPartItemsC::keyword()), 0);
    for (int32_t i = 0; i < items.childCount(); ++i) {
        appendCosmeticDraws(metaObjectC(items.childAtPosition(static_cast<uint32_t>(i)), 0),
                            sketches);
    }
    return sketches;
}

// The collection proper, over a part whose patterns are not looked at (source: the part itself
// or its expanded copy); the copies carry the number of the owner part, read only once there is
// a copy, so a collection of nothing changes nothing.
void collectFacingCopies(m3dPartC& source, m3dPartC& owner, const matrixC4x4<double>& reference,
                         metaObjKeyContainerC& out) {
    pageMemC<m3dAnnotationCosSketchC> sketches = existingCosmeticSketches(source.object());
    const vec3d z = row(reference, 2);
    int32_t ownerNumber = 0;
    bool isNumberRead = false;
    for (uint64_t i = 0; i < sketches.count(); ++i) {
        matrixC4x4<double> frame;
        if (!facingFrame(sketches.at(i), z, frame)) {
            continue;
        }
        if (!isNumberRead) {
            ownerNumber = owner.getDocNumber();
            isNumberRead = true;
        }
        // The copy is owned until it hangs under out, so nothing is left over on the way.
        m3dCosSketchRetC copy(metaApi::cloneTree(sketches.at(i).getNodeHandle()), 1);
        setTransformMatrix(copy, frame);
        copy.setOwnerPartNumber(ownerNumber);
        (void)out.attachNode(copy.getNodeHandle(), 0);
        copy.clearOwns();
    }
}

} // namespace

pageMemC<m3dAnnotationCosSketchC> m3dPartC::listCosmeticSketches() {
    if (hasNode() == 0) {
        return pageMemC<m3dAnnotationCosSketchC>();
    }
    (void)getPartItems(); // appended when missing
    return existingCosmeticSketches(object());
}

void m3dPartC::collectCosmeticSketches(const matrixC4x4<double>& reference,
                                       metaObjKeyContainerC& out) {
    if (hasNode() == 0) {
        return;
    }
    if (!holdsPattern(metaObjectC(object().childNamedAt(m3dPartItemsC::keyword()), 0))) {
        collectFacingCopies(*this, *this, reference, out);
        return;
    }
    // The sketches of patterned features exist once per instance only in the expanded form. The
    // copy is collected once, as it is after the expansion: a pattern the expansion could not
    // unroll contributes what it holds, and there is no second expansion.
    m3dPartC expanded(metaApi::cloneTree(getNodeHandle()), 1);
    (void)expanded.expandLeafDocumentPatterns();
    collectFacingCopies(expanded, *this, reference, out);
}

void m3dPartC::collectDocumentAxes(const matrixC4x4<double>& reference, pageMemC<featureAxisS>& out,
                                   bool all) {
    if (hasNode() == 0) {
        return;
    }
    pageMemC<featureAxisS> axes;
    (void)getPartItems().collectAxes(axes);
    const int32_t number = getDocNumber();
    for (uint64_t i = 0; i < axes.count(); ++i) {
        featureAxisS& record = axes.at(i);
        record.docNumber = number;
        if (all || classifyAxisDirection(record, reference)) {
            out.append(record);
        }
    }
}

pageMemC<m3dAnnotationCosSketchC> cosmeticSketchesOfSketch(const m3dFeatGenC& feature) {
    if (feature.hasTag(m3dSketchBaseC::keyword()) == 0) {
        return pageMemC<m3dAnnotationCosSketchC>();
    }
    return m3dSketchC(feature.getNodeHandle(), 0).getCosmeticSketches();
}
