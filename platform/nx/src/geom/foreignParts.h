// Files of other systems opened as parts: a STEP or IGES file opens as a new part named by the
// file's stem, its solids imported as "BREP" features in the part's default unit, with the
// names and colours the file gives them.
#pragma once

#include "geom/stepDocument.h"
#include "session/sessionC.h"

#include <string>
#include <vector>

namespace nxstandin {

/* The solids of a STEP file (with their names and colours) or an IGES file, in the length unit
   of that many millimetres. */
std::vector<importedSolidC> readForeignSolids(const std::string& path, bool iges,
                                              double millimetresPerUnit);

/* Adds a "BREP" feature holding the solid to the part (its body on the layer when the layer is
   one), the body named and coloured as the file has it (the palette's closest colours); answers
   the body's tag. */
tag_t addImportedSolid(sessionC& session, tag_t part, const importedSolidC& solid, int layer);

/* Writes the translator's log of a STEP import beside its output part (the output file's name
   with ".log" for its extension), as NX's translator leaves one: the files, the solids imported
   and, when the file's assembly was flattened into one part though its structure was asked for,
   a warning saying so. A log that cannot be written leaves the import as it is. */
void writeStepImportLog(const std::string& input, const std::string& output,
                        const std::vector<importedSolidC>& solids, bool structureAsked);

/* Whether the file is a STEP or IGES file: by its first bytes, or by its name's extension
   (".stp", ".step", ".igs", ".iges" in any case), so that a broken one is refused as what it
   claims to be. */
bool isForeignPartFile(const std::string& path);

/* Opens a STEP or IGES file as a part: the loaded part of the file's stem beside it, else a new
   one (not written until it is saved) with the file's solids. A file whose solids cannot be
   read throws NX_ERR_IMPORT_FAILED naming it and why, and no part is left behind. */
tag_t openForeignPart(sessionC& session, const std::string& path);

} // namespace nxstandin
