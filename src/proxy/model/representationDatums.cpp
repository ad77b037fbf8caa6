// The datum features a representation creates: a coordinate system, a plane and an axis at
// absolute positions and a plane offset along an axis of a coordinate system. Each is made in
// the representation's part (the work part switched quietly for the call) and handed out as a
// feature proxy over the representation's tag and the new object's tag; degenerate input is
// refused before NX is asked.

#include "proxy/model/ModelRepresentation.h"

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationPart.h"

#include "proxies/cadFeatureDefinitionC.h"

#include "vormlib/uggeomtools.h"

#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/TaggedObject.h"

#include <cmath>

namespace KivoCadProxies::UGNX {

namespace {

// Below this length a direction gives no plane normal or axis.
constexpr double kZeroLength = 1e-12;
// Below this |determinant| the three axes of a coordinate system span no space.
constexpr double kDegenerateAxes = 1e-9;

double datumLength(const vec3d& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

vec3d datumRow(const mat4x4d& m, int row) {
    return {m.m[row][0], m.m[row][1], m.m[row][2]};
}

double axesDeterminant(const mat4x4d& m) {
    return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[1][2] * m.m[2][1]) -
           m.m[0][1] * (m.m[1][0] * m.m[2][2] - m.m[1][2] * m.m[2][0]) +
           m.m[0][2] * (m.m[1][0] * m.m[2][1] - m.m[1][1] * m.m[2][0]);
}

ProxyPtrT<cadPlaneFeatureDefinitionC> makeDatumPlane(tag_t owner, const mzComStringC& name,
                                                     const vec3d& point, const vec3d& normal) {
    if (datumLength(normal) < kZeroLength) {
        throwProxyError(mzComStringC(u"Couldn't Create Plane"));
    }
    const quietWorkPartC workPart(representationPartOf(owner));
    NXOpen::DatumPlane* plane = createNXDatumPlane(name, point, normal);
    if (plane == nullptr) {
        throwProxyError(mzComStringC(u"Couldn't Create Plane"));
    }
    return kindProxy<cadPlaneFeatureDefinitionC>(featureKindE::Plane, owner, plane->Tag(),
                                                 "PlaneFeatureDefinition");
}

// The coordinate system behind an NX feature definition; null for anything else.
NXOpen::CoordinateSystem* csysOfDefinition(const ProxyPtrT<cadCsysFeatureDefinitionC>& csys) {
    const tag_t tag = tagOfFeatureDefinition(csys.get());
    if (tag == NULL_TAG || liveObject(tag) == nullptr) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::CoordinateSystem*>(NXOpen::NXObjectManager::Get(tag));
}

vec3d orientationRow(const NXOpen::Matrix3x3& m, int32_t axis) {
    switch (axis) {
    case 0:
        return {m.Xx, m.Xy, m.Xz};
    case 1:
        return {m.Yx, m.Yy, m.Yz};
    default:
        return {m.Zx, m.Zy, m.Zz};
    }
}

} // namespace

ProxyPtrT<cadCsysFeatureDefinitionC>
NX3dModelRepresentationImplC::createAbsoluteCsys(const mzComStringC& name,
                                                 const matrixC4x4<double>& position) {
    requireValid();
    if (std::abs(axesDeterminant(position)) < kDegenerateAxes) {
        throwProxyError(mzComStringC(u"Couldn't Create Coordinate System"));
    }
    const quietWorkPartC workPart(representationPartOf(m_pHandle));
    NXOpen::CartesianCoordinateSystem* csys = createNXCoordinateSystem(name, position);
    if (csys == nullptr) {
        throwProxyError(mzComStringC(u"Couldn't Create Coordinate System"));
    }
    return kindProxy<cadCsysFeatureDefinitionC>(featureKindE::Csys, m_pHandle, csys->Tag(),
                                                "CsysFeatureDefinition");
}

ProxyPtrT<cadPlaneFeatureDefinitionC>
NX3dModelRepresentationImplC::createAbsolutePlane(const mzComStringC& name,
                                                  const matrixC4x4<double>& position) {
    requireValid();
    return makeDatumPlane(m_pHandle, name, datumRow(position, 3), datumRow(position, 2));
}

ProxyPtrT<cadAxisFeatureDefinitionC> NX3dModelRepresentationImplC::createAbsoluteAxis(
    const mzComStringC& name, const vectorC3d<double>& point, const vectorC3d<double>& direction) {
    requireValid();
    const mzComStringC failed = mzComStringC(u"Couldn't Create Axis '") + name + "'";
    if (datumLength(direction) < kZeroLength) {
        throwProxyError(failed);
    }
    const quietWorkPartC workPart(representationPartOf(m_pHandle));
    const vec3d through{point.x + direction.x, point.y + direction.y, point.z + direction.z};
    NXOpen::DatumAxis* axis = createNXDatumAxis(name, point, through);
    if (axis == nullptr) {
        throwProxyError(failed);
    }
    return kindProxy<cadAxisFeatureDefinitionC>(featureKindE::Axis, m_pHandle, axis->Tag(),
                                                "AxisFeatureDefinition");
}

ProxyPtrT<cadPlaneFeatureDefinitionC> NX3dModelRepresentationImplC::createCsysOffsetPlane(
    const mzComStringC& name, const ProxyPtrT<cadCsysFeatureDefinitionC>& csysFeatureDefinition,
    int32_t axisNr, double offset) {
    requireValid();
    const mzComStringC invalid(u"Given Coordinate System Was Invalid");
    NXOpen::CoordinateSystem* csys = csysOfDefinition(csysFeatureDefinition);
    if (csys == nullptr || axisNr < 0 || axisNr > 2) {
        throwProxyError(invalid);
    }
    const vec3d axis = orientationRow(csys->Orientation(), axisNr);
    const double length = datumLength(axis);
    if (length < kZeroLength) {
        throwProxyError(invalid);
    }
    const vec3d unit{axis.x / length, axis.y / length, axis.z / length};
    const NXOpen::Point3d origin = csys->Origin();
    const vec3d point{origin.X + unit.x * offset, origin.Y + unit.y * offset,
                      origin.Z + unit.z * offset};
    return makeDatumPlane(m_pHandle, name, point, unit);
}

} // namespace KivoCadProxies::UGNX
