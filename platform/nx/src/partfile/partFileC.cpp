// Writing and reading the part file. Keys are written in a fixed order and every section is
// always present, so the same content gives the same bytes.
#include "partfile/partFileC.h"

#include "partfile/geomCodecs.h"
#include "partfile/internal/jsonValues.h"
#include "partfile/recordCodecs.h"
#include "session/nxErrorC.h"
#include "session/regularFiles.h"
#include "session/replacedFileC.h"
#include "session/standardViews.h"

#include "uf_defs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// Turns a part's state into one JSON document and back. Writing sets the header keys first, then
// files each record under the section that its payload's codec names. Reading checks format and
// version, rebuilds the header, walks the same sections and ends with checks across all records.
// Both directions take the section list from the codec table, so a new row there can change which
// keys are written and demanded. The note and attribute functions work on the parsed document
// alone and build no state.
constexpr const char* kFormat = "nxstandin-part";
// Stamped into each written part and used as the upper limit on reading: a file marked 2 is
// refused by parseFile, and one marked 0 by readPartFile.
constexpr int kVersion = 1;

// The attribute's type picks the field to store and with it the JSON type that readAttributeValue
// will insist on. Types without a case of their own go out as text, which the reader accepts from
// kAttrString to kAttrReference.
jsonT attributeValueJson(int type, const attributeValueC& value) {
    switch (type) {
    case kAttrBoolean:
        return value.boolean;
    case kAttrInteger:
        return value.integer;
    case kAttrReal:
        return value.real;
    case kAttrNull:
        return nullptr;
    default:
        return value.text;
    }
}

jsonT attributesJson(const std::vector<attributeC>& attributes) {
    jsonT list = jsonT::array();
    for (const attributeC& attribute : attributes) {
        jsonT entry;
        entry["title"] = attribute.title;
        entry["type"] = attribute.type;
        entry["array"] = attribute.isArray;
        // A single value is written as a list of one too. The "array" flag has to be kept beside
        // it, because the length cannot tell an array of one from a plain value.
        jsonT values = jsonT::array();
        for (const attributeValueC& value : attribute.values) {
            values.push_back(attributeValueJson(attribute.type, value));
        }
        entry["values"] = values;
        entry["category"] = attribute.category;
        entry["unit"] = attribute.unit;
        entry["expression"] = attribute.expression;
        entry["locked"] = attribute.locked;
        entry["reserved"] = attribute.reserved;
        list.push_back(entry);
    }
    return list;
}

// Common fields go directly into the entry, while whatever the codec writes is kept apart under
// "data", so a payload key such as "type" cannot overwrite the record's own "type".
jsonT recordJson(const objectRecordC& record) {
    jsonT entry;
    entry["id"] = record.localId;
    // An object without a payload gets the empty kind, which has its own row in the codec table
    // and lands in the "objects" section.
    entry["kind"] = record.payload ? record.payload->kind() : "";
    entry["type"] = record.type;
    entry["subtype"] = record.subtype;
    entry["name"] = record.name;
    entry["layer"] = record.layer;
    entry["color"] = record.color;
    // Written only when set. readRecord treats the key as optional and otherwise leaves the fresh
    // record's value alone.
    if (record.translucency != 0) {
        entry["translucency"] = record.translucency;
    }
    entry["blank"] = record.blanked;
    entry["font"] = record.font;
    entry["width"] = record.width;
    if (record.nameLocation) {
        const auto& at = *record.nameLocation;
        entry["nameLocation"] = {at[0], at[1], at[2]};
    }
    entry["attributes"] = attributesJson(record.attributes);
    if (record.payload) {
        const recordCodecC* codec = codecOfKind(record.payload->kind());
        // The row of the empty kind has no write function, so a payload that reports an empty kind
        // fails here instead of losing its data silently.
        if (!codec || !codec->write) {
            fail(NX_ERR_INTERNAL,
                 std::string("no file form for payload ") + record.payload->kind());
        }
        jsonT data = jsonT::object();
        codec->write(*record.payload, data);
        entry["data"] = data;
    }
    return entry;
}

