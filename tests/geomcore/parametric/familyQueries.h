// What the parametric tests read back from NX and the documents they share: the solid volume of
// a part, a family cell, and the pin family (features "Body" and "Hole", three members, the
// third without hole) as PDOC text.
#pragma once

#include "NXOpen/PartFamily/TemplateManager.h"
#include "uf_defs.h"

#include <string>

namespace parametricTest {

// The summed volume of the part's solid bodies.
double solidVolumeOf(tag_t part);

// The member's cell in the column of that type and name; "<no column>" / "<no row>".
std::string familyCell(NXOpen::PartFamily::TemplateManager* manager, const std::string& member,
                       int type, const std::string& column);

// The pin family with these PDOCPREFS children and further root children (CREAOPTS ...).
std::string pinFamilyDocument(const std::string& preferences, const std::string& more = "");

} // namespace parametricTest
