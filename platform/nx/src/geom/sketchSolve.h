// Solving sketches: the stand-in solves only the block rectangle a primitive builder draws (four
// lines in a loop, perpendicular corners, a point the midpoint constraints of two adjacent lines
// centre the rectangle on, and dimensions of those two lines' lengths driven by expressions). It
// is placed from the dimensions' values about the point, keeping the directions of its lines.
// Constraints and dimensions of any other sketch are kept as records and solve nothing.
#pragma once

#include "session/sessionC.h"

namespace nxstandin {

/* Places the block rectangle of every sketch of the part that has one from its dimensions'
   values now; answers true when a line moved (the part's features must then be rebuilt). */
bool solveSketches(sessionC& session, tag_t part);

} // namespace nxstandin
