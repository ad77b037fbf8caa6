// Files of other systems opened as parts: a STEP or IGES file opens as a new part named by the
// file's stem, its solids imported as "BREP" features in the part's default unit.
#pragma once

#include "session/sessionC.h"

#include <TopoDS_Shape.hxx>

#include <string>

namespace nxstandin {

/* Adds a "BREP" feature holding the solid to the part (its body on the layer when the layer is
   one); answers the body's tag. */
tag_t addImportedSolid(sessionC& session, tag_t part, const TopoDS_Shape& solid, int layer);

/* Whether the file is a STEP or IGES file (by its first bytes, not its name). */
bool isForeignPartFile(const std::string& path);

/* Opens a STEP or IGES file as a part: the loaded part of the file's stem beside it, else a new
   one (not written until it is saved) with the file's solids. A file whose solids cannot be
   read throws NX_ERR_IMPORT_FAILED naming it, and no part is left behind. */
tag_t openForeignPart(sessionC& session, const std::string& path);

} // namespace nxstandin
