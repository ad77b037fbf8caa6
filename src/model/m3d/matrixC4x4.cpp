// The arithmetic of placements, directions and points, and a façade's "MAT" placement (see
// matrixC4x4.h).

#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjPoint3dC.h"

#include <algorithm>
#include <cmath>

const matrix3x3Record& zeroMatrix3x3Record() {
    static const matrix3x3Record zeros;
    return zeros;
}

matrix3x3Record* constructMatrix3x3Record(matrix3x3Record* record, bool construct) {
    if (construct && record != nullptr) {
        *record = zeroMatrix3x3Record();
    }
    return record;
}

matrix3x3Record& constructMatrix3x3Record(matrix3x3Record& record) {
    record = zeroMatrix3x3Record();
    return record;
}

void* constructMatrix3x3RecordInto(void* first, matrix3x3Record& out) {
    out = zeroMatrix3x3Record();
    return first;
}

vectorC3d<double> scaledVector(const vectorC3d<double>& v, double factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}

void scaleVector(vectorC3d<double>& v, double factor) {
    v = scaledVector(v, factor);
}

vectorC3d<double> addVectors(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

vectorC3d<double> negatedVector(const vectorC3d<double>& v) {
    return {-v.x, -v.y, -v.z};
}

vectorC3d<double> crossProduct(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double vectorLength(const vectorC3d<double>& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void setVectorLength(vectorC3d<double>& v, double length) {
    const double current = vectorLength(v);
    // Dividing by a zero length would fill the vector with NaNs that spread into the model.
    if (current == 0.0) {
        return;
    }
    scaleVector(v, length / current);
}

double dot3(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void setMatrixRow(matrixC4x4<double>& matrix, int32_t row, const vectorC3d<double>& v) {
    matrix.m[row][0] = v.x;
    matrix.m[row][1] = v.y;
    matrix.m[row][2] = v.z;
}

void assignMatrixValues(matrixC4x4<double>& matrix, const double* values, int32_t count) {
    const int32_t n = std::clamp(count, 0, 16);
    for (int32_t i = 0; i < n; ++i) {
        matrix.m[i / 4][i % 4] = values[i];
    }
}

matrixC4x4<double>& multiplyMatrix4x4(const matrixC4x4<double>& a, matrixC4x4<double>& out,
                                      const matrixC4x4<double>& b) {
    (void)matrixProduct4x4(a, b, out);
    return out;
}

int32_t matrixProduct4x4(const matrixC4x4<double>& a, const matrixC4x4<double>& b,
                         matrixC4x4<double>& out) {
    // Into a local first: out may be a or b.
    matrixC4x4<double> product;
    for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 4; ++i) {
            double sum = 0.0;
            for (int32_t k = 0; k < 4; ++k) {
                sum += b.m[j][k] * a.m[k][i];
            }
            product.m[j][i] = sum;
        }
    }
    out = product;
    return 1;
}

matrixC4x4<double>& invertRigidMatrix4x4(const matrixC4x4<double>& src, matrixC4x4<double>& dst) {
    matrixC4x4<double> inverse;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            inverse.m[i][j] = src.m[j][i];
        }
    }
    for (int32_t j = 0; j < 3; ++j) {
        double sum = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            sum += src.m[3][k] * inverse.m[k][j];
        }
        inverse.m[3][j] = -sum;
    }
    for (int32_t i = 0; i < 4; ++i) {
        inverse.m[i][3] = src.m[i][3];
    }
    dst = inverse;
    return dst;
}

