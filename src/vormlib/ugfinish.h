// What finishes a built part or changes how it looks: feature groups, systematic face and edge
// names, the removal of the auxiliary objects, the display orientation the neutral document
// stores, and object colours.
#pragma once

#include "model/m3d/m3dPartC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

namespace NXOpen {
class Part;
}

/// A hidden feature set of the objects' features, named groupName made unique among the work
/// part's features (groupName, groupName_1 ...). A feature goes in as it is, any other object
/// by its feature; an object whose feature cannot be asked, or that has none, is reported and
/// left out. Answers NX's code of the set creation (reported on failure), 0 for success.
int32_t addFeaturesToFeatureGroup(pageMemC<unsigned int> objects, mzComStringC groupName);

/// Names every face and edge of every body of the part after its newest associated feature:
/// "<feature>_face_<n>", "<feature>_edge_<n>", counted per feature from 0 on each body in NX's
/// order; @ * ! ? : < > | and ` become "_", the name is cut to 127 characters and trimmed. A
/// face or edge without a feature keeps its name. Nothing for a null part. Traced as
/// "createFaceAndEdgeNames(thePart)".
void createFaceAndEdgeNames(NXOpen::Part* part);

/// Names every face of the part's solid bodies by its type: "CYL_FACE0", "PLAN_FACE3" ... one
/// counter per type word across all bodies, "UNK_FACE" with one counter for the types without
/// a word of their own. Traced as "createFaceNames( activePart )".
void createFaceNames(tag_t& part);

/// Deletes each object of the list that is alive: a sketch (type 134) through its feature, any
/// other object itself. Dead or temporary objects are left alone. Traced as
/// "removeParams( paramsToRemove )".
void removeParams(pageMemC<unsigned int>& paramsToRemove);

/// Turns the display part's work view to the orientation of the document's display placement
/// (DOCDISPPLAY / MAT, its upper-left 3x3 block transposed), keeping the view's origin and
/// scale. False, and the view unchanged, when the document has no DOCDISPPLAY or it has no MAT.
bool applyDisplayOrientation(m3dPartC& document);

/// A colour of the neutral model (red, green and blue each 0 to 255) as NX's RGB colour model
/// takes it (each 0 to 1): the closest table colour of (255, 128, 0) is then orange, not the
/// yellow nearest to the unscaled numbers. A red of -1 or less (no colour) stays as it is.
void nxRgbOfModelColour(const double model[3], double rgb[3]);

/// Gives the object the palette colour closest to rgb (0..1): a feature through a new colour
/// feature of its part, a component itself, any other object the first body of its owning part.
/// False when no colour was set (no target, not displayable, no closest colour, a colour name
/// the part's colour manager lacks).
bool setObjectColor(tag_t object, const double rgb[3]);
