// The matrix and angle functions of the location types: the rotation by three angles, the axes
// of a direction, the angles of a rotation, the placement product and inverse, and the matching of
// matrices within a tolerance (see m3dParamLocationC.h).

#include "model/param/m3dParamLocationC.h"

#include "model/m3d/matrixC4x4.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

double degreesOf(double y, double x) {
    return std::atan2(y, x) * kDegreesPerRadian;
}

vectorC3d<double> rowOf(const matrixC4x4<double>& matrix, int32_t row) {
    return {matrix.m[row][0], matrix.m[row][1], matrix.m[row][2]};
}

// The Y angle of the rotation lies at ±90 within the tolerance: Z and X are then one turn.
bool isAtPole(double angleY, double pole) {
    return std::fabs(angleY - pole) < kLocationTolerance;
}

double determinant3x3(const matrixC4x4<double>& a) {
    return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
           a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
           a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

// The inverse of the upper 3x3 block by its adjugate; the rest of the matrix zero.
matrixC4x4<double> inverse3x3(const matrixC4x4<double>& a, double determinant) {
    matrixC4x4<double> inverse;
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            const int32_t r1 = (c + 1) % 3;
            const int32_t r2 = (c + 2) % 3;
            const int32_t c1 = (r + 1) % 3;
            const int32_t c2 = (r + 2) % 3;
            inverse.m[r][c] = (a.m[r1][c1] * a.m[r2][c2] - a.m[r1][c2] * a.m[r2][c1]) / determinant;
        }
    }
    return inverse;
}

} // namespace

matrixC4x4<double> makeRotationMatrix(double angleX, double angleY, double angleZ) {
    const double cx = std::cos(radians(angleX));
    const double sx = std::sin(radians(angleX));
    const double cy = std::cos(radians(angleY));
    const double sy = std::sin(radians(angleY));
    const double cz = std::cos(radians(angleZ));
    const double sz = std::sin(radians(angleZ));
    matrixC4x4<double> r = matrixC4x4<double>::identity();
    r.m[0][0] = cz * cy;
    r.m[0][1] = sz * cx + sy * sx * cz;
    r.m[0][2] = sz * sx - cx * sy * cz;
    r.m[1][0] = -sz * cy;
    r.m[1][1] = cx * cz - sz * sy * sx;
    r.m[1][2] = cx * sy * sz + sx * cz;
    r.m[2][0] = sy;
    r.m[2][1] = -sx * cy;
    r.m[2][2] = cx * cy;
    return r;
}

vectorC3d<double> perpendicularUnitVector(const vectorC3d<double>& d) {
    if (std::fabs(d.x) >= kLocationTolerance) {
        const double length = std::sqrt(d.x * d.x + d.y * d.y);
        return {d.y / length, -d.x / length, 0.0};
    }
    if (std::fabs(d.y) >= kLocationTolerance) {
        const double length = std::sqrt(d.y * d.y + d.z * d.z);
        return {0.0, d.z / length, -d.y / length};
    }
    // A zero direction (or one too short to tell x and y from 0 with z exactly 0) has no
    // perpendicular; dividing by |z| would put NaN into every matrix built on it.
    if (d.z == 0.0) {
        return {1.0, 0.0, 0.0};
    }
    return {0.0, -d.z / std::fabs(d.z), 0.0};
}

double angleYOfAxis(const vectorC3d<double>& v) {
    return std::atan2(-v.z, std::sqrt(v.x * v.x + v.y * v.y)) * kDegreesPerRadian;
}

double angleZOfMatrix(const matrixC4x4<double>& m) {
    const double angleY = angleYOfAxis(rowOf(m, 0));
    if (isAtPole(angleY, 90.0) || isAtPole(angleY, -90.0)) {
        return 0.0;
    }
    return degreesOf(m.m[0][1], m.m[0][0]);
}

double angleXOfMatrix(const matrixC4x4<double>& m) {
    const double angleY = angleYOfAxis(rowOf(m, 0));
    if (isAtPole(angleY, 90.0)) {
        return degreesOf(m.m[1][0], m.m[1][1]);
    }
    if (isAtPole(angleY, -90.0)) {
        return -degreesOf(m.m[1][0], m.m[1][1]);
    }
    return degreesOf(m.m[1][2], m.m[2][2]);
}

bool equalWithinTolerance(const double* a, const double* b, double tolerance) {
    for (int32_t i = 0; i < 16; ++i) {
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) {
            return false;
        }
    }
    return true;
}

bool equalWithinTolerance(const matrixC4x4<double>& a, const matrixC4x4<double>& b,
                          double tolerance) {
    return equalWithinTolerance(&a.m[0][0], &b.m[0][0], tolerance);
}

matrixC4x4<double> placementProduct(const matrixC4x4<double>& a, const matrixC4x4<double>& b) {
    // matrixProduct4x4(x, y) is y·x in the usual notation: a point goes through y first.
    matrixC4x4<double> product;
    (void)matrixProduct4x4(b, a, product);
    return product;
}

matrixC4x4<double> invertPlacement(const matrixC4x4<double>& placement) {
    const double determinant = determinant3x3(placement);
    matrixC4x4<double> inverse;
    if (determinant == 0.0 || !std::isfinite(determinant)) {
        (void)invertRigidMatrix4x4(placement, inverse);
        return inverse;
    }
    inverse = inverse3x3(placement, determinant);
    for (int32_t c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            sum += placement.m[3][k] * inverse.m[k][c];
        }
        inverse.m[3][c] = -sum;
        inverse.m[c][3] = placement.m[c][3];
    }
    inverse.m[3][3] = placement.m[3][3];
    return inverse;
}
