// m3dSketchOnC: the placement reference of a sketch, its plane and face accessors, its scale and
// transform, and its registration as the class of "SKETCHON" nodes (see m3dSketchOnC.h).

#include "model/features/m3dSketchOnC.h"

#include "model/m2d/mValueHelpers.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kM3dSketchOnCInM3dGeomOpBaseC, m3dSketchOnC, m3dGeomOpBaseC, m3dGeomOpBaseC);

const char kPlane[] = "PLANE";

mzComStringC planeKey() {
    return mzComStringC(kPlane, -1);
}

// Writes the three components as the node's values.
void writeVector(metaTreePtrT node, const vec3d& v) {
    const double values[3] = {v.x, v.y, v.z};
    setDoubleList(metaObjectC(node, 0), values, 3);
}

} // namespace

m3dSketchOnFaceParamC::m3dSketchOnFaceParamC() : m3dBaseObjC(metaApi::newNamedNode(keyword()), 1) {}

bool m3dSketchOnC::isOnPlane() const {
    return hasChildNamed(planeKey()) != 0;
}

bool m3dSketchOnC::isOnFace() const {
    return hasChildNamed(m3dSketchOnFaceParamC::keyword()) != 0;
}

m3dSketchOnPlaneParamC m3dSketchOnC::getPlane() {
    return m3dSketchOnPlaneParamC(childByKey(planeKey()), 0);
}

mzComStringC m3dSketchOnC::getPlaneName() const {
    if (!isOnPlane()) {
        return mzComStringC();
    }
    return metaObjStrC(childNamedAt(planeKey()), 0).getString();
}

void m3dSketchOnC::setPlaneName(const mzComStringC& name) {
    if (!hasNode()) {
        return;
    }
    removeChildByKey(m3dSketchOnFaceParamC::keyword());
    getPlane().setString(name);
}

m3dSketchOnFaceParamC m3dSketchOnC::getFace() {
    return m3dSketchOnFaceParamC(childByKey(m3dSketchOnFaceParamC::keyword()), 0);
}

void m3dSketchOnC::setFace(const metaObjectC& other) {
    if (!other.hasNode() || !hasNode()) {
        return;
    }
    getFace().assignContent(other.getNodeHandle(), 0);
}

vec3d m3dSketchOnC::getFaceOrigin() {
    if (!isOnFace()) {
        return vec3d();
    }
    m3dSketchOnFaceParamC face = getFace();
    return getPoint3d(face);
}

vec3d m3dSketchOnC::getFaceDirection() {
    if (!isOnFace()) {
        return vec3d();
    }
    m3dSketchOnFaceParamC face = getFace();
    return getVec3d(face);
}

int32_t m3dSketchOnC::scale(double factor) {
    const geomOpArgumentsC arguments(*this, "m3dSketchOnC::scale", factor);
    if (arguments.refused()) {
        return 0;
    }
    if (isOnFace()) {
        m3dSketchOnFaceParamC face = getFace();
        scaleDoubleList(metaObjectC(face.childByKey(mObjPoint3dC::keyword()), 0), factor);
    }
    return 1;
}

int32_t m3dSketchOnC::transform(const matrixC4x4<double>& matrix) {
    const geomOpArgumentsC arguments(*this, "m3dSketchOnC::transform", matrix);
    if (arguments.refused()) {
        return 0;
    }
    if (!isOnFace()) {
        return 1;
    }
    m3dSketchOnFaceParamC face = getFace();
    const vec3d point = getPoint3d(face);
    const vec3d direction = getVec3d(face);
    matrixC4x4<double> linear = matrix;
    linear.m[3][0] = 0.0;
    linear.m[3][1] = 0.0;
    linear.m[3][2] = 0.0;
    setPoint3d(face, transformPoint(point, matrix));
    setVec3d(face, transformPoint(direction, linear));
    return 1;
}

vec3d getPoint3d(metaObjectC& owner) {
    return getPoint3dFacade(owner).getPoint();
}

void setPoint3d(metaObjectC& owner, const vec3d& point) {
    if (owner.hasNode()) {
        writeVector(owner.childByKey(mObjPoint3dC::keyword()), point);
    }
}

void setVec3d(metaObjectC& owner, const vec3d& vector) {
    if (owner.hasNode()) {
        writeVector(owner.childByKey(mObjVec3dC::keyword()), vector);
    }
}
