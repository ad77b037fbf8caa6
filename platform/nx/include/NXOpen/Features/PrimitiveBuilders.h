// Builders of primitive features: cylinders and cones on an axis, spheres about a point, tubes
// along a path (a line, or an arc such as an associative arc feature), and associative arcs in
// a support plane. Sizes are the builders' expressions; setting a right-hand side to the name
// of another expression ties the feature to it, and a change of that expression regenerates
// the feature.
#pragma once

#include "../GeometricUtilities/BooleanOperation.h"
#include "FeatureBuilder.h"

namespace NXOpen {

class Axis;
class Expression;
class Plane;
class Point;
class Section;

namespace GeometricUtilities {

// One end of a curve's limits: an option (0: a value) and the value expression.
class CurveExtendData {
public:
    explicit CurveExtendData(Expression* distance) : m_distance(distance) {}
    void SetLimitOption(int option) { m_option = option; }
    int LimitOption() const { return m_option; }
    Expression* Distance() const { return m_distance; }

private:
    int m_option = 0;
    Expression* m_distance;
};

class CurveLimitsData {
public:
    CurveLimitsData(Expression* start, Expression* end) : m_start(start), m_end(end) {}
    CurveExtendData* StartLimit() { return &m_start; }
    CurveExtendData* EndLimit() { return &m_end; }

private:
    CurveExtendData m_start;
    CurveExtendData m_end;
};

class SupportPlaneData {
public:
    void SetSupportPlane(Plane* plane) { m_plane = plane; }
    Plane* SupportPlane() const { return m_plane; }

private:
    Plane* m_plane = nullptr;
};

} // namespace GeometricUtilities

namespace Features {

// What the primitive builders share: the boolean with the targets.
class PrimitiveBuilder : public FeatureBuilder {
public:
    using FeatureBuilder::FeatureBuilder;
    GeometricUtilities::BooleanOperation* BooleanOption() { return &m_boolean; }

protected:
    GeometricUtilities::BooleanOperation m_boolean;
};

class CylinderBuilder : public PrimitiveBuilder {
public:
    enum Types { TypesAxisDiameterAndHeight = 0 };

    explicit CylinderBuilder(tag_t part);
    void SetType(Types type) { m_type = type; }
    Types Type() const { return m_type; }
    Expression* Diameter() const { return m_diameter; }
    Expression* Height() const { return m_height; }
    /* The builder's axis: its point and direction place the cylinder's base and axis. */
    NXOpen::Axis* Axis() const { return m_axis; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    Types m_type = TypesAxisDiameterAndHeight;
    Expression* m_diameter;
    Expression* m_height;
    NXOpen::Axis* m_axis;
};

class ConeBuilder : public PrimitiveBuilder {
public:
    enum Types { TypesDiametersAndHeight = 0, TypesBaseDiameterHeightAndHalfAngle = 2 };

    explicit ConeBuilder(tag_t part);
    void SetType(Types type) { m_type = type; }
    Types Type() const { return m_type; }
    Expression* BaseDiameter() const { return m_base; }
    /* With TypesDiametersAndHeight. */
    Expression* TopDiameter() const { return m_top; }
    Expression* Height() const { return m_height; }
    /* Degrees, with TypesBaseDiameterHeightAndHalfAngle (positive narrows the cone). */
    Expression* HalfAngle() const { return m_halfAngle; }
    NXOpen::Axis* Axis() const { return m_axis; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    Types m_type = TypesDiametersAndHeight;
    Expression* m_base;
    Expression* m_top;
    Expression* m_height;
    Expression* m_halfAngle;
    NXOpen::Axis* m_axis;
};

class SphereBuilder : public PrimitiveBuilder {
public:
    enum Types { TypesCenterPointAndDiameter = 0 };

    explicit SphereBuilder(tag_t part);
    void SetType(Types type) { m_type = type; }
    void SetCenterPoint(Point* center) { m_center = center; }
    Point* CenterPoint() const { return m_center; }
    Expression* Diameter() const { return m_diameter; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    Types m_type = TypesCenterPointAndDiameter;
    Point* m_center = nullptr;
    Expression* m_diameter;
};

class TubeBuilder : public PrimitiveBuilder {
public:
    explicit TubeBuilder(tag_t part);
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    double Tolerance() const { return m_tolerance; }
    /* The path: one line or arc, or an associative arc feature (a curve-feature rule). */
    Section* PathSection() const { return m_path; }
    Expression* OuterDiameter() const { return m_outer; }
    /* 0 for a solid tube. */
    Expression* InnerDiameter() const { return m_inner; }
    /* Recorded: the stand-in's paths are single lines and arcs. */
    void AllowSelfIntersection(bool allow) { m_selfIntersection = allow; }

protected:
    /* A path that is not one line or arc, or an inner diameter not below the outer one,
       refuses the commit. */
    tag_t Build() override;
    void Release() override;

private:
    double m_tolerance = 0.0;
    bool m_selfIntersection = false;
    Section* m_path;
    Expression* m_outer;
    Expression* m_inner;
};

class AssociativeArcBuilder : public FeatureBuilder {
public:
    enum Types { TypesThreePointArc = 0, TypesArcFromCenter = 1 };

    explicit AssociativeArcBuilder(tag_t part);
    void SetType(Types type) { m_type = type; }
    Types Type() const { return m_type; }
    /* How the end points are given; recorded (the arc is given by centre and diameter). */
    void SetEndPointOptions(int option) { m_endPoints = option; }
    /* Start and end angles in degrees, from the support plane's X direction. */
    GeometricUtilities::CurveLimitsData* Limits() { return &m_limits; }
    void SetFullCircle(bool full) { m_full = full; }
    Expression* Diameter() const { return m_diameter; }
    void SetCenterPoint(Point* center) { m_center = center; }
    GeometricUtilities::SupportPlaneData* SupportPlaneData() { return &m_support; }

protected:
    /* Makes an "ASSOCIATIVE_ARC" feature that owns the arc; only TypesArcFromCenter. */
    tag_t Build() override;
    void Release() override;

private:
    Types m_type = TypesArcFromCenter;
    int m_endPoints = 0;
    GeometricUtilities::CurveLimitsData m_limits;
    bool m_full = false;
    Expression* m_diameter;
    Point* m_center = nullptr;
    GeometricUtilities::SupportPlaneData m_support;
};

} // namespace Features
} // namespace NXOpen
