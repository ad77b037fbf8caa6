// The weight calculation (see massCalculation.h).

#include "host/massCalculation.h"

#include "vormlib/ugtools.h"

#include "runtime/com/traceFrameC.h"

#include "NXOpen/NXObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_attr.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Texts from NX variables and attributes are used up to this many bytes.
constexpr size_t kTextLimit = 399;

// The text goes to the syslog as given, so each caller adds its own line end; a text without one
// is continued by the next call.
void logLine(const std::string& text) {
    (void)UF_print_syslog(text.c_str(), false);
}

// Answers nothing when NX leaves the pointer null; a variable that is defined but empty comes back
// as an empty text. The value is copied, so the callers never hold NX's own buffer.
std::optional<std::string> variable(const char* name) {
    char* value = nullptr;
    (void)UF_CALL(UF_translate_variable(name, &value));
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value).substr(0, kTextLimit);
}

std::optional<std::string> stringAttribute(tag_t object, const char* title) {
    // The cast yields null both for a tag without an object and for an object that is no NXObject,
    // so either counts as a missing attribute.
    auto* nxObject = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(object));
    const NXOpen::NXString name(title);
    if (nxObject == nullptr ||
        !nxObject->HasUserAttribute(name, NXOpen::NXObject::AttributeTypeString, -1)) {
        return std::nullopt;
    }
    return std::string(nxObject->GetStringUserAttribute(name, -1).GetText()).substr(0, kTextLimit);
}

void writeStringAttribute(tag_t part, const char* title, const std::string& text) {
    UF_ATTR_value_t value{};
    value.type = UF_ATTR_string;
    // Only the pointer is stored here: text has to outlive the assign call, which it does as the
    // caller's reference.
    value.value.string = text.c_str();
    (void)UF_CALL(UF_ATTR_assign(part, title, value));
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    // Equal lengths are settled first, which lets the loop index b with a's positions.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative char values, which
        // bytes above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The C-locale leading number of the text; 0 when it starts with none.
double leadingNumber(const std::string& text) {
    double value = 0.0;
    // Trailing text is ignored: "7.85 g" gives 7.85, while "abc" converts nothing and gives 0.
    return std::sscanf(text.c_str(), "%lf", &value) == 1 ? value : 0.0;
}

bool isSolidBody(tag_t object) {
    int type = 0;
    int subtype = 0;
    int bodyType = 0;
    // The body type is asked only once type and subtype have shown a body; the last test then
    // drops sheet bodies.
    return UF_OBJ_ask_type_and_subtype(object, &type, &subtype) == 0 && type == UF_solid_type &&
           subtype == UF_solid_body_subtype &&
           UF_CALL(UF_MODL_ask_body_type(object, &bodyType)) == 0 && bodyType == UF_MODL_SOLID_BODY;
}

std::vector<tag_t> solidBodiesOf(tag_t part) {
    std::vector<tag_t> bodies;
    // NULL_TAG starts the cycle; each call continues from the object found before and hands back
    // NULL_TAG after the last one.
    tag_t object = NULL_TAG;
    while (UF_CALL(UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &object)) == 0 &&
           object != NULL_TAG) {
        if (isSolidBody(object)) {
            bodies.push_back(object);
        }
    }
    return bodies;
}

std::vector<tag_t> solidBodiesOfReferenceSet(tag_t referenceSet) {
    std::vector<tag_t> bodies;
    char name[513] = {};
    double origin[3] = {};
    double matrix[9] = {};
    int count = 0;
    tag_t* members = nullptr;
    if (UF_CALL(UF_ASSEM_ask_ref_set_data(referenceSet, name, origin, matrix, &count, &members)) ==
        0) {
        for (int i = 0; i < count; ++i) {
            if (isSolidBody(members[i])) {
                bodies.push_back(members[i]);
            }
        }
    }
    // NX allocates the member list and the caller has to free it; the wanted tags have been copied
    // into bodies by then.
    UF_free(members);
    return bodies;
}

// The reference set weighed, or NULL_TAG with wholePart set for all solid bodies.
tag_t weighedReferenceSet(tag_t part, bool& wholePart) {
    // With the variable unset, the fallback text is itself looked up as a reference set name, so
    // that case normally ends in the branch below that weighs the entire part.
    const std::string name = variable("RQ_MASS_REFSET").value_or("no RQ_MASS_REFSET");
    wholePart = equalIgnoringCase(name, "entire part");
    if (wholePart) {
        return NULL_TAG;
    }
    tag_t referenceSet = NULL_TAG;
    (void)UF_CALL(UF_OBJ_cycle_by_name_and_type(part, name.c_str(), UF_reference_set_type, false,
                                                &referenceSet));
    if (referenceSet == NULL_TAG) {
        logLine("Masscalc exit --- " + name + " does not exist, using Entire Part\n");
        wholePart = true;
    }
    return referenceSet;
}

