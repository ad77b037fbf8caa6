// Readings of NX objects shared by the tests that measure what a build or a conversion made:
// the tags of an NX list, a solid's volume, whether a face is planar with a given outward normal,
// and the colour table entry nearest to a colour.
#pragma once

#include "uf_defs.h"

#include <array>
#include <vector>

namespace nxQueries {

/// The tags of the list, in order; the list is deleted.
std::vector<tag_t> takeListItems(uf_list_p_t list);

/// The solid's volume in mm^3 whatever its part's unit, as NX's mass properties give it (kg-mm,
/// density 1); NaN when NX refuses the body.
double volumeInMm3(tag_t body);

/// Whether the face is planar and its outward normal (its direction times its sense) is the
/// unit vector given, within 1e-9 in each coordinate.
bool isPlanarFacing(tag_t face, const std::array<double, 3>& normal);

/// The body's planar face whose outward normal is the unit vector given (the last such), NULL_TAG
/// when there is none.
tag_t planarFaceFacing(tag_t body, const std::array<double, 3>& normal);

/// The index of NX's colour table nearest (Euclidean) to the colour of red, green and blue in
/// 0 to 1; -1 when NX does not answer.
int closestColor(double r, double g, double b);

} // namespace nxQueries
