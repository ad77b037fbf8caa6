// m3dFeatGenC: the expansion of a mirror feature into reflected copies of its base features,
// their sketches and the planes those lie on (see m3dFeatGenC.h).

#include "model/features/m3dFeatGenC.h"

#include "model/features/featureMatrices.h"
#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dFeatMirrorBaseFeatC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/patternGeometry.h"

#include "model/m3d/matrixC4x4.h"

#include "model/meta/pageMemC.h"

#include <map>

using patternGeometry::placementOf;
using patternGeometry::row;

namespace {

// What the expansion needs of the list, found before anything changes: the base features in
// order, each with its sketch and the plane that sketch lies on (no node for a sketch that lies
// on no plane).
struct mirrorInputS {
    pageMemC<m3dFeatBodyC> features;
    pageMemC<m3dSketchC> sketches;
    pageMemC<m3dPlaneC> planes;
};

bool gatherBaseFeatures(m3dFeatGenC& mirror, m3dFeatureBaseCollectionC& list, mirrorInputS& in) {
    m3dFeatMirrorBaseFeatsC references = mirror.getMirrorBaseFeatures();
    for (int32_t i = 0; i < references.count(); ++i) {
        const mzComStringC name = references.at(i).getFeatureName();
        m3dFeatBodyC feature(list.findFeatureByName(name).getNodeHandle(), 0);
        // A feature that names no sketch (a drilling, a sweep) cannot be mirrored here; asking
        // for its sketch would give it an empty USED.
        if (!feature.hasNode() || feature.childNamedAt(mzComStringC("USED", -1)) == 0) {
            return false;
        }
        m3dSketchC sketch = feature.findSketchInCollection(list);
        if (!sketch.m3dSketchBaseC::hasNode()) {
            return false;
        }
        m3dPlaneC plane;
        const m3dSketchOnC placement(
            static_cast<m3dSketchBaseC&>(sketch).childNamedAt(m3dSketchOnC::keyword()), 0);
        if (placement.isOnPlane()) {
            plane = m3dPlaneC(list.findFeatureByName(placement.getPlaneName()).getNodeHandle(), 0);
            if (!plane.hasNode()) {
                return false;
            }
        }
        in.features.append(feature);
        in.sketches.append(sketch);
        in.planes.append(plane);
    }
    return true;
}

// The copies of one expansion: each sketch and plane is copied once, whatever the number of
// base features that use it.
class mirrorCopierC {
public:
    mirrorCopierC(m3dFeatureBaseCollectionC& list, const mat4x4d& mirror,
                  const mzComStringC& suffix)
        : m_list(list), m_mirror(mirror), m_suffix(suffix) {}

    // The name of the sketch's copy, made (with its plane) on first use.
    mzComStringC sketchCopy(m3dSketchC& sketch, m3dPlaneC& plane) {
        const metaTreePtrT node = sketch.m3dSketchBaseC::getNodeHandle();
        if (const auto made = m_sketches.find(node); made != m_sketches.end()) {
            return made->second;
        }
        m3dSketchC copy(static_cast<m3dSketchBaseC&>(sketch).cloneNode(0), 0);
        m3dFeatGenC& copyFeature = copy;
        const mzComStringC copyName = geomOpName(static_cast<m3dFeatGenC&>(sketch)) + m_suffix;
        copyFeature.setName(copyName);
        copy.transform(m_mirror);
        m3dSketchBaseC& copySketch = copy;
        const bool onFace = copy.getSketchOn().isOnFace();
        mzComStringC planeName;
        if (plane.hasNode()) {
            planeName = planeCopy(plane);
        } else if (onFace) {
            // The face named belongs to the unmirrored feature: the copy lies on a plane of its
            // own at its mirrored placement instead.
            planeName = copyName + mzComStringC("_PLANE", -1);
            m3dAbsPlaneC own(planeName, getTransformMatrix(copySketch), 0);
            m_list.insertFeatureNode(own, 0, 0, 0);
        }
        if (plane.hasNode() || onFace) {
            copySketch.removeChildByKey(m3dSketchOnC::keyword());
            copySketch.getSketchOn().setPlaneName(planeName);
        }
        metaObjectC linked(copySketch.getNodeHandle(), 0);
        m_list.insertFeatureNode(linked, 0, 0, 0);
        m_sketches[node] = copyName;
        return copyName;
    }

    // The mirrored copy of the feature, built on the sketch copy, appended.
    void featureCopy(m3dFeatBodyC& feature, const mzComStringC& sketchName) {
        m3dGeomOpBaseC copy(feature.cloneNode(0), 0);
        copy.transform(m_mirror);
        copy.setName(geomOpName(feature) + m_suffix);
        copy.setUsed(sketchName);
        m3dFeatBodyC body(copy.getNodeHandle(), 0);
        if (body.isRotate()) {
            // A reflection reverses the sense of rotation about the mirrored axis.
            const int32_t mode = body.getParamAxisIndex();
            if (mode != 2) {
                body.setParamAxisIndex(mode == 0 ? 1 : 0);
            }
        }
        m_list.insertFeatureNode(copy, 0, 0, 0);
    }

private:
    mzComStringC planeCopy(m3dPlaneC& plane) {
        const metaTreePtrT node = plane.getNodeHandle();
        if (const auto made = m_planes.find(node); made != m_planes.end()) {
            return made->second;
        }
        m3dPlaneC copy(m_list.addFeatureNode(m3dPlaneC::keyword()).getNodeHandle(), 0);
        setTransformMatrix(copy, placementOf(plane));
        copy.transform(m_mirror);
        const mzComStringC copyName = geomOpName(plane) + m_suffix;
        copy.setName(copyName);
        m_planes[node] = copyName;
        return copyName;
    }

    m3dFeatureBaseCollectionC& m_list;
    mat4x4d m_mirror;
    mzComStringC m_suffix;
    std::map<metaTreePtrT, mzComStringC> m_sketches;
    std::map<metaTreePtrT, mzComStringC> m_planes;
};

} // namespace

bool m3dFeatGenC::expandMirror() {
    m3dFeatureBaseCollectionC list = getParentCollection();
    if (!hasNode() || !list.hasNode()) {
        return false;
    }
    const m3dPlaneC mirrorPlane(list.findFeatureByName(getMirrorPlaneName()).getNodeHandle(), 0);
    if (!isPlaneNode(mirrorPlane)) {
        return false;
    }
    const mat4x4d frame = placementOf(mirrorPlane);
    const vec3d normal = row(frame, 2);
    if (!(vectorLength(normal) >= 1e-12)) {
        return false;
    }
    mirrorInputS in;
    if (!gatherBaseFeatures(*this, list, in)) {
        return false;
    }
    const mzComStringC suffix =
        mzComStringC("_MIOP", -1) +
        mzComStringC::number(static_cast<int32_t>(static_cast<m3dGeomOpBaseC&>(list).childCount()));
    mirrorCopierC copier(list, makeMirrorMatrix(row(frame, 3), normal), suffix);
    for (uint64_t i = 0; i < in.features.count(); ++i) {
        const mzComStringC sketchName = copier.sketchCopy(in.sketches.at(i), in.planes.at(i));
        copier.featureCopy(in.features.at(i), sketchName);
    }
    detach(1);
    return true;
}
