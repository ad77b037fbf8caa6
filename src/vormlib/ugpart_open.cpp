// Opening parts by name: the plain open and its load status, the builders' conditional open with
// the SynchroniseOnLoad preference of a Teamcenter load, and the creation warning of a failed
// load.
#include "vormlib/ugpart.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dDocumentC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "uf.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// The error of an open that threw under Teamcenter, where NX's code is not the caller's.
constexpr int32_t kOpenFailed = -1;
// What NX's display-part option of OpenActiveDisplay means: make the part the display part.
constexpr int kMakeDisplayPart = 1;

struct openLoadStatusDisposerS {
    void operator()(NXOpen::PartLoadStatus* status) const { status->Dispose(); }
};
using loadStatusPtrT = std::unique_ptr<NXOpen::PartLoadStatus, openLoadStatusDisposerS>;

NXOpen::BasePart* openPart(const mzComStringC& partName, loadStatusPtrT& status) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::PartLoadStatus* loadStatus = nullptr;
    NXOpen::BasePart* part = nullptr;
    if (parts->BaseDisplay() != nullptr) {
        part = parts->OpenBase(Str2NXStr(partFileNameForOpen(partName)), &loadStatus);
    } else {
        part = parts->OpenActiveDisplay(Str2NXStr(partFileNameForOpen(partName)), kMakeDisplayPart,
                                        &loadStatus);
    }
    status.reset(loadStatus);
    return part;
}

// loadPart, also giving the message of an NX exception of the open ("" when none threw).
tag_t loadPartBody(const mzComStringC& partName, int32_t& error, std::string& exceptionMessage) {
    error = 0;
    const int32_t teamcenter = isTCActive();
    if (ugFileExists(partName, teamcenter) < 1) {
        error = kPartFileNotFound;
        return NULL_TAG;
    }
    tag_t tag = NULL_TAG;
    loadStatusPtrT status;
    try {
        const NXOpen::BasePart* part = openPart(partName, status);
        tag = part != nullptr ? part->Tag() : NULL_TAG;
        if (status && status->NumberUnloadedParts() > 0) {
            error = status->GetStatus(0);
        }
    } catch (const NXOpen::NXException& exception) {
        // Under Teamcenter NX's code is the vault's, not a load status; the open still failed.
        error = teamcenter != 0 ? kOpenFailed : exception.ErrorCode();
        exceptionMessage = exception.Message();
    }
    return tag;
}

// The loaded part of that name; 0 when NX does not find it (a failed lookup is not an error
// here: the caller opens the part instead).
tag_t findLoadedPart(const mzComStringC& partName) {
    try {
        const NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->FindObject(Str2NXStr(partName));
        return part != nullptr ? part->Tag() : NULL_TAG;
    } catch (const NXOpen::NXException&) {
        return NULL_TAG;
    }
}

int32_t synchroniseOnLoadOption(metaTreePtrT obj) {
    m3dDocumentC document(obj, 0);
    mDocumentCreationOptionsC options = readCreationOptions(document.object());
    return options.getSettings().getSetting(mzComStringC("SynchroniseOnLoad"), 0).getValueInt(0);
}

mzComStringC openFailMessage(int32_t status, const std::string& exceptionMessage) {
    if (!exceptionMessage.empty()) {
        return utf8ToString(exceptionMessage.c_str());
    }
    char message[133] = {};
    // A code NX has no message for leaves the text empty; the warning still names the part.
    (void)UF_get_fail_message(status, message);
    return utf8ToString(message);
}

// The creation warning of a load that answered a status, and condOpenPart's answer for it.
int32_t warnFailedLoad(const mzComStringC& partName, int32_t status, tag_t tag,
                       const std::string& exceptionMessage, mzComStringC* reason) {
    const mzComStringC source = mzComStringC("Creation engine; Part file '") + partName + "'";
    const mzComStringC message = openFailMessage(status, exceptionMessage);
    if (reason != nullptr) {
        *reason = message;
    }
    if (status == kPartFileNotFound || status == kOpenFailed) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNote, source, message);
        return 0;
    }
    if (tag != NULL_TAG) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, source, message);
        return 1;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, source, message);
    return -1;
}

int32_t condOpenPartBody(const mzComStringC& partName, metaTreePtrT obj, tag_t& tag,
                         mzComStringC* reason) {
    if (reason != nullptr) {
        reason->clear();
    }
    if (isPartLoaded(partName)) {
        const tag_t loaded = findLoadedPart(partName);
        if (loaded != NULL_TAG) {
            tag = loaded;
            return 2;
        }
    }
    int32_t status = 0;
    std::string exceptionMessage;
    {
        synchroniseOnLoadScopeC synchronise(
            isTCActive() != 0 ? std::optional(synchroniseOnLoadOption(obj)) : std::nullopt);
        tag = loadPartBody(partName, status, exceptionMessage);
        synchronise.restore();
    }
    if (status == 0) {
        return tag != NULL_TAG ? 1 : 0;
    }
    return warnFailedLoad(partName, status, tag, exceptionMessage, reason);
}

} // namespace

int32_t condOpenPart(const mzComStringC& partName, const mzComStringC& /*callbackName*/,
                     metaTreePtrT obj, tag_t& tag, mzComStringC* reason) {
    return UG_PUBLIC_FUNCTION("condOpenPart(partName,callbackName,obj,tag)",
                              condOpenPartBody(partName, obj, tag, reason));
}

tag_t loadPart(const mzComStringC& partName, int32_t& error) {
    std::string exceptionMessage;
    return UG_PUBLIC_FUNCTION("loadPart( partName,error )",
                              loadPartBody(partName, error, exceptionMessage));
}

tag_t loadPart(const mzComStringC& partName, int32_t& error, mzComStringC& reason) {
    std::string exceptionMessage;
    const tag_t tag = UG_PUBLIC_FUNCTION("loadPart( partName,error )",
                                         loadPartBody(partName, error, exceptionMessage));
    reason = error != 0 ? openFailMessage(error, exceptionMessage) : mzComStringC();
    return tag;
}

mzComStringC partFileNameForOpen(const mzComStringC& partName) {
    return partName;
}

synchroniseOnLoadScopeC::synchroniseOnLoadScopeC(std::optional<int32_t> wanted) {
    if (!wanted || isTCActive() == 0) {
        return;
    }
    m_previous = pdm()->SynchroniseOnLoad();
    m_active = true;
    if (*wanted == m_previous) {
        return;
    }
    MZ_LOG_TRACE(mzComStringC("original value of SynchroniseOnLoad setting: ") +
                 mzComStringC::number(m_previous));
    pdm()->SetSynchroniseOnLoad(
        static_cast<NXOpen::Preferences::SessionPdm::SynchroniseOnLoadType>(*wanted));
    MZ_LOG_TRACE("changed setting");
}

synchroniseOnLoadScopeC::~synchroniseOnLoadScopeC() {
    try {
        restore();
    } catch (...) {
        MZ_LOG_ERROR("The SynchroniseOnLoad setting could not be restored");
    }
}

void synchroniseOnLoadScopeC::restore() {
    if (!m_active) {
        return;
    }
    m_active = false;
    if (pdm()->SynchroniseOnLoad() != m_previous) {
        pdm()->SetSynchroniseOnLoad(
            static_cast<NXOpen::Preferences::SessionPdm::SynchroniseOnLoadType>(m_previous));
    }
}

NXOpen::Preferences::SessionPdm* synchroniseOnLoadScopeC::pdm() {
    return NXOpen::Session::GetSession()->Preferences()->Pdm();
}