// Several rows share a section (curve, matrix and six more all use "geometry"), so repeats are
// dropped. The names come out in order of first appearance, which makes the row order of the table
// the order in which sections are created and read.
std::vector<std::string> sectionNames() {
    std::vector<std::string> names;
    for (const recordCodecC* codec = codecsBegin(); codec != codecsEnd(); ++codec) {
        if (std::find(names.begin(), names.end(), codec->section) == names.end()) {
            names.emplace_back(codec->section);
        }
    }
    return names;
}

const char* sectionOf(const objectRecordC& record) {
    // A record without a payload looks up the empty kind, which the table holds. The failure
    // branch below is therefore reached only with a payload present, and may dereference it.
    const recordCodecC* codec = codecOfKind(record.payload ? record.payload->kind() : "");
    if (!codec) {
        fail(NX_ERR_INTERNAL, std::string("no file form for payload ") + record.payload->kind());
    }
    return codec->section;
}

// ---- reading ----

attributeValueC readAttributeValue(int type, const jsonT& value, const jsonReaderC& reader,
                                   const std::string& where) {
    attributeValueC out;
    // A real accepts any JSON number, so 5 is as good as 5.0, but an integer attribute refuses
    // 5.0. The last test relies on the text-valued types lying together between kAttrString and
    // kAttrReference.
    bool fits = (type == kAttrBoolean && value.is_boolean()) ||
                (type == kAttrInteger && value.is_number_integer()) ||
                (type == kAttrReal && value.is_number()) ||
                (type == kAttrNull && value.is_null()) ||
                (type >= kAttrString && type <= kAttrReference && value.is_string());
    if (!fits) {
        reader.bad(where, "does not fit attribute type " + std::to_string(type));
    }
    // The type check has already been passed, so get cannot meet a wrong JSON type here. A null
    // attribute leaves the value as constructed.
    if (type == kAttrBoolean) {
        out.boolean = value.get<bool>();
    } else if (type == kAttrInteger) {
        out.integer = value.get<int32_t>();
    } else if (type == kAttrReal) {
        out.real = value.get<double>();
    } else if (type != kAttrNull) {
        out.text = value.get<std::string>();
    }
    return out;
}

// Serves both the part's own attributes and those of each record; the path passed in tells them
// apart in messages, as in "attributes[0].type" against "geometry[2].attributes[0].type".
std::vector<attributeC> readAttributes(const jsonT& list, const jsonReaderC& reader,
                                       const std::string& where) {
    if (!list.is_array()) {
        reader.bad(where, "is not an array");
    }
    std::vector<attributeC> attributes;
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        const jsonT& entry = list[i];
        attributeC attribute;
        attribute.title = reader.text(entry, "title", at);
        attribute.type = reader.integer(entry, "type", at);
        // The type must be known to be valid before the values are read, since it decides what
        // each of them may be.
        if (attribute.type < kAttrNull || attribute.type > kAttrReference) {
            reader.bad(at + ".type", "is not an attribute type");
        }
        attribute.isArray = reader.boolean(entry, "array", at);
        const jsonT& values = reader.member(entry, "values", at);
        // Even a null attribute needs an entry: its list is [null], not [].
        if (!values.is_array() || values.empty()) {
            reader.bad(at + ".values", "is not a non-empty array");
        }
        for (size_t k = 0; k < values.size(); ++k) {
            attribute.values.push_back(readAttributeValue(
                attribute.type, values[k], reader, at + ".values[" + std::to_string(k) + "]"));
        }
        attribute.category = reader.text(entry, "category", at);
        attribute.unit = reader.text(entry, "unit", at);
        attribute.expression = reader.text(entry, "expression", at);
        attribute.locked = reader.boolean(entry, "locked", at);
        attribute.reserved = reader.boolean(entry, "reserved", at);
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}

