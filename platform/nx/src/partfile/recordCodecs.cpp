// The payload codecs of the session core (expressions, layer categories) and the JSON member
// reader. Geometry, assemblies and records add their rows to kRecordCodecs.
#include "partfile/recordCodecs.h"

#include "partfile/assemblyCodecs.h"
#include "partfile/geomCodecs.h"
#include "records/familyTableC.h"
#include "records/recordedDataC.h"

#include "session/categoryC.h"
#include "session/expressionC.h"
#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <cstring>

namespace nxstandin {

namespace {

// Looks up values in the parsed document, reports wrong ones with file and key, and holds the
// table that ties each payload kind to its section and its write and read functions. The typed
// getters go through member, which settles that the key exists, and then test the JSON type before
// converting; a mismatch ends in bad, which throws. Record writing and reading find their row by
// kind, while the list of sections comes from walking the whole table. An empty path stands for
// the document itself, so a top-level key is reported without a leading dot.
std::string join(const std::string& where, const char* key) {
    return where.empty() ? std::string(key) : where + "." + key;
}

} // namespace

// Returns a reference into the document, not a copy, so the document must outlive its use. The
// object test comes first so that a list in place of an object is reported as such and not as a
// missing key.
const jsonT& jsonReaderC::member(const jsonT& object, const char* key,
                                 const std::string& where) const {
    if (!object.is_object()) {
        bad(where, "is not an object");
    }
    auto it = object.find(key);
    if (it == object.end()) {
        bad(join(where, key), "is missing");
    }
    return *it;
}

std::string jsonReaderC::text(const jsonT& object, const char* key,
                              const std::string& where) const {
    const jsonT& value = member(object, key, where);
    if (!value.is_string()) {
        bad(join(where, key), "is not a text");
    }
    return value.get<std::string>();
}

int jsonReaderC::integer(const jsonT& object, const char* key, const std::string& where) const {
    const jsonT& value = member(object, key, where);
    // A number written with a decimal point, such as 3.0, is stored as floating point and refused,
    // even though its value is whole.
    if (!value.is_number_integer()) {
        bad(join(where, key), "is not an integer");
    }
    return value.get<int>();
}

double jsonReaderC::number(const jsonT& object, const char* key, const std::string& where) const {
    const jsonT& value = member(object, key, where);
    // Wider than the integer test: both 3 and 3.5 pass, and 3 comes back as 3.0.
    if (!value.is_number()) {
        bad(join(where, key), "is not a number");
    }
    return value.get<double>();
}

bool jsonReaderC::boolean(const jsonT& object, const char* key, const std::string& where) const {
    const jsonT& value = member(object, key, where);
    if (!value.is_boolean()) {
        bad(join(where, key), "is not true or false");
    }
    return value.get<bool>();
}

// The getters carry on as if the value were good after calling this, so it must not return. A
// message reads like "plate.prt: key 'layers.work' is outside 1..256".
void jsonReaderC::bad(const std::string& where, const std::string& what) const {
    fail(NX_ERR_NOT_A_PART_FILE, m_file + ": key '" + where + "' " + what);
}

namespace {

void writeExpression(const objectPayloadC& payload, jsonT& data) {
    // The cast is unchecked and rests on the table: this function is reached through the row whose
    // kind the payload itself reported. A row pairing another payload type with it would read the
    // wrong memory layout.
    const auto& expression = static_cast<const expressionDataC&>(payload);
    data["type"] = expression.typeName;
    data["rhs"] = expression.rhs;
    data["unit"] = expression.unit;
    data["system"] = expression.system;
    data["measurement"] = expression.measurement;
    data["noEdit"] = expression.noEdit;
    data["userLocked"] = expression.userLocked;
}

// Demands each key that writeExpression sets, under the same names, so a key added or renamed on
// one side has to follow on the other.
std::shared_ptr<const objectPayloadC> readExpression(const jsonT& data, const jsonReaderC& reader,
                                                     const std::string& where) {
    auto expression = std::make_shared<expressionDataC>();
    expression->typeName = reader.text(data, "type", where);
    expression->rhs = reader.text(data, "rhs", where);
    expression->unit = reader.text(data, "unit", where);
    expression->system = reader.boolean(data, "system", where);
    expression->measurement = reader.boolean(data, "measurement", where);
    expression->noEdit = reader.boolean(data, "noEdit", where);
    expression->userLocked = reader.boolean(data, "userLocked", where);
    return expression;
}

void writeCategory(const objectPayloadC& payload, jsonT& data) {
    const auto& category = static_cast<const categoryDataC&>(payload);
    data["description"] = category.description;
    jsonT layers = jsonT::array();
    for (size_t i = 0; i < category.layers.size(); ++i) {
        if (category.layers[i]) {
            // Bit i stands for layer i + 1, so bits 0 and 9 are written as [1, 10]. A category
            // without layers gives an empty list, which the reader accepts.
            layers.push_back(static_cast<int>(i + 1));
        }
    }
    data["layers"] = layers;
}

std::shared_ptr<const objectPayloadC> readCategory(const jsonT& data, const jsonReaderC& reader,
                                                   const std::string& where) {
    auto category = std::make_shared<categoryDataC>();
    category->description = reader.text(data, "description", where);
    const jsonT& layers = reader.member(data, "layers", where);
    if (!layers.is_array()) {
        reader.bad(where + ".layers", "is not an array");
    }
    for (const jsonT& layer : layers) {
        if (!layer.is_number_integer() || layer.get<int>() < 1 || layer.get<int>() > 256) {
            reader.bad(where + ".layers", "holds a layer outside 1..256");
        }
        // Shifts back to bits: layer 1 sets bit 0 and layer 256 sets bit 255. The range test above
        // keeps the index valid, and a layer listed twice just sets its bit again.
        category->layers.set(static_cast<size_t>(layer.get<int>() - 1));
    }
    return category;
}

// clang-format off
const recordCodecC kRecordCodecs[] = {
    {"",           "objects",     nullptr,         nullptr},
    {"expression", "expressions", writeExpression, readExpression},
    {"category",   "categories",  writeCategory,   readCategory},
    {"curve",      "geometry",    writeCurve,      readCurve},
    {"matrix",     "geometry",    writeMatrix,     readMatrix},
    {"csys",       "geometry",    writeCsys,       readCsys},
    {"datum",      "geometry",    writeDatum,      readDatum},
    {"smart",      "geometry",    writeSmart,      readSmart},
    {"sketch",     "geometry",    writeSketch,     readSketch},
    {"section",    "geometry",    writeRuleSet,    readRuleSet},
    {"collector",  "geometry",    writeRuleSet,    readRuleSet},
    {"feature",    "features",    writeFeature,    readFeature},
    {"body",       "bodies",      writeBody,       readBody},
    {"face",       "topology",    writeTopology,   readTopology},
    {"edge",       "topology",    writeTopology,   readTopology},
    {"facets",     "facetModels", writeFacets,     readFacets},
    {"instance",            "components",        writeInstance,            readInstance},
    {"refset",              "refsets",           writeRefset,              readRefset},
    {"constraint",          "constraints",       writeConstraint,          readConstraint},
    {"constraintReference", "constraints",       writeConstraintReference, readConstraintReference},
    {"componentPattern",    "componentPatterns", writeComponentPattern,    readComponentPattern},
    {"dataset",             "datasets",          writeDataset,             readDataset},
    {"recorded",            "records",           writeRecorded,            readRecorded},
    {"family",              "records",           writeFamily,              readFamily},
};
// clang-format on

} // namespace

// Compares the kinds in table order and returns the first match, so a kind should appear in one
// row only. The empty kind has a row and gives a valid pointer with null functions, while an
// unknown kind gives null. The pointer refers to a constant table and needs no release.
const recordCodecC* codecOfKind(const std::string& kind) {
    for (const recordCodecC& codec : kRecordCodecs) {
        if (kind == codec.kind) {
            return &codec;
        }
    }
    return nullptr;
}

// Together with codecsEnd this exposes the table as a half-open range, so sectionNames can walk it
// without knowing its size.
const recordCodecC* codecsBegin() {
    return std::begin(kRecordCodecs);
}
// Points one past the last row and must not be dereferenced.
const recordCodecC* codecsEnd() {
    return std::end(kRecordCodecs);
}

} // namespace nxstandin
