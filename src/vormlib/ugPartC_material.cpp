// The physical properties of a built part: its material from NX's libraries (with the
// catalogue's material number under Teamcenter), its volume and the density of its bodies.
#include "vormlib/ugPartC.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzComPathC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PhysicalMaterial.h"
#include "NXOpen/PhysicalMaterialCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_sf.h"

#include <string>

namespace {

using namespace NXOpen;

// Gives a part its material, adds up the volume of its solid bodies and sets body densities.
// setMaterial splits the text into name and library, loads the material through NXOpen, stamps the
// catalogue number on it where that applies, and assigns it to all bodies; when loading fails, a
// lookup through the C interface is tried before giving up. calculateVolume and the material
// functions work on the object's ugActivePart, whereas setWorkPartDensity works on the session's
// work part. calculateVolume also changes the part, as it sets the density of each solid body it
// measures.
constexpr double kDensityGiven = 1e-12;
// A density up to and including this value is not applied. The limit is higher than the one above:
// 5e-9 counts as given in calculateVolume but is ignored by setWorkPartDensity.
constexpr double kDensityApplied = 1e-8;
constexpr int kSolidBodyType = 1;

struct materialTextS {
    mzComStringC name;
    mzComStringC library; // "" for NX's library
};

// "Steel@D:/lib/own.xml" gives the name "Steel" and the library "D:/lib/own.xml". Without an "@",
// or with nothing after it, the library is empty and loadMaterial turns to NX's own.
materialTextS splitMaterial(const mzComStringC& matName) {
    materialTextS text;
    const int32_t at = matName.indexOf(mzComStringC("@"));
    if (at < 0) {
        text.name = matName;
        return text;
    }
    text.name = matName.left(at);
    text.library = matName.mid(at + 1);
    return text;
}

mzComStringC partNameOf(ugPartC& part) {
    return static_cast<mDocumentC&>(part).getName(-1);
}

mzComStringC attributeSource(ugPartC& part) {
    return "Attribute creation; part '" + partNameOf(part) + "'";
}

mzComStringC materialGeometrySource(ugPartC& part) {
    return "Geometry engine; part '" + partNameOf(part) + "' :";
}

// Gives nullptr when the tag's object is not a Part; setMaterialBody checks for that before it
// goes on.
Part* nxPartOf(tag_t tag) {
    traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
              "(NXOpen::Part*)NXOpen::NXObjectManager::Get( ugActivePart )", kLogLevelTrace);
    return dynamic_cast<Part*>(NXObjectManager::Get(tag));
}

// The extension alone decides, in upper or lower case; the file need not exist, because its path
// is not handed to NX.
bool isLegacyLibrary(const materialTextS& text) {
    return mzComPathC(text.library).extension().toLower() == mzComStringC("dat");
}

// The material of the text from its library, nullptr when NX has none (warned at level 75).
// NX's legacy library is its own and takes the material name alone; a MatML library is the file
// the text names, read only when it is an existing regular file.
PhysicalMaterial* loadMaterial(ugPartC& part, Part* nxPart, const mzComStringC& matName,
                               const materialTextS& text) {
    // Dereferences nxPart unchecked, so the caller must have ruled out null. It also stands
    // outside the try block, so an exception from here reaches the caller.
    PhysicalMaterialCollection* collection = nxPart->MaterialManager()->PhysicalMaterials();
    try {
        if (text.library.isEmpty()) {
            traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
                      "collection->LoadFromNxlibrary(Str2NXStr(matName))", kLogLevelTrace);
            return collection->LoadFromNxlibrary(Str2NXStr(text.name));
        }
        if (isLegacyLibrary(text)) {
            traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
                      "collection->LoadFromLegacynxlibrary(Str2NXStr(matName))", kLogLevelTrace);
            return collection->LoadFromLegacynxlibrary(Str2NXStr(text.name));
        }
        if (!mzComPathC(text.library).isFile()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, attributeSource(part),
                                "Material library '" + text.library +
                                    "' is not a file: " + matName);
            // Null does not end the assignment: assignMaterial then looks the bare name up through
            // the C interface.
            return nullptr;
        }
        traceCall(__FILE__, __PRETTY_FUNCTION__, __LINE__, false,
                  "collection->LoadFromMatmlLibrary(Str2NXStr( libName),Str2NXStr( matName))",
                  kLogLevelTrace);
        return collection->LoadFromMatmlLibrary(Str2NXStr(text.library), Str2NXStr(text.name));
    } catch (...) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelDegraded, attributeSource(part),
                            "Material with new API not found: " + matName);
        return nullptr;
    }
}

