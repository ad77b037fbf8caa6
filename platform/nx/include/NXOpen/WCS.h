// The work coordinate system of a part: where instance sets and other work-plane operations
// take their X and Y directions.
#pragma once

#include "NXMathTypes.h"

#include "../uf_defs.h"

namespace NXOpen {

class CartesianCoordinateSystem;

class WCS {
public:
    explicit WCS(tag_t part) : m_part(part) {}
    /* The matrix's rows (X, Y, Z) are made orthonormal; a degenerate one throws. */
    void SetOriginAndMatrix(const Point3d& origin, const Matrix3x3& matrix);
    Point3d Origin() const;
    /* A coordinate system at the work coordinate system as it is now. */
    CartesianCoordinateSystem* CoordinateSystem() const;

private:
    tag_t m_part;
};

} // namespace NXOpen