// Builds one record from its entry: identity and codec first, then the common fields, then the
// payload. The record is returned only when all of them have passed, since the first wrong value
// throws.
std::shared_ptr<objectRecordC> readRecord(const jsonT& entry, const std::string& section,
                                          const jsonReaderC& reader, const std::string& at) {
    auto record = std::make_shared<objectRecordC>();
    int id = reader.integer(entry, "id", at);
    // Tested while still signed, so a negative id is reported rather than wrapped into a large
    // unsigned one.
    if (id < 1) {
        reader.bad(at + ".id", "is not a positive local id");
    }
    record->localId = static_cast<uint32_t>(id);
    std::string kind = reader.text(entry, "kind", at);
    const recordCodecC* codec = codecOfKind(kind);
    // A known kind is not enough, it must also stand in its own section: a "curve" listed under
    // "features" is refused. Without this, the next save would move the record to another section.
    if (!codec || section != codec->section) {
        reader.bad(at + ".kind", "'" + kind + "' does not belong in section '" + section + "'");
    }
    record->type = reader.integer(entry, "type", at);
    record->subtype = reader.integer(entry, "subtype", at);
    record->name = reader.text(entry, "name", at);
    record->layer = reader.integer(entry, "layer", at);
    if (record->layer < UF_LAYER_MIN_LAYER || record->layer > UF_LAYER_MAX_LAYER) {
        reader.bad(at + ".layer", "is outside 1..256");
    }
    record->color = reader.integer(entry, "color", at);
    // These optional keys match the ones recordJson leaves out. The others are demanded, so a
    // newly added field needs the same test if files without it are to stay readable.
    if (entry.contains("translucency")) {
        record->translucency = reader.integer(entry, "translucency", at);
    }
    record->blanked = reader.boolean(entry, "blank", at);
    record->font = reader.integer(entry, "font", at);
    record->width = reader.integer(entry, "width", at);
    if (entry.contains("nameLocation")) {
        record->nameLocation = numbers<3>(entry, "nameLocation", reader, at);
    }
    record->attributes =
        readAttributes(reader.member(entry, "attributes", at), reader, at + ".attributes");
    // Only the row of the empty kind lacks a read function; such an entry needs no "data" and its
    // record keeps a null payload.
    if (codec->read) {
        record->payload = codec->read(reader.member(entry, "data", at), reader, at + ".data");
    }
    return record;
}

// The work layer and the status table are stored apart. Only the layers listed under "status" are
// set, and the rest keep what the fresh state holds.
void readLayers(const jsonT& layers, partStateC& state, const jsonReaderC& reader) {
    state.layers.workLayer = reader.integer(layers, "work", "layers");
    if (state.layers.workLayer < 1 || state.layers.workLayer > 256) {
        reader.bad("layers.work", "is outside 1..256");
    }
    const jsonT& status = reader.member(layers, "status", "layers");
    if (!status.is_object()) {
        reader.bad("layers.status", "is not an object");
    }
    for (auto it = status.begin(); it != status.end(); ++it) {
        // Keys are layer numbers as text. One that does not begin with a number gives 0 from atoi
        // and falls to the range check below.
        int layer = std::atoi(it.key().c_str());
        if (layer < 1 || layer > 256 || !it.value().is_number_integer() ||
            it.value().get<int>() < UF_LAYER_ACTIVE_LAYER ||
            it.value().get<int>() > UF_LAYER_INACTIVE_LAYER) {
            reader.bad("layers.status." + it.key(), "is not a layer status");
        }
        // The table is indexed by the layer number itself, so layer 1 is in slot 1, unlike the
        // layer set of a category, where it is bit 0.
        state.layers.status[static_cast<size_t>(layer)] =
            static_cast<uint8_t>(it.value().get<int>());
    }
}

