// Steps of a conversion: batch mode's tidying of the parts a conversion loaded, the checks of the
// model's root and of the part a build named, the further documents of a model file left out, the
// part file named in the trace log, and the tree service's reason for a model that
// does not load (the target folder goes into the documents through setPoolPath,
// readCreationOptions.h).
#pragma once

#include "runtime/com/mzComStringC.h"

#include "metatree/IMetaTreeApi.h"

#include "uf_defs.h"

#include <set>

/// NX's display part, NULL_TAG when there is none.
tag_t displayPartTag();
/// Closes every part loaded now that is not in before (also when modified: the conversion made
/// it), never one of before, and makes displayBefore the display part again when it is still
/// loaded.
void closeNewParts(const std::set<tag_t>& before, tag_t displayBefore);

/// "" when the root of a loaded model is a document the 3D build takes (PART or ASSEMBLY);
/// otherwise why not, with the root's keyword and line ("not a neutral model: root keyword
/// SHAFT at line 1", or for another kind of document "not a 3D part or assembly: ...").
mzComStringC modelRootProblem(metaTreePtrT root);

/// The tree service's reason why source gave no tree. readNotParsed is true for a text that was
/// read but is no tree: "the model does not parse: SOURCE:LINE:COLUMN: message", or "SOURCE: the
/// file holds no node" when the service names no error (comments and blanks only). It is false
/// for a file that could not be read: "SOURCE: message" (the file could not be opened).
struct modelLoadProblemS {
    bool readNotParsed = false;
    mzComStringC text;
};
modelLoadProblemS modelLoadProblem(const mzComStringC& source);

/// Writes the part file of a successful conversion (the model's root document's part, built or
/// found built before) to the trace log as "File conversion: part file '<file>'", for a caller
/// that reads the log; the request itself carries nothing back on success.
void traceModelPartFile(const mzComStringC& partFile);

/// Takes every further top-level PART or ASSEMBLY after root out of the loaded tree and frees it,
/// so that the build converts the first document only; a warning names each one's line.
void dropFurtherDocuments(metaTreePtrT root, const mzComStringC& source);

/// "" when the part file a successful build named is on disk as NX holds it: the file exists
/// and the part, when loaded, has no unsaved changes. Otherwise the reason. Under Teamcenter,
/// whose names are no files, always "".
mzComStringC unsavedPartProblem(const mzComStringC& partFile);