// The part's type, when it is one that gets a computed weight.
bool isAllowedPartType(tag_t part) {
    const std::optional<std::string> allowed = variable("RQ_MASS_ALLOWED_TYPES");
    if (!allowed) {
        logLine("Masscalc exit - no variable RQ_MASS_ALLOWED_TYPES defined\n");
        return false;
    }
    std::optional<std::string> type = stringAttribute(part, "DB_PART_TYPE");
    if (!type) {
        logLine("Masscalc exit - no attribute DB_PART_TYPE\n");
        type = "";
    }
    // A case-sensitive substring search over the whole variable, so the list needs no particular
    // separator, but a type that is part of a longer listed name passes too.
    if (allowed->find(*type) == std::string::npos) {
        logLine("Masscalc exit - not an allowed part type - " + *allowed + " " + *type + "\n");
        return false;
    }
    return true;
}

bool weightIsComputed(tag_t part) {
    std::optional<std::string> manual = stringAttribute(part, "RQ_MANUAL_WEIGHT");
    // A part without the attribute gets it written as "false" and is weighed; any value other than
    // "false", in whatever case, keeps the weight it has.
    if (!manual) {
        manual = "false";
        writeStringAttribute(part, "RQ_MANUAL_WEIGHT", *manual);
    }
    logLine("Masscalc exit - Value of manual weight : " + *manual + "\n");
    return equalIgnoringCase(*manual, "false");
}

// The value with that many decimals, and in the "%g" form (C locale).
std::string fixedText(int decimals, double value) {
    // Large enough for formatMassValue's extremes: about 309 digits without decimals, or "0."
    // followed by 320 decimals.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string generalText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

// An answer of 1 means that the part was loaded and the calculation was run, not that a weight was
// written.
int RunCalcMass(const char* name) {
    MZ_TRACE_FRAME("RunCalcMass(name)");
    if (name == nullptr || UF_PART_is_loaded(name) == 0) {
        return 0;
    }
    CalculateMass(UF_PART_ask_part_tag(name));
    return 1;
}

// Weighs one part and stores the result in RQ_WEIGHT. A part with components sums the weights
// stored on its children, so these must be up to date beforehand; a piece part is measured from
// its solid bodies. The part type filter and the manual weight flag can end the run before
// anything is calculated.
void CalculateMass(tag_t part) {
    logLine("Masscalc exit - QUENTAR weight calculation starts\n");
    if (!isAllowedPartType(part) || !weightIsComputed(part)) {
        return;
    }
    double mass = 0.0;
    if (!CheckPiecePart(part)) {
        mass = CalculateMassFromComponents(part);
        logLine("masscalc exit - Calculated mass from components - ");
    } else {
        std::optional<std::string> densityType = variable("RQ_QUENTAR_PART_TYPE");
        if (!densityType) {
            logLine("Masscalc exit - main program - no variable RQ_QUENTAR_PART_TYPE\n");
            densityType = "no parttype found";
        }
        // Densities must be set before the bodies are measured, since the mass follows from them.
        // For other part types the bodies keep the densities they have.
        if (equalIgnoringCase(stringAttribute(part, "DB_PART_TYPE").value_or(""), *densityType)) {
            AssignQuentarDensity(part);
        }
        bool wholePart = false;
        const tag_t referenceSet = weighedReferenceSet(part, wholePart);
        mass = CalculateMassFromBodies(part, referenceSet, wholePart);
        logLine("masscalc exit - Calculated mass from bodies - ");
    }
    std::string format;
    const std::string weight = formatMassValue(mass, format);
    // An empty text marks a rejected mass; the attribute then keeps its former value.
    if (!weight.empty()) {
        writeStringAttribute(part, "RQ_WEIGHT", weight);
    }
}

bool CheckPiecePart(tag_t part) {
    tag_t component = NULL_TAG;
    (void)UF_CALL(UF_OBJ_cycle_objs_in_part(part, UF_component_type, &component));
    // One cycle step is enough: the first component found already makes the part an assembly.
    return component == NULL_TAG;
}

double CalculateMassFromComponents(tag_t part) {
    tag_t* children = nullptr;
    const int count = UF_ASSEM_ask_part_occ_children(UF_ASSEM_ask_root_part_occ(part), &children);
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        // Only direct children are read, so a subassembly counts through its own stored weight.
        // Children with "1.25", no attribute and "0.5" add up to 1.75.
        sum += leadingNumber(stringAttribute(children[i], "RQ_WEIGHT").value_or("0"));
    }
    UF_free(children);
    return sum;
}

