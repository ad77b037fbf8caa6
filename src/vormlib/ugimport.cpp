// Import of IGES, STEP AP214 and STL files through NX's data exchange: the importers' settings
// in the order NX takes them, the translator settings files, and the warning of a failed
// import with NX's code.
#include "vormlib/ugimport.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"

#include <memory>
#include <optional>
#include <string_view>

namespace {

// The IGES importer's geometry fix-up tolerance and the layer imported objects go to.
constexpr double kIgesFixupTolerance = 0.0127;
constexpr int kImportLayer = 1;

// Destroys a builder when its owner ends; a builder NX refuses to destroy is left to NX.
struct builderDestroyerS {
    void operator()(NXOpen::Builder* builder) const {
        // unique_ptr calls this from its destructor, which is noexcept, so an exception leaving
        // here would end the process; it is logged instead.
        try {
            builder->Destroy();
        } catch (const NXOpen::NXException& error) {
            MZ_LOG_ERROR(mzComStringC("importPart: the importer could not be destroyed: ") +
                         utf8ToString(error.Message()));
        }
    }
};
// Owns a builder from its creation on, so the early returns after a failed commit destroy it too.
template <class T> using builderPtrT = std::unique_ptr<T, builderDestroyerS>;

// What a guarded step of the import failed with.
struct importFailureS {
    // NX's error code. The warning is already out when this exists, so a caller only has to return
    // the code.
    int32_t code;
};

// The warning of a failed step; the output is named as the caller gave it.
int32_t warnFailed(const mzComPathC& inputFile, const mzComPathC& outputFile,
                   const mzComStringC& reason, int32_t code) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Creation engine",
                        mzComStringC("Failed to import file '") + inputFile.toString() + "' to '" +
                            outputFile.toString() + "'. Reason: " + reason);
    // Handed back unchanged, so a caller can warn and return in one expression.
    return code;
}

// Runs the step and turns an NXException into a warning plus its code; an empty optional means
// success. Other exception types pass through to the caller.
template <class Step>
std::optional<importFailureS> guarded(const mzComPathC& inputFile, const mzComPathC& outputFile,
                                      Step&& step) {
    try {
        step();
        return std::nullopt;
    } catch (const NXOpen::NXException& error) {
        return importFailureS{
            warnFailed(inputFile, outputFile, utf8ToString(error.Message()), error.ErrorCode())};
    }
}

// The settings file in the NX variable's folder; nothing (after the warning) when the variable
// is unset or the file is not there, so the importer runs with NX's own defaults.
std::optional<mzComStringC> settingsFile(const char* variable, const char* fileName,
                                         const char* missingWarning) {
    char* envVarPtr = nullptr;
    int32_t code = 0;
    // Only two variables are served: "IGES_DIR" has its own branch, and any other name reads
    // STEP214UG_DIR. A further translator needs a branch here.
    if (std::string_view(variable) == "IGES_DIR") {
        code = UF_CALL_CARE(UF_translate_variable("IGES_DIR", &envVarPtr));
    } else {
        code = UF_CALL_CARE(UF_translate_variable("STEP214UG_DIR", &envVarPtr));
    }
    // UF can succeed and still give no usable text, so the pointer and its first character are
    // checked before the path is built.
    if (code == 0 && envVarPtr != nullptr && *envVarPtr != '\0') {
        const mzComPathC settings = mzComPathC(utf8ToString(envVarPtr)).appended(fileName);
        if (settings.isFile()) {
            return settings.toString();
        }
    }
    // A failed lookup, an empty variable and a missing file all end here with the same warning,
    // and the import goes on without a settings file.
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Proxy engine", missingWarning);
    return std::nullopt;
}

int32_t importIges(const mzComPathC& inputFile, const mzComPathC& outputFile) {
    builderPtrT<NXOpen::IgesImporter> importer(
        NXOpen::Session::GetSession()->DexManager()->CreateIgesImporter());
    importer->SetProcessHoldFlag(true);
    importer->SetLayerDefault(kImportLayer);
    importer->SetGeomFixupTol(kIgesFixupTolerance);
    // This selection differs from the STEP path: surfaces, annotations and structures are asked
    // for here, PMI data only there.
    NXOpen::ObjectTypeSelector* types = importer->ObjectTypes();
    types->SetCurves(true);
    types->SetSurfaces(true);
    types->SetSolids(true);
    types->SetAnnotations(true);
    types->SetStructures(true);
    importer->SetFileOpenFlag(false);
    importer->SetInputFile(Str2NXStr(inputFile.toString()));
    // The geometry lands in the current work part, whereas the STEP path makes a new one; the
    // output file is named to NX in both.
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
    importer->SetOutputFile(Str2NXStr(outputFile.toString()));
    if (std::optional<mzComStringC> settings =
            settingsFile("IGES_DIR", "igesimport.def",
                         "Unable To Find IGES Settings File. Using system default STP settings.")) {
        importer->SetSettingsFile(Str2NXStr(*settings));
    }
    // Success gives an empty optional and falls through to the 1 below; on failure the warning has
    // been issued inside guarded.
    if (auto failure = guarded(inputFile, outputFile, [&] { (void)importer->Commit(); })) {
        return failure->code;
    }
    return 1;
}

