// The PART command's run: what its steps share while one part node is built, and the steps
// themselves, one file each (names and opening, creation, content, showing and saving).
#pragma once

#include "geomcore/ugReader3dC.h"

#include "buildercommon/mUGPartC.h"

#include "vormlib/ugPartC.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mDocumentCreationOptionsC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace partSteps {

/// One run of the command over one PART node; lives on the command's stack.
struct partRunS {
    partRunS(ugReader3dC& reader, metaTreePtrT partNode);
    partRunS(const partRunS&) = delete;
    partRunS& operator=(const partRunS&) = delete;

    ugReader3dC& reader;
    localData3dC& ctrl;
    /// The PART node (not owned).
    mUGPartC document;
    mDocumentCreationOptionsC options;
    mDocumentCreationOptionSettingsC settings;
    mzComStringC templateName;
    /// The file name as the steps change it (pool-qualified, then NX's name of the part).
    mzComStringC fileName;
    mzComStringC pool;
    bool enableMCD = false;
    bool teamcenter = false;
    /// An alternate representation asked for and not handled yet (Teamcenter).
    bool altRepPending = false;
    /// 2 already loaded, 1 opened, 0 not there (the part-opening step).
    int32_t loadResult = 0;
    tag_t masterPart = NULL_TAG;
    /// The part's current feature before the content was built.
    tag_t templateLastFeature = NULL_TAG;
    /// The build object; made once the part is about to be built.
    std::optional<ugPartC> ugPart;
    /// The NX parts this run created from the template, closed again when the run fails.
    std::vector<tag_t> madeParts;
};

/// The setting of the key as the option table reads it ("" when absent).
mzComStringC optionText(partRunS& run, const char* key);
/// The setting as a number by the option table's kind and default.
int32_t optionInt(partRunS& run, const char* key);
/// Throws the errorC with the location text of message at the caller's line.
[[noreturn]] void stop(const mzComStringC& message, const char* sourceFile, uint32_t line);
/// The full path of NX's work part ("" without one).
mzComStringC workPartPath();
/// The leaf name of NX's work part ("" without one).
mzComStringC workPartLeaf();

/// Steps 1 to 6: names and folders; then the part opened when it exists. True when it exists and
/// is open (nothing is to be built).
bool openExistingPart(partRunS& run);
/// Steps 7 to 12: ugPart made over the node and its NX part created (or, with
/// simplifyAssemblies, NX's work part taken); the file name becomes NX's name of the part. Each
/// part created is recorded in madeParts as soon as NX made it.
void createPart(partRunS& run);
/// Steps 14 to 27, inside the part switch: the document hooks around the content, the items,
/// the datums, names, colours, annotations, material, sets, attributes and identity.
void buildContent(partRunS& run);
/// Steps 22 and 23: the part's colour and translucency on its bodies, the features' colours.
void colourPart(partRunS& run);
/// Step 25: material, physical properties and mechatronics, reference sets, levels of detail,
/// the catalogue's ping, attributes, description, section marker and identity.
void finishPart(partRunS& run);
/// Step 28: the display back on, oriented and fitted.
void showPart(partRunS& run);
/// Step 29 (without simplifyAssemblies): feature groups, the save hooks and the save, the
/// check-in under Teamcenter.
void savePartWithHooks(partRunS& run);

/// Runs the document hook of the key on the document node. On a stop: logs "<key> failed",
/// then throws the hook's error, or the errorC of its stop text with %1 the work part's path.
void runDocumentHook(partRunS& run, const char* key);

} // namespace partSteps
