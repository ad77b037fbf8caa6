// Where a 2D build draws: the work part's current drawing, a new sheet in the work part, or a
// new drawing part made from the template.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "runtime/com/mzComStringC.h"

/// Makes sure the work part has a current drawing: keeps one there is; else inserts a sheet
/// named sheetName (standard size 0 for inch, 8 for metric) into the work part, or, without
/// work part, makes a new drawing part from "TemplateName" named sheetName and enters drafting.
/// False, with NX's message in options.out.errorText, when NX refused the sheet or the part.
bool prepareDrawingSheet(mDocumentCreationOptionSettingsC& settings, const mzComStringC& sheetName,
                         bool inch, nxCreation3dS& options);
