// The 3D build driver after the commands: the Teamcenter check-in and the record of an
// alternate representation, the AppAfterCreate hook, and the reload of a part the hook moved.
#include "geomcore/internal/build3dSteps.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "proxies/cadExceptionC.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/ErrorList.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PDM/PdmPart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_part.h"
#include "uf_ugmgr.h"

#include <string>
#include <vector>

namespace build3dSteps {

namespace {

// The dataset type of an alternate representation.
constexpr const char* kAltRepType = "UGALTREP";

// The macros expand inside this helper, so each trace entry carries the helper's own function and
// line; the text has to identify the step.
void afterCreateLogLine(const mzComStringC& text) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               text);
}

NXOpen::BasePart* findPart(const mzComStringC& fileName) {
    try {
        return NXOpen::Session::GetSession()->Parts()->FindObject(Str2NXStr(fileName));
    } catch (const NXOpen::NXException&) {
        // Not found leaves the part unknown; the check-in takes the work part alone.
        return nullptr;
    }
}

// work must not be null, since its PDM object runs the check-in; built may be null when the name
// lookup found nothing.
void checkInBuilt(NXOpen::BasePart* work, NXOpen::BasePart* built) {
    std::vector<NXOpen::BasePart*> parts{work};
    // The part built is often the work part itself; the test keeps it from being listed twice.
    if (built != nullptr && built != work) {
        parts.push_back(built);
    }
    NXOpen::PDM::PdmPart* pdm = work->PDMPart();
    // Without a PDM object there is nothing to check in through, and the build goes on.
    if (pdm == nullptr) {
        return;
    }
    NXOpen::PDM::CheckinInput input;
    input.SaveParts = true;
    input.CheckinComponents = true;
    input.KeepCheckedOut = false;
    NXOpen::ErrorList* errors = pdm->CheckinParts(parts, input);
    if (errors != nullptr) {
        errors->Dispose();
    }
}

// Releases the answer to a single request: first the strings the record points to, then the record
// itself. A call with a larger request count would need this for each record.
void freeResolved(UF_UGMGR_part_file_info_t* results) {
    char* texts[] = {results->file_name,    results->part_number, results->part_revision,
                     results->dataset_name, results->type_text,   results->file_type,
                     results->item_type,    results->vault_file};
    for (char* text : texts) {
        UF_free(text);
    }
    UF_free(results);
}

// TC_ItemAltRepName and FileName from what Teamcenter knows of the part built last.
void recordAlternateRepresentation(mDocumentCreationOptionSettingsC& settings,
                                   const nxCreation3dS& options) {
    // The request takes a non-const char pointer, so the name is held in a local string that
    // outlives the call.
    std::string name = options.out.lastPartFileName.toUtf8();
    UF_UGMGR_part_file_info_t request{};
    request.file_name = name.data();
    UF_UGMGR_part_file_info_t* results = nullptr;
    mzComStringC altRepName;
    if (UF_CALL_CARE(UF_UGMGR_resolve_part_file_infos(1, &request, &results)) == 0 &&
        results != nullptr) {
        if (results->not_an_alternate == 0 &&
            utf8ToString(results->type_text).compare(mzComStringC(kAltRepType), 0) == 0) {
            altRepName = utf8ToString(results->dataset_name);
            // This runs before runAfterCreate takes its names for comparison, so replacing
            // FileName here does not count as a move by the hook.
            settings.getSetting(mzComStringC("FileName"), 1)
                .setValue(utf8ToString(results->file_name));
        }
        freeResolved(results);
    }
    // Written on every path: a failed lookup or a part of another type leaves an empty name
    // instead of a value from earlier.
    settings.getSetting(mzComStringC("TC_ItemAltRepName"), 1).setValue(altRepName);
}

// Closes the part recorded in the document and loads it from its new place.
void reloadMovedPart(mUGDocumentC& metaDoc, nxCreation3dS& options, const mzComPathC& pool,
                     const mzComStringC& fileName) {
    const mzComPathC canonicalPool = pool.canonical();
    afterCreateLogLine(mzComStringC("pname=") + fileName + "  pool = " + canonicalPool.toString());
    // Set before the close and the load, so the path is already the new one if either fails.
    options.out.lastPartFileName = canonicalPool.appended(fileName).toString();
    // With its components (1), also when modified (1); written as its failure report shows it.
    // clang-format off
    (void)UF_CALL_CARE(UF_PART_close(metaDoc.getPartTag(),1,1));
    // clang-format on
    int32_t status = 0;
    const tag_t part = loadPart(options.out.lastPartFileName, status);
    // The old tag is dead after the close, so the document takes the new one before the status is
    // judged, even when it is NULL_TAG.
    metaDoc.setPartTag(part);
    if (status == 0) {
        return;
    }
    char message[133] = {};
    (void)UF_get_fail_message(status, message);
    // A nonzero status alone is no failure: with a valid tag the part is loaded and the message is
    // only logged; with NULL_TAG the build ends here.
    if (part == NULL_TAG) {
        throw KivoCadProxies::cadExceptionC(status, mzComStringC("NXOpen"), utf8ToString(message));
    }
    afterCreateLogLine(mzComStringC("Part '") + fileName +
                       "' generated a warning on load: " + utf8ToString(message));
}

} // namespace

void finishInTeamcenter(mDocumentCreationOptionSettingsC& settings, nxCreation3dS& options,
                        const mzComStringC& fileName, int32_t existsInVault) {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    NXOpen::BasePart* built = findPart(fileName);
    // existsInVault was asked before the commands ran; the answer 1 skips the check-in, while the
    // alternate representation below is still recorded.
    if (existsInVault != 1 && work != nullptr) {
        checkInBuilt(work, built);
    }
    if (readCreationOptionInt(settings, "TC_useItemAltRep") != 0) {
        recordAlternateRepresentation(settings, options);
    }
}

void runAfterCreate(mUGDocumentC& metaDoc, mDocumentCreationOptionSettingsC& settings,
                    nxCreation3dS& options, bool teamcenter) {
    // The hook works on the same settings object, so name and pool are captured before it runs and
    // read again afterwards.
    const mzComStringC fileNameBefore = buildFileName(settings, teamcenter);
    const mzComStringC poolBefore = poolFolder(settings).toString();
    runApplicationHook(settings, metaDoc.getNodeHandle(), "AppAfterCreate");
    const mzComStringC fileName = buildFileName(settings, teamcenter);
    const mzComPathC pool = poolFolder(settings);
    if (teamcenter) {
        // Read after the hook, so a FileName it changed is the one reported; a reload below
        // replaces this with the full path.
        options.out.lastPartFileName = trimRight(optionText(settings, "FileName"));
    }
    // The pools are compared as text, before canonical() is applied: a hook that changes parts to
    // parts/sub triggers a reload, and so does another spelling of the same folder.
    if (pool.toString() == poolBefore && fileName == fileNameBefore) {
        return;
    }
    reloadMovedPart(metaDoc, options, pool, fileName);
}

} // namespace build3dSteps
