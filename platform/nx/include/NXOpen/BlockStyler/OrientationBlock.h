// An orientation block: a manipulator the user places (origin and two axes).
#pragma once

#include "../NXMathTypes.h"
#include "UIBlock.h"

namespace NXOpen::BlockStyler {

class SpecifyOrientation : public UIBlock {
public:
    explicit SpecifyOrientation(std::string name);

    Point3d Origin() const { return m_origin; }
    void SetOrigin(const Point3d& origin) { m_origin = origin; }
    Vector3d XAxis() const { return m_xAxis; }
    void SetXAxis(const Vector3d& axis) { m_xAxis = axis; }
    Vector3d YAxis() const { return m_yAxis; }
    void SetYAxis(const Vector3d& axis) { m_yAxis = axis; }

private:
    Point3d m_origin{};
    Vector3d m_xAxis{1.0, 0.0, 0.0};
    Vector3d m_yAxis{0.0, 1.0, 0.0};
};

} // namespace NXOpen::BlockStyler