bool invertAffineMatrix4x4(const matrixC4x4<double>& src, matrixC4x4<double>& dst) {
    const auto& a = src.m;
    // The cofactors of the 3x3 block, transposed (the adjugate), over its determinant.
    double adjugate[3][3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            const int32_t r0 = (j + 1) % 3, r1 = (j + 2) % 3;
            const int32_t c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            adjugate[i][j] = a[r0][c0] * a[r1][c1] - a[r0][c1] * a[r1][c0];
        }
    }
    const double determinant =
        a[0][0] * adjugate[0][0] + a[0][1] * adjugate[1][0] + a[0][2] * adjugate[2][0];
    if (std::fabs(determinant) < 1e-300) {
        return false;
    }
    matrixC4x4<double> inverse;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            inverse.m[i][j] = adjugate[i][j] / determinant;
        }
    }
    for (int32_t j = 0; j < 3; ++j) {
        double sum = 0.0;
        for (int32_t k = 0; k < 3; ++k) {
            sum += a[3][k] * inverse.m[k][j];
        }
        inverse.m[3][j] = -sum;
    }
    for (int32_t i = 0; i < 4; ++i) {
        inverse.m[i][3] = a[i][3];
    }
    dst = inverse;
    return true;
}

matrixC4x4<double>& transposeRotation3x3(const matrixC4x4<double>& src, matrixC4x4<double>& out) {
    matrixC4x4<double> transposed = src;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            transposed.m[i][j] = src.m[j][i];
        }
    }
    out = transposed;
    return out;
}

matrixC4x4<double> transposeMatrix4x4(const matrixC4x4<double>& a) {
    matrixC4x4<double> transposed;
    for (int32_t i = 0; i < 4; ++i) {
        for (int32_t j = 0; j < 4; ++j) {
            transposed.m[i][j] = a.m[j][i];
        }
    }
    return transposed;
}

matrixC4x4<double>& makeFrameMatrix(matrixC4x4<double>& out, const vectorC3d<double>& origin,
                                    const vectorC3d<double>& x, const vectorC3d<double>& y) {
    out = matrixC4x4<double>::identity();
    setMatrixRow(out, 0, x);
    setMatrixRow(out, 1, y);
    setMatrixRow(out, 2, crossProduct(x, y));
    setMatrixRow(out, 3, origin);
    return out;
}

void scaleTranslationRow(matrixC4x4<double>& matrix, double factor) {
    for (int32_t j = 0; j < 3; ++j) {
        matrix.m[3][j] *= factor;
    }
}

void setTranslationRow(matrixC4x4<double>& matrix, const vectorC3d<double>& point) {
    setMatrixRow(matrix, 3, point);
}

void transformAxisRecord(featureAxisS& record, const matrixC4x4<double>& matrix) {
    record.pointA = transformPoint(record.pointA, matrix);
    record.pointB = transformPoint(record.pointB, matrix);
}

matrixC4x4<double> getTransformMatrix(metaObjectC& facade) {
    return mObjMatrix4x4C(facade.childByKey(mObjMatrix4x4C::keyword()), 0).getMatrix();
}

void setTransformMatrix(metaObjectC& facade, const matrixC4x4<double>& matrix) {
    mObjMatrix4x4C placement(facade.childByKey(mObjMatrix4x4C::keyword()), 0);
    placement.setMatrix(matrix);
}

void scaleMatrixTranslation(metaTreePtrT matNode, double factor) {
    if (matNode == 0) {
        return;
    }
    mObjMatrix4x4C placement(matNode, 0);
    matrixC4x4<double> matrix = placement.getMatrix();
    scaleTranslationRow(matrix, factor);
    placement.setMatrix(matrix);
}

bool isParallelDirection(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    const double lengthA = vectorLength(a);
    const double lengthB = vectorLength(b);
    if (!(lengthA >= 1e-12) || !(lengthB >= 1e-12)) {
        return false;
    }
    const double cosine = dot3(a, b) / (lengthA * lengthB);
    return std::fabs(1.0 - std::fabs(cosine)) <= 1e-10;
}

bool isPerpendicular3d(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return std::fabs(dot3(a, b)) < 1e-10;
}

bool isEqualPoint3d(const vectorC3d<double>& a, const vectorC3d<double>& b, double tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}
