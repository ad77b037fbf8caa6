// createPartFromTemplate: the common start (creation options, design-unit base, the NX option
// scope) and the two roads without Teamcenter: a local seed part given the target name in memory,
// and a new empty part.
#include "vormlib/ugtemplates.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/internal/partTemplates.h"
#include "vormlib/nxSettingsC.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dDocPrefsC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_part.h"

namespace {

constexpr double kMillimetreBase = 1.0;
constexpr double kInchBase = 25.4;
// PartCollection::SetActiveDisplay: replace the display part, keep no work part setting.
constexpr int kDisplayReplaceExisting = 1;
constexpr int kWorkPartVisible = 0;

double designUnitBaseOf(m3dDocumentC& doc) {
    m3dDocPrefsC preferences = doc.getPreferences();
    return metaObjDoubleC(preferences.childNamedAt(mzComStringC("DESIGNUNITBASE")), 0)
        .getDouble(nullptr);
}

bool isInitialUnitsMetric() {
    char* value = nullptr;
    const int code = UF_get_customer_default("UG_initialUnits", 0, &value);
    if (value == nullptr) {
        return false;
    }
    const bool metric = code == 0 && utf8ToString(value).compare(mzComStringC("Metric"), 0) == 0;
    UF_free(value);
    return metric;
}

NXOpen::BasePart::UnitsType newPartUnitsType(double designUnitBase) {
    if (designUnitBase == kMillimetreBase) {
        return NXOpen::BasePart::UnitsMillimeters;
    }
    if (designUnitBase == kInchBase) {
        return NXOpen::BasePart::UnitsInches;
    }
    return isInitialUnitsMetric() ? NXOpen::BasePart::UnitsMillimeters
                                  : NXOpen::BasePart::UnitsInches;
}

unsigned int createEmptyPart(partTemplateCallS& call) {
    const NXOpen::BasePart::UnitsType units = newPartUnitsType(call.designUnitBase);
    try {
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        NXOpen::BasePart* part = parts->NewBase(Str2NXStr(call.target), units);
        if (part == nullptr) {
            call.errorText = documentNotMadeText(call.target);
            return 0;
        }
        delete parts->SetActiveDisplay(part, kDisplayReplaceExisting, kWorkPartVisible);
        return part->Tag();
    } catch (const NXOpen::NXException& error) {
        call.errorText = "'" + call.target +
                         "': " + zTR("Dokument kann nicht aus Template erstellt werden: ") +
                         nxMessageOf(error);
        warnDocumentNotMade(call.target, call.errorText);
        return 0;
    }
}

// A seed that the user has open with changes, or is looking at, must not be renamed under them.
bool isSeedInUse(const mzComStringC& seed) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    try {
        NXOpen::BasePart* loaded = parts->FindObject(Str2NXStr(seed));
        return loaded != nullptr && (loaded->IsModified() || loaded == parts->BaseDisplay());
    } catch (const NXOpen::NXException&) {
        return false; // not loaded
    }
}

unsigned int createFromLocalSeed(partTemplateCallS& call) {
    MZ_TRACE_FRAME(mzComStringC("Create part from local FSO"));
    if (isSeedInUse(call.seed)) {
        call.errorText = zTR("Seedpart ist bereits geladen und geändert") + ": '" + call.seed + "'";
        return 0;
    }
    tag_t tag = NULL_TAG;
    if (condOpenPart(call.seed, mzComStringC(""), 0, tag) <= 0 || tag == NULL_TAG) {
        call.errorText = zTR("Seedpart kann nicht geöffnet werden") + ": '" + call.seed + "'";
        return 0;
    }
    try {
        ugBasePartOfTag(tag)->AssignPermanentName(Str2NXStr(call.target));
    } catch (const NXOpen::NXException& error) {
        call.errorText = zTR("Umbenennen des seedparts fehlgeschlagen") + ": '" + call.target +
                         "'" + nxMessageOf(error);
        return 0;
    }
    // A part that cannot be displayed is still the new part.
    (void)UF_CALL_CARE(UF_PART_set_display_part(tag));
    return tag;
}

unsigned int createPartFromTemplateBody(m3dDocumentC& doc, const mzComStringC& seedPartName,
                                        const mzComStringC& targetName, mzComStringC& errorText) {
    (void)NXOpen::Session::GetSession();
    partTemplateCallS call{readCreationOptions(static_cast<mDocumentC&>(doc)),
                           designUnitBaseOf(doc), seedPartName, targetName, errorText};
    const nxSettingsC settings(call.options);
    if (seedPartName.isEmpty()) {
        return createEmptyPart(call);
    }
    MZ_LOG_TRACE("work seed part: " + seedPartName);
    if (isTCActive() != 0) {
        return createPartFromTeamcenter(call);
    }
    return createFromLocalSeed(call);
}

} // namespace

mzComStringC documentNotMadeText(const mzComStringC& target) {
    return zTR("Dokument kann nicht aus Template erstellt werden") + ": '" + target + "'";
}

void warnDocumentNotMade(const mzComStringC& target, const mzComStringC& text) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Geometry engine; document '" + target + "'",
                        text);
}

unsigned int createPartFromTemplate(m3dDocumentC doc, const mzComStringC& seedPartName,
                                    const mzComStringC& targetName, mzComStringC& errorText) {
    return UG_PUBLIC_FUNCTION("createPartFromTemplate(doc,seedPartName,targetName,errorText)",
                              createPartFromTemplateBody(doc, seedPartName, targetName, errorText));
}
