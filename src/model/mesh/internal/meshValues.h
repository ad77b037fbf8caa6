// The value rules the mesh operations share: which unit bases and factors they take, the point
// reads and writes of their hot loops (straight over the tokens, no child cache), the matrices
// they build and the size box corners of an empty box.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace meshValues {

/// The start corners of a gathering: with nothing gathered they are the empty box.
inline constexpr double kEmptyLow = 1e10;
inline constexpr double kEmptyHigh = -1e10;

/// A unit base to change to: a finite number above 0 (0 itself means "no change" and is
/// handled by the callers before they ask).
bool isUsableUnitBase(double unitBase);
/// A scale factor: any finite number but 0, which would collapse the mesh for good (a negative
/// one mirrors).
bool isUsableFactor(double factor);
/// A matrix whose sixteen elements are finite.
bool isUsableMatrix(const mat4x4d& matrix);
/// The stored unit base as it counts: 1 for 0, a non-number or an unusable value.
double effectiveUnitBase(double stored);

/// diag(f, f, f, 1).
mat4x4d scaleMatrix(double factor);
/// The matrix with its translation row (values 12, 13, 14) set to 0; value 15 kept.
mat4x4d withoutTranslation(const mat4x4d& matrix);
/// a·b for row vectors: a point goes through a first, then through b.
mat4x4d product(const mat4x4d& a, const mat4x4d& b);
/// The linear image of the direction (translation ignored): x·row 0 + y·row 1 + z·row 2.
vec3d transformDirection(const vec3d& direction, const mat4x4d& matrix);
/// The direction divided by its length; (0, 0, 0) when its length is 0 or not finite.
vec3d normalisedOrZero(const vec3d& direction);

/// Reads a value node holding exactly three numbers; false (point (0, 0, 0)) otherwise. When
/// it reads and `tokens` is given, the three number tokens are stored there, for writeTokens.
bool readPoint(metaTreePtrT node, vec3d* point, metaTreePtrT (*tokens)[3] = nullptr);
/// Writes the point's three values into the three number tokens readPoint gave.
void writeTokens(const metaTreePtrT (&tokens)[3], const vec3d& point);
/// Writes the three values: in place when the node holds exactly three numbers, else its
/// children are replaced by three new number tokens. Nothing for node 0.
void writePoint(metaTreePtrT node, const vec3d& point);
/// A new free name node with the tag holding the point's three number tokens (the tag is made
/// once by the caller, so a long run of points does not make a text per point).
metaTreePtrT newPointNode(const mzComStringC& tag, const vec3d& point);

} // namespace meshValues