// Shared entry point for loading a part and for the note and attribute functions. It settles only
// that the text is a JSON object with the right format mark and a version that is not too new.
jsonT parseFile(const std::string& path) {
    const std::string text = readRegularFile(path, NX_ERR_NOT_A_PART_FILE);
    // The last argument turns parser exceptions off; broken text yields a discarded value, which
    // is then reported with the part file's own error code.
    jsonT document = jsonT::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        fail(NX_ERR_NOT_A_PART_FILE, path + ": not a JSON document");
    }
    auto format = document.find("format");
    if (format == document.end() || *format != kFormat) {
        fail(NX_ERR_NOT_A_PART_FILE, path + ": key 'format' is not \"" + kFormat + "\"");
    }
    // A later version may hold what this one does not understand; a save would drop it.
    auto version = document.find("version");
    // A missing or non-integer version passes here and is caught by readPartFile, which demands
    // the key. The value is compared as 64 bits, so a large number is not cut down before the
    // test.
    if (version != document.end() && version->is_number_integer() &&
        version->get<int64_t>() > kVersion) {
        fail(NX_ERR_NOT_A_PART_FILE, path + ": key 'version' is " +
                                         std::to_string(version->get<int64_t>()) +
                                         ", newer than version " + std::to_string(kVersion));
    }
    return document;
}

} // namespace

std::string partFileText(const partStateC& state) {
    jsonT document;
    document["format"] = kFormat;
    document["version"] = kVersion;
    document["uuid"] = state.uuid;
    // Any unit other than UF_PART_ENGLISH is written as "mm".
    document["units"] = state.units == UF_PART_ENGLISH ? "inch" : "mm";
    document["description"] = state.description;
    document["nextLocalId"] = state.nextLocalId;
    document["distanceTolerance"] = state.distanceTolerance;
    jsonT history = jsonT::array();
    for (const historyEventC& event : state.history) {
        // Each inner pair begins with a text, so the JSON library makes an object of the braces,
        // not a list of lists.
        history.push_back({{"event", event.event},
                           {"time", event.time},
                           {"user", event.user},
                           {"version", event.version}});
    }
    document["history"] = history;
    jsonT status = jsonT::object();
    for (int layer = 1; layer <= 256; ++layer) {
        uint8_t stored = state.layers.status[static_cast<size_t>(layer)];
        // A zero status is left out, and so is the work layer, which the "work" key already names.
        // With work layer 1 and only layer 5 set to another status, the object holds just the key
        // "5".
        if (stored != 0 && layer != state.layers.workLayer) {
            status[std::to_string(layer)] = stored;
        }
    }
    document["layers"] = {{"work", state.layers.workLayer}, {"status", status}};
    document["views"] = {{"work", state.workView}};
    document["attributes"] = attributesJson(state.attributes);
    std::vector<std::string> sections = sectionNames();
    // Sections are created empty before any record is filed, because the reader demands a section
    // even when the part has nothing in it, with "records" as the one exception.
    for (const std::string& section : sections) {
        document[section] = jsonT::array();
    }
    // Within a section, records keep their order in state.objects, so that order is part of what
    // determines the file's bytes.
    for (const auto& record : state.objects) {
        document[sectionOf(*record)].push_back(recordJson(*record));
    }
    return document.dump(2) + "\n";
}

