// Negative parts: catalogue parts (MTYP NEG) whose features say what the part they are placed on
// must get. After a placement they are built in the part under them: drillings as NX holes, cut
// and base features as extrudes or revolves on the planar face under the placement point.
#pragma once

#include "vormlib/ugPartC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

namespace NXOpen::Features {
class Feature;
}

/// One negative part found in a placed document: its NAME, its placement in the placed
/// document (row-vector form; the identity for a placed document that is itself negative) and
/// the document (a view). A plain value record.
struct negMemberS {
    mzComStringC name;
    double mat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m3dDocumentC doc;
};

// ---- negative parts (ugnegative_parts.cpp) ------------------------------------------------------

/// Appends the negative parts below the member list to list, sub-assemblies searched in member
/// order; a nested member's MAT is combined with the placements of the sub-assemblies above it
/// (child · parent), so it is its placement in the document the list was asked of. Answers the
/// list's count afterwards.
uint64_t getNegativeMembers(m3dMembersC members, pageMemC<negMemberS>& list);
/// Builds the features of every negative part of the placed document (partDoc itself when it is
/// negative, else its negative members) in the part its ray finds under it, switching the work
/// part for each and putting the one before back on every way out, exceptions included.
/// insInstance is the placed component's occurrence, or for a negative partDoc the face or edge
/// the user picked; point and direction are the picked point and the placement direction in the
/// displayed part. A part whose build made two or more features gets them grouped under the
/// identifier of partDoc's SHORTNAME. Answers -1 when no negative part got a feature (or there
/// is none), 0 when all did, n > 0 when negative part n (from 1) was the first that got none,
/// or when processing stopped at it: its target lies in a catalogue component (the level-25
/// warning "Msg_placement_050") or the picked object is gone. Traced as
/// "createNegativeParts(partDoc, insInstance, point, direction)".
int32_t createNegativeParts(m3dDocumentC partDoc, tag_t insInstance, vectorC3d<double> point,
                            vectorC3d<double> direction);
/// The same with point and direction (0, 0, 0).
int32_t createNegativeParts(m3dDocumentC partDoc, tag_t insInstance);

// ---- cut-out features (ugnegative_features.cpp) -------------------------------------------------

/// The frame of the plane through point with normal (not normalised): origin := (point · n) n;
/// axes row 0 the unit direction to the projection of the first of (1, 0, 0), (0, 1, 0),
/// (0, 0, 1) that does not project onto the origin or along n (within tolerance; the third
/// without test), row 1 n × row 0 normalised, row 2 n.
void planeFrameFromPointAndNormal(const vectorC3d<double>& point, const vectorC3d<double>& normal,
                                  vectorC3d<double>& origin, double axes[3][3], double tolerance);
/// Builds each BASE (united) and CUT (subtracted) item of the negative part on the planar face
/// targetObject (or the planar face next to a circular edge) with the body of that face as
/// target: an extrusion's sketch lies on the face, a revolution's on a datum plane through the
/// face point whose first axis is the face normal; each sketch is placed mirrored in its own x
/// at the frame of the face at point (work part coordinates). The sketch's MAT and the item are
/// the neutral model's again after each item, also when an exception passes. An item whose
/// USED names no sketch is skipped with a level-25 creation warning. Answers the feature of the
/// last BASE or CUT item (null when that one gave none), null for a target that is no such
/// face. NX's and the builders' exceptions pass on; later items are then not tried. Traced as
/// "createNegFeature(ugInsPart, targetObject, point)".
NXOpen::Features::Feature* createNegFeature(ugPartC& ugInsPart, tag_t targetObject,
                                            vectorC3d<double> point);