// The catalogue's material number and revision: "number:revision[:rest]" before the "@" of a
// text that names a library, both fields non-empty; false when the text has no such form (a
// ":" of the library path, such as a drive letter, never counts).
bool materialNumber(const materialTextS& text, mzComStringC& number, mzComStringC& revision) {
    // "4711:B:rest" before the "@" gives the number "4711" and the revision "B"; "4711:B" gives
    // the same. "4711::rest" has an empty revision and is refused. The output texts may be filled
    // even when the answer is false.
    const int32_t first = text.name.indexOf(mzComStringC(":"));
    if (text.library.isEmpty() || first < 0) {
        return false;
    }
    number = text.name.left(first);
    const int32_t second = text.name.indexOf(mzComStringC(":"), first + 1);
    revision = second < 0 ? text.name.mid(first + 1) : text.name.mid(first + 1, second - first - 1);
    return !number.isEmpty() && !revision.isEmpty();
}

// Writes the number and revision to the material as attributes, only with Teamcenter active, a
// text of the right form and the option UseImmMaterialMapping set to 1. The text is checked before
// the options are read.
void stampMaterialNumber(ugPartC& part, PhysicalMaterial* material, const materialTextS& text) {
    mzComStringC number;
    mzComStringC revision;
    if (isTCActive() == 0 || !materialNumber(text, number, revision)) {
        return;
    }
    mDocumentCreationOptionsC options = readCreationOptions(static_cast<mDocumentC&>(part));
    if (options.getSettings().getSetting(mzComStringC("UseImmMaterialMapping"), 0).getValueInt(0) !=
        1) {
        return;
    }
    try {
        material->UpdateMaterialProperties();
        material->SetUserAttribute("MDS_MATERIAL_NO", 0, Str2NXStr(number), 1);
        material->SetUserAttribute("MDS_MATERIAL_REV", 0, Str2NXStr(revision), 1);
        material->SetUserAttribute("MDS_MATERIAL_NAME", 0, material->Name(), 1);
        material->SetUserAttribute("MDS_MATERIAL_LEVEL", 0, 1, 1);
        material->SetUserAttribute("MDS_VERSION", 0, material->GetVersion(), 0);
    } catch (const NXException& error) {
        // Attributes set before the exception stay on the material, and setMaterialBody still
        // assigns it.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, materialGeometrySource(part),
                            mzComStringC::fromUtf8(error.Message(), -1));
    }
}

// Accepts a null array, as left when the query gave none, and treats a negative count as 0.
void freeTexts(char** texts, int count) {
    if (texts != nullptr) {
        UF_free_string_array(count > 0 ? count : 0, texts);
    }
}

// The material of that name from NX's library through the C interface; 0 when it has none.
tag_t libraryMaterial(const mzComStringC& name) {
    // Only the name filters the query, with "*" for the other two criteria, and the first match is
    // taken when there are several.
    int count = 0;
    char** libraryRefs = nullptr;
    char** names = nullptr;
    char** types = nullptr;
    const NXString nxName = Str2NXStr(name);
    (void)UF_CALL_CARE(UF_SF_ask_library_materials("*", "*", nxName.GetUTF8Text(), &count,
                                                   &libraryRefs, &names, &types));
    tag_t material = NULL_TAG;
    if (count >= 1) {
        (void)UF_CALL_CARE(UF_SF_retrieve_library_material(libraryRefs[0], &material));
    }
    // The arrays may be freed only now, since the retrieval above still reads the first library
    // reference.
    freeTexts(libraryRefs, count);
    freeTexts(names, count);
    freeTexts(types, count);
    return material;
}

// Assigns the loaded material, or one found by name in the library when loading gave null. The
// answer is 0 only when neither way yields a material; an NXException during assignment is
// reported as a warning and still gives 1.
int32_t assignMaterial(ugPartC& part, PhysicalMaterial* material, const materialTextS& text) {
    try {
        if (material != nullptr) {
            material->AssignToAllBodies();
            return 1;
        }
        const tag_t tag = libraryMaterial(text.name);
        if (tag == NULL_TAG) {
            return 0;
        }
        if (auto* found = dynamic_cast<PhysicalMaterial*>(NXObjectManager::Get(tag))) {
            found->AssignToAllBodies();
        }
    } catch (const NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, materialGeometrySource(part),
                            mzComStringC::fromUtf8(error.Message(), -1));
    }
    return 1;
}

