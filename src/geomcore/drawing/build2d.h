// The entry points of a 2D build: a neutral drawing (DRAWING with its figures) or a single
// FIGURE becomes NX drafting geometry on a drawing sheet of the work part, placed at a position
// the user picks on the screen.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/m2d/m2dDocumentC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// NX's busy indicator on, startCreation2D, the indicator off again on every exit. Traced as
/// "createInternal2D(metaDoc, resultFile, options)".
int32_t createInternal2D(m2dDocumentC& metaDoc, mzComStringC& resultFile, nxCreation3dS& options);

/// Replaces options by nxCreation3dS::createForLocal and builds the document: 1 when the
/// drawing was built or the user cancelled the pick (options.out.errorText "cancelled"), 0 when
/// the build failed or refused to start (options.out.errorText says why when it can: NX's
/// message, a hook's description, the stop text of a hook). resultFile receives the drawing
/// file's name without folder as soon as the options are read. Traced as
/// "startCreation2D(metaDoc, resultFile, options)".
int32_t startCreation2D(m2dDocumentC& metaDoc, mzComStringC& resultFile, nxCreation3dS& options);
