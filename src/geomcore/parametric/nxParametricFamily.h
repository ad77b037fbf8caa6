// The part family of a parametric catalogue document on its template part: one row per model
// instance keyed by its NAME, the member's attributes on the part, its primitives, the cells of
// the features a member lacks, and the selected member applied. The part-family builder's
// steps from the template manager to the applied member; the builder's other steps (options,
// opening and making the part, hooks, save) are `nxParametricDocument::Create` (buildnxparam.h).
#pragma once

#include "model/param/m3dParamDocumentC.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace NXOpen {
class Part;
}

/// The attribute directive of an attribute TYPE: 1 and 6 "type.double", 2 and 7
/// "type.integer", 3 and 8 "type.boolean", any other "".
const char* parametricAttributeDirective(int32_t type);

/// The document's design unit base converted into it: DESIGNUNITBASE of the document's own
/// preferences PDOCPREFS, else of PARTPREFS when the document has that node; a missing or 0
/// value leaves the unit base as it is; otherwise the document's setUnitBase scales its
/// locations and feature vectors from UNITBASE to it. Answers the unit base applied (0 for none).
double applyDesignUnitBase(m3dParamDocumentC& document);

/// Makes the part a family template and fills it from the document: per model instance in order
/// its row (keys "OS_PART_NAME" and "DB_PART_NO" holding its NAME), its attribute instances on
/// the part (a refused attribute is a level-25 creation warning naming it and the member) and
/// its primitives (createFeaturesOfModelInstance); then the selected member's attributes again,
/// so the part carries the member it shows; per row "NO" in every feature column and, in every
/// empty expression cell, the expression's current right-hand side, then "YES" for the features
/// the member has; finally the selected member's row applied (a missing or unknown selection
/// falls back to the first member with a level-25 creation warning; without members the family
/// is only saved). NX Open exceptions and the primitives' errorC pass unchanged.
void fillParametricPartFamily(m3dParamDocumentC& document, NXOpen::Part* part);
