// Curves (lines, arcs, ellipses) and the collection of a part that makes lines.
#pragma once

#include "DisplayableObject.h"
#include "NXMathTypes.h"

namespace NXOpen {

class Curve : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;
};

class Line : public Curve {
public:
    using Curve::Curve;
    Point3d StartPoint() const;
    Point3d EndPoint() const;
};

class Arc : public Curve {
public:
    using Curve::Curve;
    /* Absolute centre. */
    Point3d CenterPoint() const;
    double Radius() const;
};

class Ellipse : public Curve {
public:
    using Curve::Curve;
};

class CurveCollection {
public:
    explicit CurveCollection(tag_t part) : m_part(part) {}
    /* Ends that coincide throw NX_ERR_CURVE_ZERO_LENGTH. */
    Line* CreateLine(const Point3d& start, const Point3d& end);

private:
    tag_t m_part;
};

} // namespace NXOpen
