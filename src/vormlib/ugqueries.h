// NX geometry found by where it lies: the edge through a point, the datum axis, datum plane or
// line through a position in a direction, the face holding a point, point objects by position
// or name, the edge of a feature nearest a point, the other circular edge of a face, and two
// measurements (the centre of a circular edge, the height of a face along its axis). Every
// function answers 0 for nothing found and never throws by itself.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <vector>

/// The fixed tolerances of the queries.
inline constexpr double kEdgePointTolerance = 1e-6;
inline constexpr double kPointObjectTolerance = 1e-4;
inline constexpr double kFaceDistanceTolerance = 1e-6;

// ---- queries by position (ugtools_queries.cpp, ugtools_edges.cpp) ------------------------------

/// The first edge, in feature cycle order and each feature's edge list order, whose nearest
/// point to point lies within 1e-6 in every coordinate; 0 when none. The temporary curves made
/// to measure are deleted. Traced as "queryEdgeFromPart( activePart, point )".
tag_t queryEdgeFromPart(tag_t activePart, const vectorC3d<double>& point);
/// The datum axis (196), line (3) or datum plane (197) of the part through pos in the
/// direction insObjectNormal whose origin is nearest pos (the first at equal distance); for a
/// component occurrence the search runs in its prototype with positions mapped by the
/// occurrence transform and the prototype's object comes back. *objectNormalCoDirectional :=
/// 1 when the object's direction agrees with insObjectNormal, 0 when it is opposite; another
/// object type answers 0 and leaves the flag. Traced as "queryDatumObjectFromPart(
/// targetObjectTag, objectType, insObjectNormal, pos, objectNormalCoDirectional)".
tag_t queryDatumObjectFromPart(tag_t targetObjectTag, int32_t objectType,
                               vectorC3d<double> insObjectNormal, vectorC3d<double> pos,
                               int32_t* objectNormalCoDirectional);
/// The face of body (0: every solid body of the part in order) that holds the point, walking
/// each body's faces from the last to the first: nearest face point within the modelling
/// tolerance per coordinate, at most 1e-6 away, inside the uv box, of faceType (-1: any).
tag_t queryFaceFromPart(tag_t part, const double point[3], int32_t faceType, tag_t body);
/// Every face queryFaceFromPart could answer for the point, in the order it walks them (its
/// answer first): a point on an edge lies on each face the edge bounds. Empty when none holds
/// it.
std::vector<tag_t> queryFacesFromPart(tag_t part, const double point[3], int32_t faceType,
                                      tag_t body);
/// The first point object within 1e-4 of point in every coordinate, or 0. Traced as
/// "queryPointFromPart( orgPart, point)".
tag_t queryPointFromPart(tag_t orgPart, vectorC3d<double>& point);
/// The first point object named name exactly (with case), its coordinates in pos; 0 when none
/// (pos then holds the last point examined). Traced as "queryPointFromPart( orgPart, name,
/// pos)".
tag_t queryPointFromPart(tag_t orgPart, mzComStringC name, vectorC3d<double>& pos);
/// The circular or intersection edge of the feature, bordering a cylindrical or planar face,
/// nearest point within distance (a later edge wins a tie); distance := the distance found.
/// An edge NX cannot measure is skipped. 0 and distance untouched when none is near enough.
tag_t findClosestEdge(tag_t feat, vectorC3d<double> point, double& distance);
/// The first circular edge of the face other than edge, or 0.
tag_t findOtherCircularEdge(tag_t edge, tag_t face);
/// 1 with center := the centre of the circular edge in the part's coordinates; 0 (center
/// untouched) for another edge or when its arc or matrix cannot be read.
int32_t getCircularEdgeCenter(const tag_t& edge, vectorC3d<double>& center);
/// The extent of a cylindrical or conical face along its axis between the opposite corners of
/// its parameter box; 1 when NX answered every call, else 0.
int32_t getFaceHeight(const tag_t& face, double& height);