int32_t setMaterialBody(ugPartC& part, const mzComStringC& matName) {
    if (matName.isEmpty()) {
        return 0;
    }
    // The split text serves all the steps below, while the full text is kept for the warnings.
    const materialTextS text = splitMaterial(matName);
    Part* nxPart = nxPartOf(part.ugActivePart);
    if (nxPart == nullptr) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, attributeSource(part),
                            "No valid conversion to Part Object found.");
        MZ_LOG(mzLogChannelCodetrack, kLogLevelError, "Exception");
        return 0;
    }
    PhysicalMaterial* material = loadMaterial(part, nxPart, matName, text);
    if (material != nullptr) {
        stampMaterialNumber(part, material, text);
    }
    return assignMaterial(part, material, text);
}

bool isMetric(tag_t part) {
    // Preset to metric, so a query that sets nothing counts as metric.
    int units = UF_PART_METRIC;
    (void)UF_CALL_CARE(UF_PART_ask_units(part, &units));
    return units == UF_PART_METRIC;
}

} // namespace

int32_t ugPartC::setMaterial(const mzComStringC& matName) {
    // A named string, so that the pointer from c_str stays valid for the whole call.
    const std::string callText = "setMaterial:" + matName.toUtf8();
    return UG_PUBLIC_FUNCTION(callText.c_str(), setMaterialBody(*this, matName));
}

double ugPartC::calculateVolume(UF_MODL_density_units_t units, double density) {
    // A density below 1e-12, zero and negative values included, counts as not given, and NX's
    // default in the same units takes its place.
    if (density < kDensityGiven) {
        (void)UF_CALL_CARE(UF_MODL_ask_default_density(units, &density));
    }
    // Decides the unit of the result: cubic millimetres for a metric part, cubic inches otherwise.
    const int massUnits =
        isMetric(ugActivePart) ? UF_MODL_kilograms_millimeters : UF_MODL_pounds_inches;
    double accuracy[11] = {0.01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double volume = 0.0;
    // The cycle must start from NULL_TAG and then continue from the object found last.
    tag_t object = NULL_TAG;
    for (;;) {
        if (UF_CALL_CARE(UF_OBJ_cycle_objs_in_part(ugActivePart, UF_solid_type, &object)) != 0 ||
            object == NULL_TAG) {
            break;
        }
        int type = 0;
        int subtype = 0;
        (void)UF_CALL_CARE(UF_OBJ_ask_type_and_subtype(object, &type, &subtype));
        int bodyType = 0;
        // Sheet bodies and other objects of the solid type are passed over. The body type is asked
        // only once the subtype shows a body.
        if (type != UF_solid_type || subtype != UF_solid_body_subtype ||
            UF_MODL_ask_body_type(object, &bodyType) != 0 || bodyType != UF_MODL_SOLID_BODY) {
            continue;
        }
        (void)UF_CALL_CARE(UF_MODL_set_body_density(object, units, density));
        double massProps[47] = {};
        double statistics[13] = {};
        // A body whose properties cannot be computed adds nothing to the sum, and the loop goes on
        // with the next one.
        if (UF_CALL_CARE(UF_MODL_ask_mass_props_3d(&object, 1, kSolidBodyType, massUnits, 0.0, 1,
                                                   accuracy, massProps, statistics)) == 0) {
            // Every solid body counts: one density derived from the total serves them all.
            volume += massProps[1];
        }
    }
    return volume;
}

// Gives 1 once the density has been set on the bodies of the work part, 0 when the value is too
// small or there is no work part. Unlike calculateVolume it does not pick out solid bodies.
int32_t setWorkPartDensity(double density) {
    if (density <= kDensityApplied) {
        return 0;
    }
    Part* work = Session::GetSession()->Parts()->Work();
    if (work == nullptr) {
        return 0;
    }
    for (Body* body : *work->Bodies()) {
        body->SetDensity(density);
    }
    return 1;
}