int32_t importStep(const mzComPathC& inputFile, const mzComPathC& outputFile) {
    builderPtrT<NXOpen::Step214Importer> importer(
        NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer());
    importer->SetProcessHoldFlag(true);
    // Here the settings file goes in before layer, files and object types, while the IGES path
    // hands it over last. Keep each order when adding a setting.
    if (std::optional<mzComStringC> settings = settingsFile(
            "STEP214UG_DIR", "step214ug.def",
            "Unable To Find the STEP214 Settings File. Using system default STEP214 settings.")) {
        importer->SetSettingsFile(Str2NXStr(*settings));
    }
    importer->SetLayerDefault(kImportLayer);
    importer->SetInputFile(Str2NXStr(inputFile.toString()));
    // The suffix is appended and replaces no extension: "gear" becomes "gear.prt" and "gear.v2"
    // becomes "gear.v2.prt". A warning still shows the name without it.
    importer->SetOutputFile(Str2NXStr(outputFile.toString() + ".prt"));
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionNewPart);
    importer->SetFileOpenFlag(false);
    NXOpen::ObjectTypeSelector* types = importer->ObjectTypes();
    types->SetCurves(true);
    types->SetSolids(true);
    types->SetPmiData(true);
    // The assembly is flattened only when isTCActive answers non-zero; otherwise the importer
    // keeps its own value.
    if (isTCActive() != 0) {
        importer->SetFlattenAssembly(true);
    }
    if (auto failure = guarded(inputFile, outputFile, [&] { (void)importer->Commit(); })) {
        return failure->code;
    }
    return 1;
}

NXOpen::BasePart::UnitsType initialUnits() {
    char* value = nullptr;
    (void)UF_get_customer_default("UG_initialUnits", 0, &value);
    // Worked out before the string is freed below. A default that was not delivered leaves the
    // pointer null and counts as not metric, which gives inches.
    const bool metric =
        value != nullptr && utf8ToString(value).compare(mzComStringC("Metric"), 0) == 0;
    if (value != nullptr) {
        // The string belongs to the caller of UF_get_customer_default and has to go back through
        // UF_free.
        UF_free(value);
    }
    return metric ? NXOpen::BasePart::UnitsMillimeters : NXOpen::BasePart::UnitsInches;
}

int32_t importStl(const mzComPathC& inputFile, const mzComPathC& outputFile) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::Part* target = parts->Work();
    // With a work part present, the facets go into it and outputFile serves only the warning text.
    // A new display part is made only when there is none.
    if (target == nullptr) {
        NXOpen::BasePart* made = nullptr;
        if (auto failure = guarded(inputFile, outputFile, [&] {
                made = parts->NewBaseDisplay(Str2NXStr(outputFile.toString()), initialUnits());
            })) {
            return failure->code;
        }
        // Null when NX answered nothing, and also when the new object is some other kind of
        // BasePart, which cannot take the facets here.
        target = dynamic_cast<NXOpen::Part*>(made);
        if (target == nullptr) {
            // Nothing to import into: the caller must not take the output for the facets.
            return warnFailed(inputFile, outputFile, mzComStringC("NX made no new part for it"), 0);
        }
    }
    builderPtrT<NXOpen::STLImportBuilder> builder(
        target->FacetedBodies()->CreateSTLImportBuilder());
    builder->SetFile(Str2NXStr(inputFile.toString()));
    builder->SetAngularTolerance(NXOpen::STLImportBuilder::AngularToleranceTypeMedium);
    // STL files carry no unit, so the coordinates are taken as millimetres whatever units the
    // target part has: an edge of 25.4 means one inch.
    builder->SetSTLFileUnits(NXOpen::STLImportBuilder::FileUnitsMillimeters);
    builder->SetShowInformationWindow(false);
    if (auto failure = guarded(inputFile, outputFile, [&] { (void)builder->Commit(); })) {
        return failure->code;
    }
    return 1;
}

// The 0 asks for a comparison that ignores case, so "STP" matches "stp". A null second spelling
// means the type has just one.
bool isOneOf(const mzComStringC& type, const char* first, const char* second) {
    return type.compare(mzComStringC(first), 0) == 0 ||
           (second != nullptr && type.compare(mzComStringC(second), 0) == 0);
}

// The type text alone picks the importer; the extension of the input file is not looked at.
int32_t importPartBody(const mzComStringC& type, const mzComPathC& inputFile,
                       const mzComPathC& outputFile) {
    if (isOneOf(type, "igs", "iges")) {
        return importIges(inputFile, outputFile);
    }
    if (isOneOf(type, "stp", "step")) {
        return importStep(inputFile, outputFile);
    }
    if (isOneOf(type, "stl", nullptr)) {
        return importStl(inputFile, outputFile);
    }
    // Nothing was imported: the caller must not take the output for the foreign geometry.
    (void)warnFailed(inputFile, outputFile,
                     mzComStringC("the file type '") + type + "' cannot be imported.", 0);
    return 0;
}

} // namespace

int32_t importPart(mzComStringC type, mzComPathC inputFile, mzComPathC outputFile) {
    return UG_PUBLIC_FUNCTION("importPart(type, inputFile, outputFile)",
                              importPartBody(type, inputFile, outputFile));
}
