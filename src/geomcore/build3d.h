// The entry points of a 3D build: a neutral 3D document (its root a PART or ASSEMBLY node) is
// turned into an NX part or assembly inside the running session, with the catalogue's set-up of
// the creation options and the application hooks around it.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/m3d/m3dDocumentC.h"

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// The load-KV3 command's entry: NX's busy indicator on (UF_UI_toggle_stoplight(1)),
/// startCreation3D, the indicator off again on every exit (also when the build throws). Answers
/// and throws what startCreation3D does. Traced as "createInternal3D(metaDoc,resultFile,options)".
int32_t createInternal3D(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                         nxCreation3dS& options);

/// Replaces options by nxCreation3dS::createForLocal (whatever the caller put in, its catalogue
/// connection too, is discarded), runs build3d on the document's node with build data over
/// options and, when it answers 1, copies options.out.lastPartFileName into resultFile. Answers
/// 1 (the part exists in NX and resultFile names it) or 0 (the build refused to start;
/// options.out.errorText says why; resultFile unchanged); a failed build throws with
/// options.out.errorText filled. Traced as "startCreation3D(metaDoc,resultFile, options)".
int32_t startCreation3D(const m3dDocumentC& metaDoc, mzComStringC& resultFile,
                        nxCreation3dS& options);

/// The driver. Sets up the creation options through the catalogue, runs AppBeforeCreate, shows
/// an existing part or runs the document through the reader with the fifteen commands, checks
/// the result in under Teamcenter, runs AppAfterCreate and reloads a part the hook moved.
/// Answers 1 for a finished build; 0 with ctrl->options.out.errorText = "SetupMetaCreationOptions
/// failed. Please check KIVO input and configuration data." when the catalogue could not set up
/// the options (nothing in NX touched). Every other failure switches NX's display back on and
/// throws, with out.errorText filled:
/// - errorC: its message; thrown as cadExceptionC(-1, "NXOpen", message);
/// - NXOpen::NXException: its message; cadExceptionC(its code, "NXOpen", message);
/// - cadExceptionC (a failed reload): its description; thrown unchanged;
/// - mzComPtrT<mzIException> (a failed hook or catalogue call): "<code>: <source>,
///   <description>"; thrown unchanged;
/// - anything else: the catalogue's "Msg_3dExport_001" text + "."; cadExceptionC(-1, "Unknown",
///   that text).
/// Traced as "build3d(node,readerLocalData)".
int32_t build3d(metaTreePtrT node, localData3dC* ctrl);