double CalculateMassFromBodies(tag_t part, tag_t referenceSet, bool wholePart) {
    std::vector<tag_t> bodies =
        wholePart ? solidBodiesOf(part) : solidBodiesOfReferenceSet(referenceSet);
    if (bodies.empty()) {
        logLine("Masscalc exit - no solid body to weigh\n");
        // Not-a-number stands for "no mass" here and on a failed measurement; formatMassValue
        // turns it into an empty text, so no weight is written.
        return std::nan("");
    }
    double accuracy[11] = {0.1};
    double props[47] = {};
    double statistics[13] = {};
    if (UF_CALL(UF_MODL_ask_mass_props_3d(bodies.data(), static_cast<int>(bodies.size()), 1,
                                          UF_MODL_kilograms_meters, 1.0, 1, accuracy, props,
                                          statistics)) != 0) {
        return std::nan("");
    }
    // Element 2 of the properties is the mass, in kilograms through the unit argument above.
    return props[2];
}

void AssignQuentarDensity(tag_t part) {
    const std::optional<std::string> material = stringAttribute(part, "RQ_MATERIAL");
    if (!material) {
        logLine("Masscalc exit - no material attribute found in part\n");
        return;
    }
    const double density = GetDensityFromFile(material->c_str());
    if (density < 0) {
        logLine("Masscalc exit - Density for material " + *material + " could not be determined !");
        return;
    }
    // Every solid body of the part gets the density, including those outside the weighed reference
    // set.
    for (const tag_t body : solidBodiesOf(part)) {
        (void)UF_CALL(UF_MODL_set_body_density(body, UF_MODL_grams_centimeters, density));
    }
}

// Looks the material up in a text file with lines such as "Steel;7.85", read as grams per cubic
// centimetre by the caller. The first matching line wins and lines without a semicolon are
// skipped. A negative answer means no density: variable unset, file not opened or material not
// listed.
double GetDensityFromFile(const char* material) {
    const std::optional<std::string> path = variable("RQ_QUENTAR_DENSITY_FILE");
    if (!path) {
        logLine("masscalc exit - no variable RQ_QUENTAR_DENSITY_FILE defined\n");
        return -1;
    }
    std::ifstream file(*path);
    if (!file) {
        logLine("masscalc exit - error opening " + *path + "\n");
        return -1;
    }
    for (std::string line; std::getline(file, line);) {
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos ||
            !equalIgnoringCase(line.substr(0, semicolon), material != nullptr ? material : "")) {
            continue;
        }
        const std::string densityText = line.substr(semicolon + 1);
        logLine("Body material " + line.substr(0, semicolon) + " --> Density " + densityText +
                "\n");
        return leadingNumber(densityText);
    }
    return -1;
}

std::string formatMassValue(double mass, std::string& format) {
    // Written as a negation so that not-a-number, for which every comparison is false, is rejected
    // together with negative values. The format argument stays untouched then.
    if (!(mass >= 0.0)) {
        logLine("Masscalc exit - no weight written: the mass " + generalText(mass) +
                " is negative or not a number\n");
        return std::string();
    }
    // Below 1 as many decimals as reach the first significant digit; 0 has none.
    int decimals = mass >= 100.0 || mass == 0.0 ? 0 : 2;
    // 250.4 becomes "250" and 12.5 becomes "12.50". For 0.034 the loop starts at one decimal,
    // finds it below 0.1, stops at two as it is not below 0.01, and gives "0.03". The limit of 320
    // ends the loop for the tiniest values and keeps the text within fixedText's buffer.
    if (mass > 0.0 && mass < 1.0) {
        decimals = 1;
        while (mass < std::pow(10.0, -decimals) && decimals < 320) {
            ++decimals;
        }
    }
    format = "%." + std::to_string(decimals) + "f";
    const std::string weight = fixedText(decimals, mass);
    logLine("Masscalc exit - exact mass value : " + generalText(mass) + " rounded to " + weight +
            " using format " + format + "\n");
    return weight;
}
