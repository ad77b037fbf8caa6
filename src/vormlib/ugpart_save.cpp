// Saving the work part under the NX load and save options of a document's creation options.
#include "vormlib/ugpart.h"

#include "vormlib/nxSettingsC.h"
#include "vormlib/ugtools.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"

#include <memory>

namespace {

// What savePart answers when NX has no work part to save.
constexpr int32_t kNoWorkPart = -1;

struct saveStatusDisposerS {
    void operator()(NXOpen::PartSaveStatus* status) const { status->Dispose(); }
};

// 0 when every part was saved, else NX's status of the first unsaved part.
int32_t firstUnsavedStatus(const NXOpen::PartSaveStatus& status) {
    return status.NumberUnsavedParts() < 1 ? 0 : status.GetStatus(0);
}

int32_t savePartBody(mDocumentCreationOptionsC opts) {
    NXOpen::BasePart* workPart = NXOpen::Session::GetSession()->Parts()->BaseWork();
    if (workPart == nullptr) {
        MZ_LOG_ERROR("savePart: no work part");
        return kNoWorkPart;
    }
    const nxSettingsC settings(opts);
    MZ_LOG_TRACE("Executing part save procedure now...");
    const std::unique_ptr<NXOpen::PartSaveStatus, saveStatusDisposerS> status(
        workPart->Save(false, false));
    const int32_t result = status ? firstUnsavedStatus(*status) : 0;
    if (result != 0) {
        MZ_LOG_TRACE("Save part procedure failed");
        return result;
    }
    MZ_LOG_TRACE("Save part procedure successful");
    return 0;
}

} // namespace

int32_t savePart(mDocumentCreationOptionsC opts) {
    return UG_PUBLIC_FUNCTION("savePart(opts)", savePartBody(opts));
}
