// The geometry of the three analytic face kinds, from NX's face data: P the point, D the
// direction, R the radius, A the cone's half angle, N the normal sense, L the face's length.
// Values stay in the part's units and coordinates as NX reports them.

#include "proxy/topology/NXFaceC.h"

#include "uf_modl_topo.h"

#include <cmath>

namespace KivoCadProxies::UGNX {

namespace {

vectorC3d<double> facePointOf(const double value[3]) {
    return vectorC3d<double>(value[0], value[1], value[2]);
}

// p + d * factor.
vectorC3d<double> facePointAlong(const double p[3], const double d[3], double factor) {
    return vectorC3d<double>(p[0] + d[0] * factor, p[1] + d[1] * factor, p[2] + d[2] * factor);
}

vectorC3d<double> reversedDirection(const vectorC3d<double>& v) {
    return vectorC3d<double>(-v.x, -v.y, -v.z);
}

// The orientation scripts read: 2 for a face whose normal agrees with its surface (N = +1), 1
// for a reversed one (N = -1).
int32_t faceOrientationOf(int32_t normalDirection) {
    return (normalDirection + 1) / 2 + 1;
}

// |D x (Q - P)|: the distance of Q from the axis through P along the unit direction D.
double distanceFromConeAxis(const double p[3], const double d[3], const double q[3]) {
    const double w[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double c[3] = {d[1] * w[2] - d[2] * w[1], d[2] * w[0] - d[0] * w[2],
                         d[0] * w[1] - d[1] * w[0]};
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

} // namespace

// ---- the plane -----------------------------------------------------------------------------

NXPlaneFaceC::NXPlaneFaceC(const tag_t& owner, tag_t face) : nxFaceT(owner, face, kPlaneFaceKind) {}

vectorC3d<double> NXPlaneFaceC::onGetOrigin() {
    return facePointOf(faceData(u"Failed to read the origin point of '").m_point);
}

vectorC3d<double> NXPlaneFaceC::onGetNormal() {
    return facePointOf(faceData(u"Failed to read the normal direction of '").m_direction);
}

vectorC3d<double> NXPlaneFaceC::onGetUDirection() {
    return firstDerivative(false, u"Failed to read the u direction of '");
}

vectorC3d<double> NXPlaneFaceC::onGetVDirection() {
    return firstDerivative(true, u"Failed to read the v direction of '");
}

// ---- the cylinder --------------------------------------------------------------------------

NXCylinderFaceC::NXCylinderFaceC(const tag_t& owner, tag_t face)
    : nxFaceT(owner, face, kCylinderFaceKind) {}

vectorC3d<double> NXCylinderFaceC::onGetOrigin() {
    const faceDataS data = faceData(u"Failed to read the origin point of cylinder face '");
    const double length = onGetLength();
    return facePointAlong(data.m_point, data.m_direction, -length * 0.5);
}

vectorC3d<double> NXCylinderFaceC::onGetXDirection() {
    return frameRow(0, u"Failed to read the cylinder face X-direction of '");
}

vectorC3d<double> NXCylinderFaceC::onGetYDirection() {
    return frameRow(1, u"Failed to read the cylinder face Y-direction of '");
}

vectorC3d<double> NXCylinderFaceC::onGetZDirection() {
    return facePointOf(faceData(u"Failed to read the cylinder Z-axis direction of '").m_direction);
}

double NXCylinderFaceC::onGetRadius() {
    return faceData(u"Failed to read the cylinder radius of '").m_radius;
}

double NXCylinderFaceC::onGetLength() {
    return faceLength(u"Failed to read the cylinder face length of '");
}

int32_t NXCylinderFaceC::onGetOrientation() {
    return faceOrientationOf(faceData(u"Failed to read the orientation of '").m_normalDirection);
}

// ---- the cone ------------------------------------------------------------------------------

NXConeFaceC::NXConeFaceC(const tag_t& owner, tag_t face) : nxFaceT(owner, face, kConeFaceKind) {}

vectorC3d<double> NXConeFaceC::onGetOrigin() {
    const faceDataS data = faceData(u"Failed to read the origin point of '");
    const double slope = std::tan(data.m_radiusData);
    if (slope == 0.0) {
        fail(u"Failed to read the origin point of '"); // no apex without a half angle
    }
    return facePointAlong(data.m_point, data.m_direction, data.m_radius / slope);
}

vectorC3d<double> NXConeFaceC::onGetXDirection() {
    return frameRow(0, u"Failed to read the cone X-direction of '");
}

vectorC3d<double> NXConeFaceC::onGetYDirection() {
    return reversedDirection(frameRow(1, u"Failed to read the cone Y-direction of '"));
}

vectorC3d<double> NXConeFaceC::onGetZDirection() {
    return reversedDirection(
        facePointOf(faceData(u"Failed to read the cone Z-direction of '").m_direction));
}

double NXConeFaceC::onGetRadius() {
    const char16_t* const failText = u"Failed to read the cone radius of '";
    // Both NX reads come first and the length after them, so that a length NX cannot measure
    // reports its own text before the radius's reads are judged.
    faceDataS data;
    const int dataCode = isLiveObject(objectTag())
                             ? UF_MODL_ask_face_data(geometryTag(), &data.m_type, data.m_point,
                                                     data.m_direction, data.m_box, &data.m_radius,
                                                     &data.m_radiusData, &data.m_normalDirection)
                             : 1;
    int count = 0;
    double radii[2] = {};
    double positions[6] = {};
    double params[4] = {};
    const int radiiCode =
        UF_MODL_ask_face_min_radii(geometryTag(), &count, radii, positions, params);
    const double length = onGetLength();
    if (dataCode != 0 || radiiCode != 0 || count < 1) {
        fail(failText);
    }
    return distanceFromConeAxis(data.m_point, data.m_direction, positions) +
           length * std::tan(data.m_radiusData);
}

double NXConeFaceC::onGetLength() {
    return faceLength(u"Failed to read the cone face length of '");
}

double NXConeFaceC::onGetAngle() {
    return faceData(u"Failed to read the cone angle of '").m_radiusData;
}

int32_t NXConeFaceC::onGetOrientation() {
    const faceDataS data = faceData(u"Failed to read the orientation of '");
    const double* d = data.m_direction;
    if (!(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) > 0.0001)) {
        return 0;
    }
    return faceOrientationOf(data.m_normalDirection);
}

} // namespace KivoCadProxies::UGNX
