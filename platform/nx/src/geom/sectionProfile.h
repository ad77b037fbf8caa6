// The planar profile of a section: its curves chained into closed loops, and the loops made
// into faces (the outermost loops bound faces, the loops inside them are holes).
#pragma once

#include "geom/geomPayloads.h"
#include "session/partStateC.h"

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

struct profileC {
    std::vector<TopoDS_Face> faces; // one per outer loop, all in plane
    gp_Pln plane;
    // Each edge of the faces with the name of the face it sweeps: "c<curve local id>".
    std::vector<std::pair<TopoDS_Edge, std::string>> edgeRoles;
};

/* The profile of the curves the rules select. No curve, curves off one plane or a loop of no
   area throw NX_ERR_SECTION_DEGENERATE; curves that do not close into loops (within the
   tolerance) throw NX_ERR_SECTION_NOT_CLOSED. */
profileC buildProfile(const partStateC& state, const std::vector<ruleC>& rules, double tolerance);

/* The unit normal of the plane of the section's profile. */
vec3T profileNormal(const partStateC& state, const std::vector<ruleC>& rules, double tolerance);

} // namespace nxstandin
