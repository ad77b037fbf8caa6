// The small geometry values the model classes compute with: 2D and 3D vectors of doubles and the
// 2x2, 3x3 and 4x4 matrices, with the point transforms. Points are row vectors: a matrix's
// translation sits in its last row.
#pragma once

#include <cstdint>
#include <type_traits>

/// A 2D vector or point. A plain value: copied freely, no identity, any thread.
struct vec2d {
    double x = 0.0;
    double y = 0.0;

    /// (0, 0).
    vec2d() = default;
    /// Both components set to the scalar.
    explicit vec2d(double scalar) : x(scalar), y(scalar) {}
    vec2d(double xValue, double yValue) : x(xValue), y(yValue) {}

    vec2d operator+(const vec2d& other) const { return {x + other.x, y + other.y}; }
    vec2d operator-(const vec2d& other) const { return {x - other.x, y - other.y}; }
    vec2d operator*(double factor) const { return {x * factor, y * factor}; }
    vec2d& operator*=(double factor);
    friend bool operator==(const vec2d&, const vec2d&) = default;
};

/// A 3D vector or point. A plain value.
struct vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    /// (0, 0, 0).
    vec3d() = default;
    /// Every component set to the scalar.
    explicit vec3d(double scalar) : x(scalar), y(scalar), z(scalar) {}
    vec3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    vec3d operator-(const vec3d& other) const { return {x - other.x, y - other.y, z - other.z}; }
    friend bool operator==(const vec3d&, const vec3d&) = default;
};

/// A square matrix of doubles, N x N, stored row by row; m[row][column]. A plain value. The
/// default matrix is all zeros (not the identity); the scalar form fills every entry.
template <int32_t N> struct matNxNd {
    double m[N][N] = {};

    matNxNd() = default;
    explicit matNxNd(double scalar);
    /// Ones on the diagonal, zeros elsewhere.
    static matNxNd identity();
    friend bool operator==(const matNxNd&, const matNxNd&) = default;
};

template <int32_t N> matNxNd<N>::matNxNd(double scalar) {
    for (auto& row : m) {
        for (double& entry : row) {
            entry = scalar;
        }
    }
}

template <int32_t N> matNxNd<N> matNxNd<N>::identity() {
    matNxNd unit;
    for (int32_t i = 0; i < N; ++i) {
        unit.m[i][i] = 1.0;
    }
    return unit;
}

/// 2x2, row-major.
using mat2x2d = matNxNd<2>;
/// 3x3, row-major; as a 2D transform rows 0 and 1 hold the linear part, row 2 the translation.
using mat3x3d = matNxNd<3>;
/// 4x4, row-major; as a 3D transform rows 0 to 2 hold the linear part, row 3 the translation.
using mat4x4d = matNxNd<4>;

/// The names the model classes give the same values: vectorC2d<double> is vec2d, vectorC3d<double>
/// vec3d, matrixC3x3<double> mat3x3d and matrixC4x4<double> mat4x4d, so values pass between the
/// meta core and the model classes unchanged. Only double is stored anywhere.
template <class T> using vectorC2d = std::enable_if_t<std::is_same_v<T, double>, vec2d>;
template <class T> using vectorC3d = std::enable_if_t<std::is_same_v<T, double>, vec3d>;
template <class T> using matrixC3x3 = std::enable_if_t<std::is_same_v<T, double>, mat3x3d>;
template <class T> using matrixC4x4 = std::enable_if_t<std::is_same_v<T, double>, mat4x4d>;

/// a · b.
double dot2d(const vec2d& a, const vec2d& b);
/// |v|.
double length2d(const vec2d& v);
/// |a − b|.
double distance2d(const vec2d& a, const vec2d& b);

/// The point as the row vector (x, y, 1) times the matrix, first two components kept (no
/// division by the third).
vec2d transformPoint(const vec2d& point, const mat3x3d& matrix);
/// The point as the row vector (x, y, z, 1) times the matrix, first three components kept: the
/// last column is ignored, so a matrix whose last column is not (0, 0, 0, 1) is applied as if it
/// were.
vec3d transformPoint(const vec3d& point, const mat4x4d& matrix);
