// The STEP export of a representation's part through NX's STEP creator: the layer mask of the
// visible layers, the translator's settings file, and a temporary file that replaces the target
// only when the creator wrote it; the part itself is never saved and nothing at the target is
// removed.

#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationExport.h"

#include "proxies/cadExceptionC.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"
#include "vormlib/exportTargetC.h"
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

// The failure as the user reads it: the general text, then NX's own reason when NX gave one
// (which may be another than write access, such as a part with nothing to export).
[[noreturn]] void throwStepFailure(const mzComStringC& target, int32_t code) {
    mzComStringC warning = target;
    mzComStringC description = zTR("Konnte STEP-Datei '%1' nicht erstellen").arg(target) + "\n" +
                               zTR("Die STEP-Datei konnte nicht geschrieben werden. Bitte stellen "
                                   "Sie sicher, dass Schreibzugriff auf das Zielverzeichnis "
                                   "vorhanden ist und die NX - STEP Schnittstelle installiert "
                                   "ist.");
    if (code > 0) {
        warning += mzComStringC(": ") + nxFailMessage(code);
        description += mzComStringC("\nNX: ") + nxFailMessage(code);
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, kExportEngine, warning);
    throw cadExceptionC(-1, mzComStringC(u"NX"), description);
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
    // Only a file is replaced: a folder or anything else at the target stays as it is. The
    // creator writes a temporary file, which replaces the target only when it holds the data.
    exportTargetC file(target);
    const mzComStringC written = file.isWritableTarget() ? file.temporaryName() : mzComStringC();
    if (written.isEmpty()) {
        throwStepFailure(pathText(target), 0);
    }
    const int32_t code = runStepCreator(part, mask, fs::path(written.toUtf8()));
    if (!file.replaceTarget()) {
        throwStepFailure(pathText(target), code);
    }
    return 1;
}

} // namespace KivoCadProxies::UGNX
