// The 3D build driver's options, application hooks and file names, and its test for a part that
// is already there: a part loaded under the document's display name or file name, or a work part
// that lies at the pool path with that file name, is shown instead of built.
#include "geomcore/internal/build3dSteps.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/nxText.h"
#include "buildercommon/runCreationHook.h"

#include "vormlib/ugtools.h"

#include "link/resourceText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_part.h"
#include "uf_ui.h"

namespace build3dSteps {

namespace {

// PartCollection::SetActiveDisplay: keep NX's choice of display and work part (option 0 each).
constexpr int kDisplayPartOption = 0;
constexpr int kWorkPartOption = 0;

// The loaded part of the document: by display name, else by file name; null when neither.
NXOpen::BasePart* loadedPart(const mzComStringC& displayName, const mzComStringC& fileName) {
    tag_t tag = UF_PART_find_tag_of_display_name(displayName.toUtf8().c_str());
    if (tag == NULL_TAG) {
        tag = UF_PART_ask_part_tag(fileName.toUtf8().c_str());
    }
    if (tag == NULL_TAG) {
        return nullptr;
    }
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// The work part when it lies at pool / file name, compared exactly (case-sensitive).
NXOpen::BasePart* workPartInPool(NXOpen::BasePart* work, const mzComPathC& pool,
                                 const mzComStringC& fileName) {
    const mzComStringC workPath = trimRight(NXStr2Str(work->FullPath()));
    const mzComStringC poolPath = pool.canonical().appended(fileName).toString();
    return poolPath == workPath ? work : nullptr;
}

void showExistingPart(NXOpen::BasePart* part) {
    NXOpen::PartLoadStatus* status = NXOpen::Session::GetSession()->Parts()->SetActiveDisplay(
        part, kDisplayPartOption, kWorkPartOption);
    if (status != nullptr) {
        status->Dispose();
    }
}

void promptPartShown() {
    // The call is written as its failure report shows it.
    // clang-format off
    (void)UF_CALL_CARE(UF_UI_set_prompt((char*)Str2NXStr(KivoCadComm::translateResourceText("Msg_placement_014") + ". " + zTR("Es wurde als Anzeigeteil festgelegt.")).GetUTF8Text()));
    // clang-format on
}

} // namespace

mzComStringC optionText(mDocumentCreationOptionSettingsC& settings, const char* key) {
    return readCreationOptionText(settings, key);
}

void runApplicationHook(mDocumentCreationOptionSettingsC& settings, metaTreePtrT node,
                        const char* key) {
    const creationHookS* hook = findCreationHook(key);
    runCreationHookOrStop(optionText(settings, key), node,
                          mzComStringC(hook != nullptr ? hook->stopText : key));
}

mzComStringC buildFileName(mDocumentCreationOptionSettingsC& settings, bool teamcenter) {
    const mzComStringC fileName = optionText(settings, "FileName");
    return teamcenter ? fileName : partFileName(fileName);
}

mzComPathC poolFolder(mDocumentCreationOptionSettingsC& settings) {
    return mzComPathC(optionText(settings, "poolPath"));
}

bool showExistingPart(mDocumentCreationOptionSettingsC& settings, mUGDocumentC& metaDoc,
                      nxCreation3dS& options) {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    if (work == nullptr) {
        return false;
    }
    const mzComStringC fileName = partFileName(optionText(settings, "FileName"));
    const mzComStringC displayName = optionText(settings, "DisplayName");
    NXOpen::BasePart* part = loadedPart(displayName, fileName);
    if (part == nullptr) {
        part = workPartInPool(work, poolFolder(settings), fileName);
    }
    if (part == nullptr) {
        return false;
    }
    showExistingPart(part);
    metaDoc.setPartTag(part->Tag());
    options.out.lastPartFileName = trimRight(NXStr2Str(part->FullPath()));
    promptPartShown();
    return true;
}

} // namespace build3dSteps
