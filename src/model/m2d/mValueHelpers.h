// The small functions over value nodes and point children that the model classes share: reading
// points and matrices kept as lists of numbers, writing and scaling such lists, moving a stored
// 3D point, reaching, collecting, appending, scaling and moving the "POINT", "POINT3D" and
// "VEC3D" children, and the circle through three points.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjKeyContainerC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectCRCC.h"
#include "model/meta/metaObjectRefC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mBaseLine2dC;

// A value node is a name node whose children are number tokens, x first. None of these functions
// reports an error or keeps state: a view without node reads (0, 0), (0, 0, 0) or the identity
// and writes nothing. Functions that reach a child by keyword append it empty when it is
// missing, as every read of the model does. They act on the caller's nodes on the caller's
// thread.

// ---- value readers: the value, and found 1 when the node holds exactly the value's numbers ---
// found may be null (the read then writes metaValueValid).

/// Exactly 2 numbers give (first, second); anything else (0, 0) with found 0.
void getPoint2dValue(const metaObjectC& value, vec2d* point, int32_t* found);
/// Exactly 3 numbers give them in order; anything else (0, 0, 0) with found 0.
void getPoint3dValue(const metaObjectC& value, vec3d* point, int32_t* found);
/// Exactly 16 numbers give the matrix row by row in stored order; anything else the identity
/// with found 0.
void getMatrix4x4Value(const metaObjectC& value, mat4x4d* matrix, int32_t* found);

// ---- value lists --------------------------------------------------------------------------

/// Makes the node hold exactly the count numbers: a node holding count numbers is overwritten in
/// place, any other node loses its children and gets count new number tokens in array order
/// (none for count 0).
void setDoubleList(const metaObjectC& list, const double* values, int32_t count);
/// Appends count number tokens after the node's children, in array order.
void appendDoubleValues(const metaObjectC& list, const double* values, int32_t count);
/// Multiplies every number token of the node by the factor in place; creates nothing.
void scaleDoubleList(const metaObjectC& list, double factor);
/// Moves the stored 3D point ((0, 0, 0) unless it holds exactly 3 numbers) as the row vector
/// (x, y, z, 1) times the matrix and writes the 3 results back.
void transformPoint3dValue(const metaObjectC& point, const mat4x4d& matrix);
/// Maps the stored 3D direction ((0, 0, 0) unless it holds exactly 3 numbers) by the matrix's
/// linear part, x·row 0 + y·row 1 + z·row 2 (translation ignored, not normalised), and writes
/// the 3 results back.
void transformVector3dValue(const metaObjectC& vector, const mat4x4d& matrix);

// ---- point and vector children ------------------------------------------------------------

/// The owner's first "POINT" child as a 2D point.
vec2d getPoint2d(metaObjectC& owner);
/// A view (not owning) of the index-th "POINT" child, after appending empty "POINT" children
/// until one exists at the index; an empty view for a negative index or a list without node.
mObjPoint2dC getPoint2dAt(metaObjKeyContainerC& list, int32_t index);
/// "POINT" 0 and "POINT" 1 of the list (see getPoint2dAt) as 2D points.
vec2d getFirstPoint2d(metaObjKeyContainerC& list);
vec2d getSecondPoint2d(metaObjKeyContainerC& list);
/// The owner's first "VEC3D" child as a 3D vector.
vec3d getVec3d(metaObjectC& owner);
/// Views (not owning) of the owner's first "POINT3D" and "VEC3D" child.
mObjPoint3dC getPoint3dFacade(metaObjectC& owner);
mObjVec3dC getVec3dFacade(metaObjectC& owner);

// ---- point lists: any container whose "POINT" or "POINT3D" children are points ----------

/// One point per "POINT" child, in order ((0, 0) for one not holding exactly 2 numbers).
mPointList2dT collectPoints2d(const metaObjectC& container);
/// One point per "POINT3D" child, in order ((0, 0, 0) unless exactly 3 numbers).
pageMemC<vec3d> collectPoints3d(const metaObjectC& container);
/// Appends one "POINT3D" child per point, in order, as the last children.
void appendPoints3d(const metaObjectC& container, const pageMemC<vec3d>& points);
/// The same for count points of the array; nothing for a null array or a count of 0 or less.
void appendPoints3d(const metaObjectC& container, const vec3d* points, int32_t count);
/// Appends one "POINT" child holding the point.
void appendPoint2d(const metaObjectC& container, const vec2d& point);
/// Views (not owning) of the last "POINT" / "POINT3D" child; empty when there is none.
mObjPoint2dC getLastPoint2d(const metaObjectC& container);
mObjPoint3dC getLastPoint3d(const metaObjectC& container);
/// The number of "LINE" children.
int32_t countLines(const metaObjectC& container);
/// True when the view's node is a name node with the keyword "LINE".
bool isLine(const metaObjectC& view);

