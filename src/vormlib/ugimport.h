// Import of foreign files: IGES, STEP AP214 and STL files turned into NX geometry through NX's
// data exchange, with the IGES and STEP settings from NX's translator folders.
#pragma once

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// Imports the input file by its type (any letter case): "igs"/"iges" through NX's IGES importer
/// into the work part and the output file; "stp"/"step" through the STEP AP214 importer into a
/// new part saved as the output file + ".prt"; "stl" as a faceted body into the work part, or
/// without one into a new display part named as the output file (millimetres when NX's
/// customer default UG_initialUnits is "Metric", ignoring case, else inches). The settings
/// files are the folder of the NX variable IGES_DIR (STEP214UG_DIR) joined with
/// "igesimport.def" ("step214ug.def"); an unset variable or a missing file is a level-50
/// creation warning and NX's defaults are used. Answers 1 when the import ran; 0 with a level-25
/// warning for another type; NX's code with the warning "Failed to import file '<in>' to
/// '<out>'. Reason: <NX's message>" when NX failed to commit (or to make the STL part); 0 with
/// that warning and the reason "NX made no new part for it" when NX answers no STL part without
/// an error. The importer is destroyed on every path. Traced as "importPart(type, inputFile,
/// outputFile)".
int32_t importPart(mzComStringC type, mzComPathC inputFile, mzComPathC outputFile);
