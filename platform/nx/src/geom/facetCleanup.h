// Meshes that mesh checkers accept: no facet of zero area, every edge shared by two facets.
#pragma once

#include "geom/facetModel.h"

#include <cstdint>
#include <vector>

namespace nxstandin {

/* Removes the facets of zero area from a body's facets (face by face; faceStart holds the first
   facet of each face and the total last, and is kept so) and keeps the mesh closed. A facet two
   of whose corners coincide is dropped: its neighbours meet along the edge it collapsed to. A
   facet whose corners lie on one line is dropped after the facet beyond its longest edge is
   split at the middle corner, so that the facets on either side meet edge to edge. Corners are
   compared as the single-precision numbers an STL file holds. */
void dropDegenerateFacets(std::vector<facetC>& facets, std::vector<uint32_t>& faceStart);

/* Whether the facet has no area in single precision: two corners coincide, or the three lie on
   one line (its height is at most a billionth of its longest edge). */
bool isDegenerateFacet(const facetC& facet);

} // namespace nxstandin
