// Smart objects: points, directions, axes, planes and transforms that builders take as inputs,
// and the collections of a part that make them.
#pragma once

#include "DisplayableObject.h"
#include "ISurface.h"
#include "NXMathTypes.h"

#include <vector>

namespace NXOpen {

class DatumAxis;
class Expression;
class Sketch;

enum Sense { SenseForward = 0, SenseReverse = 1 };

class SmartObject : public DisplayableObject {
public:
    enum UpdateOption {
        UpdateOptionDontUpdate = 0,
        UpdateOptionWithinModeling = 1,
        UpdateOptionAfterModeling = 2,
        UpdateOptionAfterParentBody = 3,
        UpdateOptionMixed = 4
    };
    enum VisibilityOption { VisibilityOptionInvisible = 0, VisibilityOptionVisible = 1 };

    using DisplayableObject::DisplayableObject;

    /* Invisible blanks the object, visible shows it. */
    void SetVisibility(VisibilityOption visibility);
};

// A point (object type 2).
class Point : public SmartObject {
public:
    using SmartObject::SmartObject;
    Point3d Coordinates() const;
};

class Direction : public SmartObject {
public:
    using SmartObject::SmartObject;
    Point3d Origin() const;
    /* The unit vector. */
    Vector3d Vector() const;
};

class Axis : public SmartObject {
public:
    using SmartObject::SmartObject;
    Point3d Origin() const;
    Vector3d DirectionVector() const;
    /* Moves the axis to run through the point, or along the direction. */
    void SetPoint(Point* point);
    void SetDirection(Direction* direction);
};

class Plane : public SmartObject, public ISurface {
public:
    // How the plane is defined: MethodTypePointDirection takes a point and a direction.
    enum MethodType { MethodTypeFixed = 0, MethodTypePointDirection = 22 };

    using SmartObject::SmartObject;
    Point3d Origin() const;
    Vector3d Normal() const;
    void SetMethod(MethodType method);
    /* The objects the method takes: a Point and a Direction for MethodTypePointDirection. */
    void SetGeometry(const std::vector<NXObject*>& geometry);
    /* Which of the method's solutions is taken; recorded. */
    void SetAlternate(int alternate);
    void ResetAlternate();
    /* Places the plane from its method and geometry; geometry that does not fit throws. */
    void Evaluate();

private:
    MethodType m_method = MethodTypeFixed;
    std::vector<NXObject*> m_geometry;
    int m_alternate = 0;
};

// A frame: origin and axes (rows X, Y, Z).
class Xform : public SmartObject {
public:
    using SmartObject::SmartObject;
    Point3d Origin() const;
    Matrix3x3 Orientation() const;
};

class PointCollection {
public:
    explicit PointCollection(tag_t part) : m_part(part) {}
    Point* CreatePoint(const Point3d& coordinates);
    /* A point at the value of a Point expression. */
    Point* CreatePoint(Expression* point, SmartObject::UpdateOption update);
    void DeletePoint(Point* point);

private:
    tag_t m_part;
};

class DirectionCollection {
public:
    explicit DirectionCollection(tag_t part) : m_part(part) {}
    /* A zero vector throws NX_ERR_INVALID_ARGUMENT. */
    Direction* CreateDirection(const Point3d& origin, const Vector3d& vector,
                               SmartObject::UpdateOption update);
    /* Along the datum axis (reversed for SenseReverse). */
    Direction* CreateDirection(DatumAxis* axis, Sense sense, SmartObject::UpdateOption update);
    /* Along the sketch's normal, from its origin. */
    Direction* CreateDirection(Sketch* sketch, Sense sense, SmartObject::UpdateOption update);
    /* Along the value of a Vector expression, from the point (the origin when null). */
    Direction* CreateDirection(Point* origin, Expression* vector, Sense sense,
                               SmartObject::UpdateOption update);

private:
    tag_t m_part;
};

class AxisCollection {
public:
    explicit AxisCollection(tag_t part) : m_part(part) {}
    /* Through point (the direction's origin when null) along the direction. */
    Axis* CreateAxis(Point* point, Direction* direction, SmartObject::UpdateOption update);

private:
    tag_t m_part;
};

class PlaneCollection {
public:
    explicit PlaneCollection(tag_t part) : m_part(part) {}
    Plane* CreatePlane(const Point3d& origin, const Vector3d& normal,
                       SmartObject::UpdateOption update);

private:
    tag_t m_part;
};

class XformCollection {
public:
    explicit XformCollection(tag_t part) : m_part(part) {}
    /* Z along the normal of a datum plane, smart plane or planar face, X along the direction
       projected into the plane, origin the point projected onto the plane. */
    Xform* CreateXformByPlaneXDirPoint(NXObject* plane, Direction* xDirection, Point* point,
                                       SmartObject::UpdateOption update, double scale,
                                       bool reverseX, bool reverseY);
    /* Rows of the matrix are made orthonormal. */
    Xform* CreateXform(const Point3d& origin, const Matrix3x3& matrix,
                       SmartObject::UpdateOption update, double scale);

private:
    tag_t m_part;
};

} // namespace NXOpen