/// Multiplies every number of every "POINT" child by the factor, in place; nothing else changes
/// and nothing is created.
void scalePointList2d(const metaObjectC& container, double factor);
/// The same for every "POINT3D" child.
void scalePointList3d(const metaObjectC& container, double factor);
/// Moves every "POINT" child as the row vector (x, y, 1) times the matrix and writes it back as
/// exactly two numbers; a child not holding exactly two numbers moves as (0, 0).
void transformPointList2d(const metaObjectC& container, const mat3x3d& matrix);
/// Moves every "POINT3D" child as the row vector (x, y, z, 1) times the matrix and writes it
/// back as exactly three numbers; a child not holding exactly three numbers moves as (0, 0, 0).
void transformPointList3d(const metaObjectC& container, const mat4x4d& matrix);
/// True when the node is a name node with the keyword "POINT" (resp. "POINT3D"); false for the
/// empty handle, a view without node and a node without a name.
bool isPointNode(metaTreePtrT node);
bool isPointNode(const metaObjectC& view);
bool isPoint3dNode(metaTreePtrT node);
bool isPoint3dNode(const metaObjectC& view);

// ---- circles --------------------------------------------------------------------------------

/// The centre of the circle through the three points: the crossing of the perpendicular
/// bisector of b and c with that of a and b. 1 with the centre written; 0 with the centre left
/// as it was when the bisectors are parallel (|cross product| below 1e-16: the points are in
/// line or two of them are equal) or a point is not finite.
int32_t circleCentreFromPoints(const vec2d& a, const vec2d& b, const vec2d& c, vec2d* centre);

/// Whether the points differ by at most the tolerance in each coordinate.
bool pointsEqual2d(const vec2d& a, const vec2d& b, double tolerance);
/// Whether the directions are parallel or antiparallel: |1 − |cos θ|| ≤ 1e-10. A direction
/// without length is parallel to none.
bool isParallel2d(const vec2d& a, const vec2d& b);
/// The point's coordinates divided by the divisor, in place.
void dividePoint2d(vec2d& point, double divisor);
/// Whether the node is a name node tagged "LINE" (the handle form of isLine).
bool isLineNode(metaTreePtrT node);
/// The line's end minus its start (both appended empty when missing).
vec2d lineDirection2d(mBaseLine2dC& line);
/// A view (not owning) of "POINT" 2 of the list (see getPoint2dAt): an arc's end.
mObjPoint2dC getThirdPoint2d(metaObjKeyContainerC& list);

/// A straight piece between two 3D points.
struct segment3d {
    vec3d first;
    vec3d second;
};
/// Writes the point as the segment's second point.
void setSecondPoint3d(segment3d& segment, const vec3d& point);

/// The crossing of the infinite lines through p and q and through r and s: 1 with it written;
/// 0 with out left as it was when the lines are parallel (determinant below 1e-16).
int32_t intersectLines2d(const vec2d& p, const vec2d& q, const vec2d& r, const vec2d& s,
                         vec2d* out);
/// Sorts the count values ascending in place (a Shell sort with the gaps 1, 4, 13, 40 …, each
/// pass moving a value only past strictly greater ones); nothing for a count of 0 or less.
void sortDoubles(double* values, int32_t count);

// ---- angles ---------------------------------------------------------------------------------

/// The counter-clockwise angle from u to v in degrees, in [0, 360): atan2 of their cross and dot
/// products, turned into degrees, with 360 added below 0 and subtracted at 360 or above. From
/// (1, 0) to (0, 1) is 90, back is 270; equal directions give 0, opposite ones 180. A zero vector
/// gives 0 (atan2 of two zeros).
double angleBetween2dDeg(const vec2d& u, const vec2d& v);

// ---- links, block arrays and records ----------------------------------------------------

/// Appends the free node (with the siblings chained after it) as the last child of the parent:
/// the tree service's append. False when the tree service refuses.
bool appendChild(metaTreePtrT node, metaTreePtrT parent);
/// Links the free node directly after the previous one (both free, or previous in a chain):
/// how a chain of new tokens is built before its first node is appended (appendChild). False
/// when the tree service refuses.
bool linkSibling(metaTreePtrT node, metaTreePtrT previous);
/// The next sibling of the node; 0 after the last one.
metaTreePtrT nextSibling(metaTreePtrT node);
/// Inserts the free node directly after the sibling; false when the tree service refuses.
bool insertAfterSibling(metaTreePtrT node, metaTreePtrT sibling);
/// Sets the element count of the block array to the size; a size above 0 adds blocks of 8
/// zeroed elements until the array has size / 8 + 1 of them, a size of 0 only sets the count.
void resizePointerBlockArray(pageMemC<void*>& array, uint64_t size);
/// The reference record ("MOREF") of the checksum record, not owning.
metaObjectRefC getCrcReference(metaObjectCRCC& checksum);

// ---- texts ----------------------------------------------------------------------------------

/// The text of the number in the format ('g' with precision 14 is what the model writes:
/// 14 significant digits), as mzComStringC::number gives it.
void formatDouble(mzComStringC* text, double value, char format, int32_t precision);
/// The count characters of the text from the index on, as mzComStringC::mid gives them (the
/// text taken by value).
mzComStringC mid(mzComStringC text, int32_t index, int32_t count);