std::string partFileSystemName(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

void writePartFile(const std::string& path, const partStateC& state) {
    // The full text is built before the file is touched, so a payload without a codec throws while
    // the old file is still in place.
    std::string text = partFileText(state);
    replaceFileContent(path, text, NX_ERR_PART_WRITE_FAILED);
}

// Fills the state in stages and hands it over only after the last check. Problems inside one value
// are found as it is read; those that involve several records wait until all sections are in.
std::shared_ptr<partStateC> readPartFile(const std::string& path) {
    jsonT document = parseFile(path);
    jsonReaderC reader(path);
    auto state = std::make_shared<partStateC>();
    if (reader.integer(document, "version", "") < 1) {
        reader.bad("version", "is not a version number");
    }
    state->uuid = reader.text(document, "uuid", "");
    std::string units = reader.text(document, "units", "");
    if (units != "mm" && units != "inch") {
        reader.bad("units", "is neither \"mm\" nor \"inch\"");
    }
    state->units = units == "inch" ? UF_PART_ENGLISH : UF_PART_METRIC;
    state->description = reader.text(document, "description", "");
    int nextLocalId = reader.integer(document, "nextLocalId", "");
    state->distanceTolerance = reader.number(document, "distanceTolerance", "");
    if (nextLocalId < 1) {
        reader.bad("nextLocalId", "is not a positive local id");
    }
    const jsonT& history = reader.member(document, "history", "");
    if (!history.is_array()) {
        reader.bad("history", "is not an array");
    }
    for (size_t i = 0; i < history.size(); ++i) {
        std::string at = "history[" + std::to_string(i) + "]";
        state->history.push_back(
            {reader.text(history[i], "event", at), reader.text(history[i], "time", at),
             reader.text(history[i], "user", at), reader.integer(history[i], "version", at)});
    }
    readLayers(reader.member(document, "layers", ""), *state, reader);
    if (document.contains("views")) { // files written before the work view was kept open in it
        state->workView = reader.text(reader.member(document, "views", ""), "work", "views");
        // The orientation itself is not used here; the call serves only to find out whether the
        // name belongs to a standard view.
        std::array<double, 9> rows{};
        if (!standardViewOrientation(state->workView, rows)) {
            reader.bad("views.work", "names no standard view");
        }
    }
    state->attributes =
        readAttributes(reader.member(document, "attributes", ""), reader, "attributes");
    // The table drives this loop, so a codec row with a new section name makes that key mandatory,
    // and files written without it would be refused unless they get an exception like the one
    // below.
    for (const std::string& section : sectionNames()) {
        if (section == "records" && !document.contains(section)) {
            continue; // files written before recorded objects were kept hold none
        }
        const jsonT& list = reader.member(document, section.c_str(), "");
        if (!list.is_array()) {
            reader.bad(section, "is not an array");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            state->objects.push_back(
                readRecord(list[i], section, reader, section + "[" + std::to_string(i) + "]"));
        }
    }
    // Sections group records by kind, which mixes up their ids; sorting puts all of them into one
    // ascending sequence again.
    std::sort(state->objects.begin(), state->objects.end(),
              [](const auto& a, const auto& b) { return a->localId < b->localId; });
    std::set<uint32_t> seen;
    for (const auto& record : state->objects) {
        // The counter must lie above the ids in use, or a new object could receive one that is
        // taken. With nextLocalId 5, ids 1 to 4 pass and 5 is refused.
        if (!seen.insert(record->localId).second ||
            record->localId >= static_cast<uint32_t>(nextLocalId)) {
            reader.bad("objects", "local id " + std::to_string(record->localId) +
                                      " is repeated or not below nextLocalId");
        }
    }
    state->nextLocalId = static_cast<uint32_t>(nextLocalId);
    // Runs last because bodies, faces and edges sit in different sections and can be matched only
    // once all are loaded.
    checkTopologyRecords(*state, reader);
    return state;
}

// Checks the format, the version limit and the attributes alone, so it can succeed on a file whose
// other sections readPartFile would refuse.
std::vector<attributeC> readPartFileAttributes(const std::string& path) {
    jsonT document = parseFile(path);
    jsonReaderC reader(path);
    return readAttributes(reader.member(document, "attributes", ""), reader, "attributes");
}

// A host's note sits beside NX's sections under a key of its own, written after them.
constexpr const char* kHostNoteKey = "hostNote";

// Changes one key of the parsed document and writes the whole of it back, so the other keys keep
// their values, including those this code does not know. An earlier note is replaced, and a file
// that does not parse throws before anything is written.
void writePartFileNote(const std::string& path, const std::string& note) {
    jsonT document = parseFile(path);
    document[kHostNoteKey] = note;
    replaceFileContent(path, document.dump(2) + "\n", NX_ERR_PART_WRITE_FAILED);
}

std::string readPartFileNote(const std::string& path) {
    const jsonT document = parseFile(path);
    const auto note = document.find(kHostNoteKey);
    // A note that is not a text is treated like a missing one and does not raise an error.
    return note != document.end() && note->is_string() ? note->get<std::string>() : "";
}

} // namespace nxstandin
