// The point transforms and in-place scaling of the geometry values (see geometryValues.h).

#include "model/meta/geometryValues.h"

#include <cmath>

vec2d& vec2d::operator*=(double factor) {
    x *= factor;
    y *= factor;
    return *this;
}

double dot2d(const vec2d& a, const vec2d& b) {
    return a.x * b.x + a.y * b.y;
}

double length2d(const vec2d& v) {
    return std::hypot(v.x, v.y);
}

double distance2d(const vec2d& a, const vec2d& b) {
    return length2d(a - b);
}

vec2d transformPoint(const vec2d& point, const mat3x3d& matrix) {
    const double row[3] = {point.x, point.y, 1.0};
    double result[2] = {};
    for (int32_t column = 0; column < 2; ++column) {
        // Accumulated from 0.0 in row order, so results match the order of the terms exactly.
        double sum = 0.0;
        for (int32_t i = 0; i < 3; ++i) {
            sum += row[i] * matrix.m[i][column];
        }
        result[column] = sum;
    }
    return {result[0], result[1]};
}

vec3d transformPoint(const vec3d& point, const mat4x4d& matrix) {
    const double row[4] = {point.x, point.y, point.z, 1.0};
    double result[3] = {};
    for (int32_t column = 0; column < 3; ++column) {
        double sum = 0.0;
        for (int32_t i = 0; i < 4; ++i) {
            sum += row[i] * matrix.m[i][column];
        }
        result[column] = sum;
    }
    return {result[0], result[1], result[2]};
}
