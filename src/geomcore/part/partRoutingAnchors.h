// Routing anchors of a part: where the anchor ports' axes say the part is held — one anchor per
// axis when the axes are parallel and apart, one between the outermost origins when they are all
// coaxial, else one where the axes cross.
#pragma once

#include "model/meta/geometryValues.h"

#include "uf_defs.h"

#include <vector>

/// The origin and unit direction of a port that belongs to an anchor point.
struct routingAnchorAxisS {
    vec3d origin;
    vec3d direction;
};

/// The anchor positions of the axes (in port order), with centre the centre of the selected
/// connection points and distanceTolerance NX's modelling distance tolerance. Two neighbours A, B
/// are parallel when |A.d × B.d| < 1e-9, coaxial when also |(B.o − A.o) × A.d| is below the
/// tolerance, apart when parallel and not coaxial. Every pair apart (always for one axis): each
/// origin. Every pair coaxial: the midpoint of the origin farthest from the centre and the origin
/// farthest from that one (the first on equal distances). Otherwise the first origin, replaced by
/// the closest point on A of each pair, in order, that is not parallel, whose skew distance is
/// within the tolerance and whose closest points agree within 1e-4 in every coordinate. No axes:
/// no anchors.
std::vector<vec3d> placeRoutingAnchors(const std::vector<routingAnchorAxisS>& axes,
                                       const vec3d& centre, double distanceTolerance);

/// Makes the anchors of placeRoutingAnchors in the part's route manager, each named with
/// makeNXObjectName of createUniqueName("ANCH", 225): "ANCH", else "ANCH_1", "ANCH_2" ... NX's
/// refusal throws.
void createRoutingAnchors(tag_t part, const std::vector<routingAnchorAxisS>& axes,
                          const vec3d& centre);
