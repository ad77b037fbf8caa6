// The value rules of the mesh operations (see meshValues.h).

#include "model/mesh/internal/meshValues.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>

namespace meshValues {

bool isUsableUnitBase(double unitBase) {
    return std::isfinite(unitBase) && unitBase > 0.0;
}

bool isUsableFactor(double factor) {
    return std::isfinite(factor) && factor != 0.0;
}

bool isUsableMatrix(const mat4x4d& matrix) {
    for (const auto& row : matrix.m) {
        for (const double element : row) {
            if (!std::isfinite(element)) {
                return false;
            }
        }
    }
    return true;
}

double effectiveUnitBase(double stored) {
    return isUsableUnitBase(stored) ? stored : 1.0;
}

mat4x4d scaleMatrix(double factor) {
    mat4x4d matrix;
    matrix.m[0][0] = factor;
    matrix.m[1][1] = factor;
    matrix.m[2][2] = factor;
    matrix.m[3][3] = 1.0;
    return matrix;
}

mat4x4d withoutTranslation(const mat4x4d& matrix) {
    mat4x4d linear = matrix;
    linear.m[3][0] = 0.0;
    linear.m[3][1] = 0.0;
    linear.m[3][2] = 0.0;
    return linear;
}

mat4x4d product(const mat4x4d& a, const mat4x4d& b) {
    mat4x4d out;
    for (int32_t row = 0; row < 4; ++row) {
        for (int32_t column = 0; column < 4; ++column) {
            double sum = 0.0;
            for (int32_t k = 0; k < 4; ++k) {
                sum += a.m[row][k] * b.m[k][column];
            }
            out.m[row][column] = sum;
        }
    }
    return out;
}

vec3d transformDirection(const vec3d& d, const mat4x4d& m) {
    return {d.x * m.m[0][0] + d.y * m.m[1][0] + d.z * m.m[2][0],
            d.x * m.m[0][1] + d.y * m.m[1][1] + d.z * m.m[2][1],
            d.x * m.m[0][2] + d.y * m.m[1][2] + d.z * m.m[2][2]};
}

vec3d normalisedOrZero(const vec3d& d) {
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A direction without length has none to keep: dividing would write NaN into the mesh.
    if (!(length > 0.0) || !std::isfinite(length)) {
        return vec3d();
    }
    return {d.x / length, d.y / length, d.z / length};
}

bool readPoint(metaTreePtrT node, vec3d* point, metaTreePtrT (*tokens)[3]) {
    *point = vec3d();
    double values[3] = {};
    metaTreePtrT children[3] = {};
    int32_t count = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (count == 3 || !metaApi::isNumber(child)) {
            return false;
        }
        children[count] = child;
        values[count++] = metaApi::getDouble(child);
    }
    if (count != 3) {
        return false;
    }
    *point = vec3d(values[0], values[1], values[2]);
    if (tokens != nullptr) {
        for (int32_t i = 0; i < 3; ++i) {
            (*tokens)[i] = children[i];
        }
    }
    return true;
}

void writeTokens(const metaTreePtrT (&tokens)[3], const vec3d& point) {
    (void)metaApi::setDouble(tokens[0], point.x);
    (void)metaApi::setDouble(tokens[1], point.y);
    (void)metaApi::setDouble(tokens[2], point.z);
}

void writePoint(metaTreePtrT node, const vec3d& point) {
    if (node == 0) {
        return;
    }
    const double values[3] = {point.x, point.y, point.z};
    metaTreePtrT children[3] = {};
    int32_t count = 0;
    bool numbers = true;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0 && count <= 3;
         child = metaApi::getNext(child)) {
        if (count < 3) {
            children[count] = child;
        }
        numbers = numbers && metaApi::isNumber(child);
        ++count;
    }
    if (count == 3 && numbers) {
        for (int32_t i = 0; i < 3; ++i) {
            (void)metaApi::setDouble(children[i], values[i]);
        }
        return;
    }
    (void)metaApi::removeChildren(node);
    metaTreePtrT first = metaApi::newDoubleToken(values[0]);
    metaTreePtrT second = metaApi::newDoubleToken(values[1]);
    metaTreePtrT third = metaApi::newDoubleToken(values[2]);
    (void)metaApi::appendSibling(second, first);
    (void)metaApi::appendSibling(third, second);
    (void)metaApi::appendChildren(first, node);
}

metaTreePtrT newPointNode(const mzComStringC& tag, const vec3d& point) {
    const metaTreePtrT node = metaApi::newNamedNode(tag);
    writePoint(node, point);
    return node;
}

} // namespace meshValues
