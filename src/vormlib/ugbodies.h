// The bodies and objects of a part the builders, the placement strategies and the scripting
// model collect: the solid bodies of a part or of a whole assembly, the first body of a part,
// every object of an NX type or of a kind word, the bodies or faces a ray meets, and the
// distance between two objects measured along a direction.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <vector>

namespace NXOpen {
class Body;
class Part;
} // namespace NXOpen

/// The name of the clearance data set whose first list holds the bodies of a part and of its
/// components.
inline constexpr const char* kBodyCountDataset = "BodyCountDataset";

// ---- bodies and objects of a part (ugtools_bodies.cpp) -----------------------------------------

/// The tags of the part's solid bodies in collection order (sheet bodies left out); empty for
/// tag 0 or a tag that is no part, without asking NX further. Traced as
/// "getAllBodiesfromPart(partTag)".
std::vector<tag_t> getAllBodiesfromPart(tag_t partTag);
/// The bodies of the part, or for an assembly those of the part and (as occurrences) of its
/// components in the order of the clearance data set. allBodies takes sheet bodies too;
/// hiddenBodies takes bodies that are not visible (blanked, not alive, without faces, on an
/// invisible layer or a layer above 256). An assembly is loaded fully; its data set is the one
/// the part holds, else one made for the call and deleted again under an undo mark. Empty for a
/// null part.
std::vector<NXOpen::Body*> getAllBodiesInModel(NXOpen::Part* targetPart, bool allBodies,
                                               bool hiddenBodies);
/// The first object of type 70 and subtype 0 in the part's cycle order (a solid or a sheet
/// body), or 0.
tag_t getSolidBody(tag_t part);
/// Appends every object of the NX type in the part, in cycle order; objs is not cleared. Traced
/// as "cycleObjectsInPart( part, type, objs)".
void cycleObjectsInPart(tag_t part, int32_t type, pageMemC<unsigned int>& objs);
/// Appends the objects of the kind word (exact, with case): "axis", "plane", "sketch", "curve",
/// "solid" (solid bodies and type 91), "centerline" (lines in the centre-line font), "thread" or
/// "symbolic_thread" (symbolic threads), "pattern" or "pattern feature" (pattern features),
/// "port" or "fittingport"; another word appends nothing. The filters of "solid",
/// "centerline", the threads and the patterns apply to every
/// element of ugObjects, so callers pass an empty list. Answers the element count afterwards.
/// Traced as "getObjectsByType(part,name,ugObjects)".
uint64_t getObjectsByType(tag_t part, const mzComStringC& name, pageMemC<unsigned int>& ugObjects);

// ---- rays and distances (ugtools_rays.cpp) -----------------------------------------------------

/// The bodies (getBodies 1) or faces hit by the ray from startPoint along direction through the
/// solid bodies of the part and of its components, nearest first: a hit further from
/// startPoint than maxDistance plus the modelling tolerance ends the walk; with orthogonalOnly
/// 1 a hit whose normal is not parallel or antiparallel to direction is skipped. At most
/// maxObjects × 4 hits are asked for and all of them kept; a body entered and left is listed
/// twice. The bodies come from the part's "BodyCountDataset" (an existing one is read and
/// kept; one made for the call is deleted again); when none can be had, a creation warning
/// "Unable to find solids in the part. " + NX's message and an empty vector. Part 0: empty.
/// Traced as "getAllObjOccsAlongVector(part, startPoint, direction, maxDistance, maxObjects,
/// getBodies, orthogonalOnly)".
std::vector<tag_t> getAllObjOccsAlongVector(tag_t part, const vectorC3d<double>& startPoint,
                                            const vectorC3d<double>& direction, double maxDistance,
                                            int32_t maxObjects, int32_t getBodies,
                                            int32_t orthogonalOnly);
/// The form above along +X, then +Y, then +Z until one of them hits something (orthogonalOnly
/// 0). Traced as "getAllObjOccsAlongVector(part, startPoint, maxDistance, maxObjects,
/// getBodies)".
std::vector<tag_t> getAllObjOccsAlongVector(tag_t part, const vectorC3d<double>& startPoint,
                                            double maxDistance, int32_t maxObjects,
                                            int32_t getBodies);
/// The part of the shortest connection between the two objects that lies along the direction,
/// never negative: projectionVector when longer than 1e-6, else the direction of the source
/// face, of the target face, of the planar face of a circular edge, or the common normal of
/// two edges (parallel edges: their distance). 0 with a report when NX cannot measure the
/// distance from the plane. Traced as "calculateProjectedDistance( sourceObject, targetObject,
/// projectionVector )".
double calculateProjectedDistance(tag_t sourceObject, tag_t targetObject,
                                  vectorC3d<double> projectionVector);
