// Drawing sheets as recorded objects of their part, and the session's current sheet of a part.
#pragma once

#include "uf_defs.h"

namespace nxstandin {

class sessionC;

inline constexpr const char* kDrawingSheetModel = "drawingSheet";

/* The part's current (last opened) live drawing sheet, NULL_TAG for none. */
tag_t currentDrawingSheet(sessionC& session, tag_t part);

} // namespace nxstandin
