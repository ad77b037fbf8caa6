// mBaseEllipseCore2dC, what ellipses and ellipse arcs share: centre, semi-axes and axis angle,
// the point of a parameter, and the scaling.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/geometryValues.h"

/// The part shared by ellipses and ellipse arcs; not registered itself. Children: "POINT" the
/// centre C (read through getPoint), "RAD1" the semi-axis along the axis direction, "RAD2" the
/// one perpendicular to it, "ANGLE" the axis direction in degrees counter-clockwise from +x;
/// each reads 0 when absent (and is appended empty). The point of parameter t (radians) is
/// C + R(ANGLE)(RAD1 cos t, RAD2 sin t). Length, box, start and end, reversal and new end points
/// keep the family defaults (the box and the ends come from the 5-degree polyline; the length is
/// 0). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none.
class mBaseEllipseCore2dC : public mBaseShape2dC {
public:
    mBaseEllipseCore2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseEllipseCore2dC(metaTreePtrT node, int32_t owns) : mBaseShape2dC(node, owns) {}
    ~mBaseEllipseCore2dC() override = default;

    /// Every number of the centre times the factor, then RAD1 and RAD2 times the factor; the
    /// angles stay; 1.
    int32_t scale(double factor) override;

    double getRadius1();
    double getRadius2();
    /// ANGLE in degrees.
    double getAngle();
    void setRadius1(double radius);
    void setRadius2(double radius);
    void setAngle(double degrees);
    /// The ends of the two semi-axes: C + R(A)(RAD1, 0) and C + R(A)(0, RAD2).
    void getAxisPoints(vec2d* major, vec2d* minor);
    /// The same without the centre.
    void getAxisVectors(vec2d* major, vec2d* minor);
    /// RAD1 / RAD2; 0 when RAD2 is 0 (no ratio, rather than a division by zero).
    double getRadiusRatio();

protected:
    /// The point of parameter t in radians, from the stored centre, radii and axis angle.
    vec2d pointAt(double t);
    /// The centre, radii and rotation pointAt reads, read once for many points.
    struct frameS {
        vec2d centre;
        double radius1 = 0.0;
        double radius2 = 0.0;
        mat2x2d rotation;
    };
    frameS frame();
    /// The point of the frame's ellipse at parameter t (as pointAt).
    static vec2d pointOn(const frameS& frame, double t);
    /// The direction in degrees, in [0, 360), that the axis end takes when the shape moves by the
    /// matrix to the centre's image.
    double movedAxisAngle(const mat3x3d& matrix, const vec2d& movedCenter);
    /// Writes the centre as a two-number list.
    void setCenter(const vec2d& center);
};

/// The rotation by the angle in degrees as (cos a, sin a, −sin a, cos a), row by row: (u, v) maps
/// to (u·m00 + v·m10, u·m01 + v·m11).
mat2x2d rotationFromDegrees(double degrees);
/// (u, v) times the 2x2 matrix as a row vector.
vec2d rotateVector(const vec2d& vector, const mat2x2d& rotation);
