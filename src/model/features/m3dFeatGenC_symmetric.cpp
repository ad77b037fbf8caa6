// m3dFeatGenC: the rewrite of a body feature whose extent runs to both sides of its sketch into
// one-sided features (see m3dFeatGenC.h).

#include "model/features/m3dFeatGenC.h"

#include "model/features/featureMatrices.h"
#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dFeatPatternBaseFeatC.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"

namespace {

constexpr int32_t kSymmetricAxisIndex = 2;

const mzComStringC& copySuffix() {
    static const mzComStringC suffix("_CPY", -1);
    return suffix;
}

// A deep copy of the node inserted right after it, with its NAME + "_CPY"; a view of the copy.
m3dFeatGenC insertNamedCopyAfter(m3dFeatureBaseCollectionC& list, m3dGeomOpBaseC& original) {
    metaObjectC source(original.getNodeHandle(), 0);
    m3dFeatGenC copy = list.insertFeatureNode(source, 1, 0, original.getNodeHandle());
    copy.setName(geomOpName(original) + copySuffix());
    return copy;
}

// The list holding the feature when it is a part's item list and the feature is still symmetric;
// an empty list otherwise.
m3dFeatureBaseCollectionC symmetricFeatureList(m3dFeatGenC& feature) {
    m3dFeatureBaseCollectionC list = feature.getParentCollection();
    if (!list.isPartItems() || feature.getParamAxisIndex() != kSymmetricAxisIndex) {
        return m3dFeatureBaseCollectionC();
    }
    return list;
}

// The drafted symmetric extrude F on sketch S becomes F (0 to +E) and F_CPY (0 to −E) on a copy
// S_CPY of S; a pattern repeating F gets a copy repeating F_CPY.
bool splitDrafted(m3dFeatGenC& feature) {
    m3dFeatureBaseCollectionC list = symmetricFeatureList(feature);
    m3dSketchC sketch = feature.findFeatureSketch();
    if (!list.hasNode() || !sketch.m3dSketchBaseC::hasNode()) {
        return false;
    }
    m3dFeatGenC sketchCopy = insertNamedCopyAfter(list, static_cast<m3dFeatGenC&>(sketch));
    m3dFeatGenC featureCopy = insertNamedCopyAfter(list, feature);
    featureCopy.setUsed(geomOpName(sketchCopy));
    feature.setParamAxisIndex(0);
    featureCopy.setParamAxisIndex(1);
    if (m3dFeatPatternC pattern = feature.findPatternOfBaseFeature(); pattern.hasNode()) {
        m3dFeatGenC patternCopy = insertNamedCopyAfter(list, pattern);
        m3dFeatPatternC(patternCopy.getNodeHandle(), 0)
            .getPatternBaseFeature()
            .setName(geomOpName(featureCopy));
    }
    return true;
}

// The sketch that the feature may move: the sketch itself when no other feature of the list
// uses it, else a copy "<sketch>_CPY" inserted after it that the feature is built on instead.
m3dSketchC sketchToMove(m3dFeatureBaseCollectionC& list, m3dFeatGenC& feature, m3dSketchC& sketch) {
    const mzComStringC featureName = geomOpName(feature);
    const pageMemC<mzComStringC> users =
        list.collectUsersOf(geomOpName(static_cast<m3dFeatGenC&>(sketch)));
    bool shared = false;
    for (uint64_t i = 0; i < users.count(); ++i) {
        shared = shared || !(users.at(i) == featureName);
    }
    if (!shared) {
        return sketch;
    }
    m3dFeatGenC copy = insertNamedCopyAfter(list, static_cast<m3dFeatGenC&>(sketch));
    feature.setUsed(geomOpName(copy));
    return m3dSketchC(copy.getNodeHandle(), 0);
}

// The placement of a symmetric revolve's sketch turned by +angle about its centre line, and
// whether it has one: a line of no length has no direction to turn about.
bool turnedPlacement(m3dSketchC& sketch, double angle, mat4x4d& placement) {
    vec3d p1;
    vec3d p2;
    if (static_cast<m3dSketchBaseC&>(sketch).getCenterLineAxis3d(&p1, &p2) == 0) {
        return false;
    }
    const vec3d axis = p2 - p1;
    if (!(vectorLength(axis) >= 1e-12)) {
        return false;
    }
    const mat4x4d turn = patternGeometry::product(
        patternGeometry::product(patternGeometry::translation(vec3d(-p1.x, -p1.y, -p1.z)),
                                 makeAxisRotationMatrix(axis.x, axis.y, axis.z, angle)),
        patternGeometry::translation(p1));
    placement = patternGeometry::product(placement, turn);
    return true;
}

// The symmetric extrude without draft or the symmetric revolve keeps its node: its sketch moves
// to one end of the extent onto a new absolute plane, and the extent doubles.
bool moveSketch(m3dFeatGenC& feature) {
    m3dFeatureBaseCollectionC list = symmetricFeatureList(feature);
    m3dSketchC found = feature.findFeatureSketch();
    const bool extrude = feature.isExtrude();
    if (!list.hasNode() || !found.m3dSketchBaseC::hasNode() || (!extrude && !feature.isRotate())) {
        return false;
    }
    const double extent = feature.getParam().getDouble();
    mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(found));
    if (extrude) {
        const vec3d normal = patternGeometry::row(placement, 2);
        const vec3d origin = patternGeometry::row(placement, 3) - scaledVector(normal, extent);
        setTranslationRow(placement, origin);
    } else if (!turnedPlacement(found, extent, placement)) {
        return false;
    }
    m3dSketchC sketch = sketchToMove(list, feature, found);
    m3dAbsPlaneC plane(geomOpName(static_cast<m3dFeatGenC&>(sketch)) + copySuffix(), placement, 0);
    list.insertFeatureNode(plane, 0, sketch.m3dSketchBaseC::getNodeHandle(), 0);
    setTransformMatrix(static_cast<m3dSketchBaseC&>(sketch), placement);
    static_cast<m3dSketchBaseC&>(sketch).removeChildByKey(m3dSketchOnC::keyword());
    static_cast<m3dSketchBaseC&>(sketch).getSketchOn().setPlaneName(geomOpName(plane));
    feature.setParamValue(2.0 * extent);
    feature.setParamAxisIndex(extrude ? 0 : 1);
    return true;
}

} // namespace

bool m3dFeatGenC::expandSymmetricExtent() {
    if (!hasNode() || getParamAxisIndex() != kSymmetricAxisIndex) {
        return false;
    }
    const bool drafted = isExtrude() && m3dFeatExtrudeC(getNodeHandle(), 0).getDraftAngle() != 0.0;
    return drafted ? splitDrafted(*this) : moveSketch(*this);
}
