// Definition parts of user-defined features as tests build them with real features, shared by
// the stand-in's tests and the feature library's: a pocket defined on a block's top face, a slot
// defined on a section and a face, and a drafted hole in a part of either unit. Each is saved
// with its graphics file beside it.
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

// A drafted hole's definition, every length in the units of its part.
struct draftedHoleC {
    bool inches = false;           // the definition part's units (else millimetres)
    std::array<double, 3> block{}; // the block at the origin the hole is cut into
    double radius = 0;             // of the circle on the top face
    double offset = 0;             // of its centre from the face's centre, along +X
    std::string start;             // the cut's start (negative: above the face)
    double draftDegrees = 0;       // from the start
    std::string depth;             // the expression's value in the definition
};

/* hole.prt in folder: the block; parent: its top face ("Select the top face"); expression
   "depth" ("Depth"); members: a sketch on the face (origin at its centre, X along +X) holding
   the circle, and an extrude of the sketch cut down from start to depth with the draft. Saved
   and closed, hole.cgm written. Answers the part file. */
std::string writeDraftedHoleDefinition(const std::string& folder, const draftedHoleC& hole);

/* The planar face of the part's first body whose outward normal is +Z at height z; NULL_TAG
   when there is none. */
tag_t topFace(tag_t part, double z);

/* The four lines of the rectangle x0..x1 by y0..y1 at height z in the work part, in order. */
std::array<tag_t, 4> rectangleLines(double x0, double y0, double x1, double y1, double z);

} // namespace udfParts
