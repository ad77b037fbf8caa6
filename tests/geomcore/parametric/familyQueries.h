// What the parametric tests read back from NX and the documents they share: the solid volume of
// a part, a family cell, and the pin family (features "Body" and "Hole", three members, the
// third without hole) as PDOC text.
#pragma once

#include "NXOpen/BasePart.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "uf_defs.h"

#include <string>

namespace parametricTest {

inline constexpr double kPi = 3.141592653589793;

// The summed volume of the part's solid bodies.
double solidVolumeOf(tag_t part);

// The member's cell in the column of that type and name; "<no column>" / "<no row>".
std::string familyCell(NXOpen::PartFamily::TemplateManager* manager, const std::string& member,
                       int type, const std::string& column);

// The pin family with these PDOCPREFS children and further root children (CREAOPTS ...).
std::string pinFamilyDocument(const std::string& preferences, const std::string& more = "");

// One row of the pin family as the builder fills it and the volume of its member. The member
// without hole has the template's values in its hole cells (those of the member built last).
struct pinRowS {
    const char* name;
    const char* bodyD;
    const char* bodyH;
    const char* hole; // the hole's feature cell
    const char* holeD;
    const char* holeH;
    double volume;
};
extern const pinRowS kPinRows[3];

// The feature column of the part's feature of that NAME: "Name(<timestamp>)".
std::string featureColumn(NXOpen::Part* part, const char* name);
// Expects the row's cells: both keys, the body's and the hole's feature and expression cells.
void expectPinRowCells(NXOpen::PartFamily::TemplateManager* manager, NXOpen::Part* part,
                       const pinRowS& row);

} // namespace parametricTest
