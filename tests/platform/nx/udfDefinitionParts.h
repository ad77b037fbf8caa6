// Definition parts of user-defined features as tests build them with real features, shared by
// the stand-in's tests and the feature library's: a pocket defined on a block's top face and a
// slot defined on a section and a face. Each is saved with its graphics file beside it.
#pragma once

#include "uf_defs.h"

#include <array>
#include <string>

namespace udfParts {

/* pocket.prt in folder: a 40 x 40 x 20 block; parent: its top face ("Select the top face");
   expressions "width=10", "length=30", "depth=5" (prompted "Width", "Length", "Depth");
   members: a rectangle sketch centred on the face's centre (20, 20, 20), width along X and
   length along Y driven by the expressions, and an extrude cut from the face down to depth.
   The part is saved and closed, pocket.cgm written. Answers the part file. */
std::string writePocketDefinition(const std::string& folder);

/* slot.prt in folder: a 40 x 40 x 20 block; parents: a section (type 113) of the four lines of
   a 10 x 20 rectangle on the top face ("Select the slot outline") and the top face ("Select
   the face"); expression "depth=5" ("Depth"); member: the section's curves extruded and cut
   from the face down to depth. Saved and closed, slot.cgm written. Answers the part file. */
std::string writeSlotDefinition(const std::string& folder);

/* The planar face of the part's first body whose outward normal is +Z at height z; NULL_TAG
   when there is none. */
tag_t topFace(tag_t part, double z);

/* The four lines of the rectangle x0..x1 by y0..y1 at height z in the work part, in order. */
std::array<tag_t, 4> rectangleLines(double x0, double y0, double x1, double y1, double z);

} // namespace udfParts
