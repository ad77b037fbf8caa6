// The STEP export of a representation's part through NX's STEP creator: the layer mask of the
// visible layers, the translator's settings file, and a target file that is taken only when the
// creator wrote one; the part itself is never saved and nothing at the target is removed.

#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationExport.h"

#include "proxies/cadExceptionC.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"
#include "vormlib/ugexports.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/Session.h"
#include "uf.h"

#include <string>
#include <system_error>

namespace KivoCadProxies::UGNX {

namespace fs = std::filesystem;

namespace {

bool visibleLayersOnly() {
    int32_t only = 1;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("Interface"), mzComStringC("STEPExportVisibleLayersOnly"),
                   mzComVariantC(mzComStringC("1")))
        .toInt(&only);
    return only == 1;
}

// NX's STEP AP214 settings file when the translator's folder has one; empty otherwise.
mzComStringC stepSettingsFile() {
    char* envVarPtr = nullptr;
    if (UF_CALL_CARE(UF_translate_variable("STEP214UG_DIR", &envVarPtr)) != 0 ||
        envVarPtr == nullptr || *envVarPtr == '\0') {
        return mzComStringC();
    }
    const fs::path settings = fs::path(envVarPtr) / "ugstep214.def";
    std::error_code error;
    return fs::is_regular_file(settings, error) ? pathText(settings) : mzComStringC();
}

// A name beside the target that nothing has yet, with the target's extension.
fs::path freeStepTemporary(const fs::path& target) {
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        const fs::path candidate = exportFileInFolder(
            target.parent_path(), target.stem().string() + ".export-" + std::to_string(attempt),
            target.extension().string());
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

// Runs the creator into output; NX's error code when it threw, else 0.
int32_t runStepCreator(NXOpen::BasePart* part, const std::string& mask, const fs::path& output) {
    NXOpen::StepCreator* creator = NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
    int32_t code = 0;
    try {
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetFileSaveFlag(isTCActive() == 0);
        creator->ObjectTypes()->SetSolids(true);
        const mzComStringC settings = stepSettingsFile();
        if (!settings.isEmpty()) {
            creator->SetSettingsFile(Str2NXStr(settings));
        }
        creator->SetLayerMask(NXOpen::NXString(mask.c_str()));
        creator->SetInputFile(
            Str2NXStr(isTCActive() != 0 ? journalIdentifierOf(part) : fullPathOf(part)));
        creator->SetOutputFile(Str2NXStr(pathText(output)));
        if (creator->SettingsFile().empty()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, kExportEngine,
                                zTR("Konnte die STP214-Einstellungsdatei nicht finden. "
                                    "Standardeinstellungen für STP werden angewendet."));
        }
        creator->SetProcessHoldFlag(true);
        (void)creator->Commit();
    } catch (const NXOpen::NXException& error) {
        code = error.ErrorCode() != 0 ? error.ErrorCode() : -1;
    }
    try {
        creator->Destroy();
    } catch (const NXOpen::NXException&) {
        MZ_LOG_ERROR("exportStep: the STEP creator could not be destroyed");
    }
    return code;
}

// Moves the written file over the target; false when the creator wrote nothing (or an empty
// file) or the move failed. The temporary file never stays.
bool takeStepFile(const fs::path& written, const fs::path& target) {
    std::error_code error;
    const bool wrote = fs::is_regular_file(written, error) && fs::file_size(written, error) > 0;
    if (wrote && !error) {
        fs::rename(written, target, error);
        if (!error) {
            return true;
        }
    }
    (void)fs::remove(written, error);
    return false;
}

[[noreturn]] void throwStepFailure(const mzComStringC& target, int32_t code) {
    mzComStringC warning = target;
    if (code > 0) {
        warning += mzComStringC(": ") + nxFailMessage(code);
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, kExportEngine, warning);
    throw cadExceptionC(-1, mzComStringC(u"NX"),
                        zTR("Konnte STEP-Datei '%1' nicht erstellen").arg(target) + "\n" +
                            zTR("Die STEP-Datei konnte nicht geschrieben werden. Bitte stellen "
                                "Sie sicher, dass Schreibzugriff auf das Zielverzeichnis "
                                "vorhanden ist und die NX - STEP Schnittstelle installiert "
                                "ist."));
}

} // namespace

std::string layerMaskOf(const std::vector<int>& layers) {
    if (layers.empty()) {
        return "1-256";
    }
    std::string mask;
    for (size_t first = 0; first < layers.size();) {
        size_t last = first;
        while (last + 1 < layers.size() && layers[last + 1] == layers[last] + 1) {
            ++last;
        }
        mask += (mask.empty() ? "" : ",") + std::to_string(layers[first]);
        if (last > first) {
            mask += "-" + std::to_string(layers[last]);
        }
        first = last + 1;
    }
    return mask;
}

int32_t exportStep(tag_t partTag, const fs::path& target) {
    auto* part = dynamic_cast<NXOpen::Part*>(livePart(partTag));
    if (part == nullptr) {
        throwProxyError(mzComStringC(u"Representation is not valid."));
    }
    const std::string mask =
        visibleLayersOnly() ? layerMaskOf(collectVisibleLayers(part)) : layerMaskOf({});
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // Only a file is replaced: a folder or anything else at the target stays as it is.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throwStepFailure(pathText(target), 0);
    }
    const fs::path written = freeStepTemporary(target);
    const int32_t code = runStepCreator(part, mask, written);
    if (!takeStepFile(written, target)) {
        throwStepFailure(pathText(target), code);
    }
    return 1;
}

} // namespace KivoCadProxies::UGNX
