// Builders of datum features: a datum coordinate system on a coordinate system, a datum axis
// through two points, a datum plane through a point with a normal direction.
#pragma once

#include "FeatureBuilder.h"

namespace NXOpen {

class CoordinateSystem;
class Direction;
class Point;

namespace Features {

class DatumCsysBuilder : public FeatureBuilder {
public:
    using FeatureBuilder::FeatureBuilder;
    void SetCsys(CoordinateSystem* csys) { m_csys = csys; }

protected:
    tag_t Build() override;

private:
    CoordinateSystem* m_csys = nullptr;
};

class DatumAxisBuilder : public FeatureBuilder {
public:
    enum Types { TypesTwoPoints = 8 };

    using FeatureBuilder::FeatureBuilder;
    Types Type() const { return m_type; }
    void SetType(Types type) { m_type = type; }
    void SetPoint1(Point* point) { m_point1 = point; }
    void SetPoint2(Point* point) { m_point2 = point; }
    /* Not associative: the axis keeps its place when the points change or go. */
    void SetAssociative(bool associative) { m_associative = associative; }
    bool Associative() const { return m_associative; }

protected:
    /* Coincident points throw NX_ERR_DATUM_AXIS_DEGENERATE. */
    tag_t Build() override;

private:
    Types m_type = TypesTwoPoints;
    Point* m_point1 = nullptr;
    Point* m_point2 = nullptr;
    bool m_associative = true;
};

class DatumPlaneBuilder : public FeatureBuilder {
public:
    using FeatureBuilder::FeatureBuilder;
    void SetPointAndDirection(Point* point, Direction* direction) {
        m_point = point;
        m_direction = direction;
    }

protected:
    /* A missing point or direction throws NX_ERR_DATUM_PLANE_DEGENERATE. */
    tag_t Build() override;

private:
    Point* m_point = nullptr;
    Direction* m_direction = nullptr;
};

} // namespace Features
} // namespace NXOpen
