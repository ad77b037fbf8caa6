// The arithmetic of placements, directions and points of the 3D model over matrixC4x4<double> and
// vectorC3d<double>, and the reading and writing of a façade's placement, its "MAT" child.
#pragma once

#include "model/m3d/featureAxisS.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

// Conventions (shared by every 3D model class): points are row vectors, a point p maps to the
// first three components of (x, y, z, 1)·M with no division by the fourth (transformPoint of
// geometryValues.h); rows 0 to 2 of a placement are the images of the axes, row 3 (entries 12,
// 13, 14 in storage order) the translation, column 3 is 0, 0, 0, 1; applying A first and B
// second is the product A·B. Nothing here normalises unless it says so, and nothing checks for
// degenerate input. Plain functions on values: any thread.

/// The nine-double record of the 2D sketch computations: a 3x3 matrix, row by row, all zeros as
/// built.
using matrix3x3Record = matrixC3x3<double>;
/// The static record of nine zeros that every construction copies.
const matrix3x3Record& zeroMatrix3x3Record();
/// The three construction forms, each filling the nine doubles from the zero record: only when
/// construct is set (answers the record); always (answers it); into out, the record given
/// second, answering the first argument.
matrix3x3Record* constructMatrix3x3Record(matrix3x3Record* record, bool construct);
matrix3x3Record& constructMatrix3x3Record(matrix3x3Record& record);
void* constructMatrix3x3RecordInto(void* first, matrix3x3Record& out);

// ---- vectors ---------------------------------------------------------------------------------

vectorC3d<double> scaledVector(const vectorC3d<double>& v, double factor);
void scaleVector(vectorC3d<double>& v, double factor);
vectorC3d<double> addVectors(const vectorC3d<double>& a, const vectorC3d<double>& b);
vectorC3d<double> negatedVector(const vectorC3d<double>& v);
/// a × b = (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
vectorC3d<double> crossProduct(const vectorC3d<double>& a, const vectorC3d<double>& b);
double vectorLength(const vectorC3d<double>& v);
/// Multiplies the vector by length / its current length. A zero vector has no direction to keep
/// and stays (0, 0, 0).
void setVectorLength(vectorC3d<double>& v, double length);
double dot3(const vectorC3d<double>& a, const vectorC3d<double>& b);

// ---- matrices --------------------------------------------------------------------------------
// mat4x4d() is the zero matrix and mat4x4d::identity() the identity; m.m[row][column] an entry.

/// Sets the first three entries of the row to the vector; column 3 stays.
void setMatrixRow(matrixC4x4<double>& matrix, int32_t row, const vectorC3d<double>& v);
/// Copies the first min(count, 16) values row by row; the other entries stay as they were.
void assignMatrixValues(matrixC4x4<double>& matrix, const double* values, int32_t count);

/// out = b × a: a point goes through b first, then through a. Answers out (which may be a or b).
matrixC4x4<double>& multiplyMatrix4x4(const matrixC4x4<double>& a, matrixC4x4<double>& out,
                                      const matrixC4x4<double>& b);
/// The same product, out[j][i] = Σk b[j][k]·a[k][i]; answers 1.
int32_t matrixProduct4x4(const matrixC4x4<double>& a, const matrixC4x4<double>& b,
                         matrixC4x4<double>& out);
/// dst = the inverse of a rigid placement: the upper 3x3 block is the transpose T of src's, the
/// translation row −(t·T) for src's translation row t, column 3 is src's. Exact only for a
/// rotation with translation. Answers dst (which may be src).
matrixC4x4<double>& invertRigidMatrix4x4(const matrixC4x4<double>& src, matrixC4x4<double>& dst);
/// dst = the inverse of a placement whose upper 3x3 block may carry a scale (a component of
/// another unit than its assembly) or any other invertible linear part: that block inverted,
/// the translation row −(t·B⁻¹) for src's translation row t, column 3 is src's. False, with dst
/// unchanged, when the block is singular (|determinant| below 1e-300).
bool invertAffineMatrix4x4(const matrixC4x4<double>& src, matrixC4x4<double>& dst);
/// out = src with its upper 3x3 block transposed; row 3 and column 3 unchanged. Answers out.
matrixC4x4<double>& transposeRotation3x3(const matrixC4x4<double>& src, matrixC4x4<double>& out);
/// The full transpose.
matrixC4x4<double> transposeMatrix4x4(const matrixC4x4<double>& a);
/// out = identity with row 0 = x, row 1 = y, row 2 = x × y (not normalised), row 3 = origin.
matrixC4x4<double>& makeFrameMatrix(matrixC4x4<double>& out, const vectorC3d<double>& origin,
                                    const vectorC3d<double>& x, const vectorC3d<double>& y);
/// Multiplies entries 12, 13 and 14 by the factor.
void scaleTranslationRow(matrixC4x4<double>& matrix, double factor);
/// Sets entries 12, 13 and 14 to the point.
void setTranslationRow(matrixC4x4<double>& matrix, const vectorC3d<double>& point);
/// Replaces both points of the record by their images; the other fields stay.
void transformAxisRecord(featureAxisS& record, const matrixC4x4<double>& matrix);

// ---- placements of façades -------------------------------------------------------------------

/// The façade's "MAT" child read as a matrix, the identity unless it holds exactly 16 numbers.
/// The child is appended empty when missing (nothing for an empty façade, which reads the
/// identity).
matrixC4x4<double> getTransformMatrix(metaObjectC& facade);
/// Writes the matrix as the 16 values of the façade's "MAT" child (appended when missing).
void setTransformMatrix(metaObjectC& facade, const matrixC4x4<double>& matrix);
/// Reads the "MAT" node as a matrix (the identity unless it holds 16 numbers), multiplies its
/// translation row by the factor and writes all 16 values back, so a node without 16 values ends
/// up holding the identity. Nothing for node 0.
void scaleMatrixTranslation(metaTreePtrT matNode, double factor);
/// Whether the directions are parallel or antiparallel: |1 - |cos angle|| <= 1e-10. A vector
/// shorter than 1e-12 has no direction and is parallel to nothing.
bool isParallelDirection(const vectorC3d<double>& a, const vectorC3d<double>& b);
/// Whether the directions are perpendicular: |a · b| < 1e-10 (not normalised, so the test is
/// meant for unit directions; a zero vector is perpendicular to everything).
bool isPerpendicular3d(const vectorC3d<double>& a, const vectorC3d<double>& b);
/// Whether every coordinate of a and b differs by at most the tolerance.
bool isEqualPoint3d(const vectorC3d<double>& a, const vectorC3d<double>& b, double tolerance);
