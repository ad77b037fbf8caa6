// Coordinate systems (stand-in type 900) and the collection of a part that makes them.
#pragma once

#include "SmartObject.h"

namespace NXOpen {

class CoordinateSystem : public SmartObject {
public:
    using SmartObject::SmartObject;
    Point3d Origin() const;
    /* Rows X, Y, Z. */
    Matrix3x3 Orientation() const;
};

class CartesianCoordinateSystem : public CoordinateSystem {
public:
    using CoordinateSystem::CoordinateSystem;
};

class CoordinateSystemCollection {
public:
    explicit CoordinateSystemCollection(tag_t part) : m_part(part) {}
    /* A matrix that is not orthonormal throws NX_ERR_MATRIX_NOT_ORTHONORMAL. */
    CartesianCoordinateSystem* CreateCoordinateSystem(const Point3d& origin,
                                                      const Matrix3x3& matrix, bool temporary);
    CartesianCoordinateSystem* CreateCoordinateSystem(Xform* xform,
                                                      SmartObject::UpdateOption update);
    /* X along xDirection, Y along yDirection made perpendicular to it. */
    CartesianCoordinateSystem* CreateCoordinateSystem(const Point3d& origin,
                                                      const Vector3d& xDirection,
                                                      const Vector3d& yDirection);

private:
    tag_t m_part;
};

} // namespace NXOpen
