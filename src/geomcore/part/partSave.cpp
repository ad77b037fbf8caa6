// The PART command's steps 28 and 29: the part shown and fitted, then saved between the save
// hooks when NX reports it modified, and checked in under Teamcenter as the locking policy says.
#include "geomcore/part/partExtras.h"
#include "geomcore/part/partRunS.h"

#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugfinish.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/ErrorList.h"
#include "NXOpen/PDM/PdmPart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_part.h"
#include "uf_view.h"

#include <vector>

namespace partSteps {

namespace {

// NX's module id of the customer defaults that hold the locking policy.
constexpr int kCustomerDefaultModule = 0;

void saveCheckpoint() {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC("Checkpoint"));
}

NXOpen::BasePart* partOf(tag_t tag) {
    return tag != NULL_TAG ? dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag))
                           : nullptr;
}

// Step 29.4.
void checkInPart(partRunS& run) {
    NXOpen::BasePart* work = NXOpen::Session::GetSession()->Parts()->BaseWork();
    NXOpen::BasePart* master = partOf(run.masterPart);
    const mzComStringC policy =
        getCustomerDefault(mzComStringC("UGMGR_LockingPolicy"), kCustomerDefaultModule);
    std::vector<NXOpen::BasePart*> parts;
    if (policy.compare(mzComStringC("ManualPlusPlus"), 0) == 0 ||
        policy.compare(mzComStringC("AutoCheckinClose"), 0) == 0) {
        parts.push_back(work);
    }
    if (master != nullptr && master != work) {
        parts.push_back(master);
    }
    if (!parts.empty() && work != nullptr) {
        NXOpen::PDM::CheckinInput input;
        input.SaveParts = true;
        input.CheckinComponents = true;
        input.KeepCheckedOut = false;
        NXOpen::ErrorList* errors = work->PDMPart()->CheckinParts(parts, input);
        if (errors != nullptr) {
            errors->Dispose();
        }
    }
    if (master != nullptr && master != work && run.loadResult < 2) {
        master->Close(true, true);
    }
}

} // namespace

void showPart(partRunS& run) {
    (void)UF_CALL_CARE_TEXTS("UF_DISP_set_display( (1) )",
                             "UF_DISP_set_display( UF_DISP_UNSUPPRESS_DISPLAY )",
                             UF_DISP_set_display(UF_DISP_UNSUPPRESS_DISPLAY));
    (void)UF_DISP_regenerate_display();
    (void)applyDisplayOrientation(run.document);
    (void)UF_CALL_CARE_TEXTS("UF_VIEW_fit_view( ((tag_t)0), 1.0 )",
                             "UF_VIEW_fit_view( NULL_TAG, 1.0 )", UF_VIEW_fit_view(NULL_TAG, 1.0));
    tag_t workView = NULL_TAG;
    (void)UF_VIEW_ask_work_view(&workView);
    (void)UF_CALL_CARE(UF_DISP_regenerate_view(workView));
    saveCheckpoint();
}

void savePartWithHooks(partRunS& run) {
    (void)createFeatureGroups(run.ugPart->ugActivePart, run.settings, run.templateLastFeature);
    runDocumentHook(run, "DocBeforeSave");
    runDocumentHook(run, "DocOnSave");
    if (UF_PART_is_modified(UF_ASSEM_ask_work_part()) == 1) {
        const int32_t status = savePart(run.options);
        if (status != 0) {
            stop(zTR("Fehler beim Speichern der Datei: %1").arg(workPartPath()) + ": " +
                     failMessage(status),
                 __FILE__, __LINE__);
        }
    }
    if (run.teamcenter) {
        checkInPart(run);
    }
    saveCheckpoint();
    runDocumentHook(run, "DocAfterSave");
}

} // namespace partSteps
