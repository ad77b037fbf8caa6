// Material libraries (read only) and the materials loaded into parts.
#include "records/materialLibrary.h"

#include "geom/bodyDataC.h"
#include "geom/geomObjects.h"
#include "records/recordStore.h"
#include "session/nxErrorC.h"
#include "session/sessionC.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace nxstandin {

namespace {

std::string trimmed(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return "";
    }
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1);
}

std::string fileText(const std::string& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(NX_ERR_UNKNOWN_MATERIAL, "'" + name + "': library " + file + " cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A density text; anything but a positive number throws naming where it stands.
double densityOf(const std::string& text, const std::string& where) {
    // The whole trimmed text has to be consumed by strtod: "7.85e-6" passes, while "7.85e-6 kg"
    // stops at the space and is refused. Writing the test as !(density > 0.0) also turns away NaN,
    // which a plain density <= 0.0 would let through.
    std::string value = trimmed(text);
    char* end = nullptr;
    double density = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0' || !(density > 0.0)) {
        fail(NX_ERR_MATERIAL_LIBRARY, where + ": density '" + value + "' is not a positive number");
    }
    return density;
}

int lineOf(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

// The text of the first element tag inside [from, to), with its offset; nullopt when none.
std::optional<std::pair<std::string, size_t>> element(const std::string& text, const char* tag,
                                                      size_t from, size_t to) {
    // The opening text leaves out the '>' so that start tags with attributes are found too. The
    // character after it must then end the tag name, otherwise a search for "Name" would stop at
    // "<NameSet>".
    std::string open = std::string("<") + tag;
    std::string close = std::string("</") + tag + ">";
    size_t at = text.find(open, from);
    while (at != std::string::npos && at < to) {
        char next = at + open.size() < text.size() ? text[at + open.size()] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') {
            break;
        }
        at = text.find(open, at + 1);
    }
    if (at == std::string::npos || at >= to) {
        return std::nullopt;
    }
    // A start tag without '>' gives npos here, and searching from npos finds nothing, so the test
    // after both searches covers either failure. The content ends at the first closing tag of that
    // name, which must start no later than to.
    size_t contentStart = text.find('>', at);
    size_t end = text.find(close, contentStart);
    if (contentStart == std::string::npos || end == std::string::npos || end > to) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(contentStart + 1, end - contentStart - 1), at);
}

// The value of an attribute in the start tag at offset.
std::string attributeOfTag(const std::string& text, size_t at, const char* name) {
    // The search stays within the start tag, so attributes of child elements are not picked up. An
    // attribute that is absent gives "", the same as one with an empty value; only double-quoted
    // values are recognised.
    size_t end = text.find('>', at);
    std::string start = text.substr(at, end == std::string::npos ? end : end - at);
    std::string key = std::string(name) + "=\"";
    size_t found = start.find(key);
    if (found == std::string::npos) {
        return "";
    }
    size_t valueStart = found + key.size();
    return start.substr(valueStart, start.find('"', valueStart) - valueStart);
}

// The id of the PropertyDetails named "Density" in the document.
std::string densityPropertyId(const std::string& text, const std::string& file) {
    size_t from = 0;
    while (auto details = element(text, "PropertyDetails", from, text.size())) {
        auto name = element(details->first, "Name", 0, details->first.size());
        if (name && trimmed(name->first) == "Density") {
            return attributeOfTag(text, details->second, "id");
        }
        // Going on one character past the start tag, not past the whole element, moves the search
        // forward without skipping elements nested in this one.
        from = details->second + 1;
    }
    fail(NX_ERR_MATERIAL_LIBRARY, file + ": no PropertyDetails named Density");
}

} // namespace

const std::vector<libraryMaterialC>& builtInMaterials() {
    // clang-format off
    static const std::vector<libraryMaterialC> kLibrary = {
        {"Steel",         7.83e-6},
        {"S235",          7.85e-6},
        {"S355",          7.85e-6},
        {"Iron_Cast_G25", 7.20e-6},
        {"Aluminum_6061", 2.70e-6},
        {"Aluminum_2014", 2.80e-6},
        {"Brass",         8.50e-6},
        {"Copper",        8.93e-6},
        {"Titanium_Ti-6Al-4V", 4.43e-6},
        {"ABS",           1.05e-6},
    };
    // clang-format on
    return kLibrary;
}

libraryMaterialC readDatMaterial(const std::string& file, const std::string& name) {
    std::istringstream lines(fileText(file, name));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the file.
        ++number;
        std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Only the first ';' separates: "S235;7.85e-6" gives the name "S235" and the density text
        // "7.85e-6". Lines are checked just up to the match, so a line without ';' fails only if
        // it comes before the wanted name, and densities of other materials are not parsed.
        size_t separator = text.find(';');
        std::string where = file + ":" + std::to_string(number);
        if (separator == std::string::npos) {
            fail(NX_ERR_MATERIAL_LIBRARY, where + ": no ';' between name and density");
        }
        if (trimmed(text.substr(0, separator)) == name) {
            return {name, densityOf(text.substr(separator + 1), where)};
        }
    }
    fail(NX_ERR_UNKNOWN_MATERIAL, "'" + name + "' is not in " + file);
}

libraryMaterialC readMatmlMaterial(const std::string& file, const std::string& name) {
    std::string text = fileText(file, name);
    size_t from = 0;
    while (auto material = element(text, "Material", from, text.size())) {
        size_t start = material->second;
        // The closing tag is certain to exist here because element has just found it; start and
        // end now bound every search inside this material.
        size_t end = text.find("</Material>", start);
        // These searches run on the whole text within bounds, not on the extracted content, so the
        // offsets they return can be used directly for lineOf and attributeOfTag.
        auto bulk = element(text, "BulkDetails", start, end);
        auto bulkName = bulk ? element(text, "Name", bulk->second, end) : std::nullopt;
        if (bulkName && trimmed(bulkName->first) == name) {
            // A material refers to its density by the id of a PropertyDetails that may stand
            // anywhere in the document. The id is looked up only once the name has matched, so a
            // library without that definition still reports an unknown name as unknown.
            std::string id = densityPropertyId(text, file);
            size_t at = bulk->second;
            while (auto data = element(text, "PropertyData", at, end)) {
                // The property attribute is the link: with a density id of "pr1", the PropertyData
                // with property="pr1" is the one whose Data is read, and the others are passed
                // over.
                if (attributeOfTag(text, data->second, "property") == id) {
                    auto value = element(data->first, "Data", 0, data->first.size());
                    std::string where = file + ":" + std::to_string(lineOf(text, data->second));
                    if (!value) {
                        fail(NX_ERR_MATERIAL_LIBRARY, where + ": the density has no Data");
                    }
                    return {name, densityOf(value->first, where)};
                }
                at = data->second + 1;
            }
            fail(NX_ERR_MATERIAL_LIBRARY, file + ":" + std::to_string(lineOf(text, start)) +
                                              ": material '" + name + "' has no density");
        }
        from = start + 1;
    }
    fail(NX_ERR_UNKNOWN_MATERIAL, "'" + name + "' is not in " + file);
}

tag_t loadMaterial(sessionC& session, tag_t part, const libraryMaterialC& material,
                   const std::string& library) {
    session.part(part);
    recordStoreC& store = recordsOf(session);
    // Part, name and library together identify a loaded material. The density is not compared, so
    // a repeated load returns the existing tag with the density it was first loaded with.
    for (const auto& [tag, loaded] : store.materials) {
        if (loaded.part == part && loaded.name == material.name && loaded.library == library) {
            return tag;
        }
    }
    tag_t tag = session.newTag({tagEntryC::kindE::SessionObject, NULL_TAG, 0});
    loadedMaterialC loaded;
    loaded.part = part;
    loaded.name = material.name;
    loaded.density = material.density;
    loaded.library = library;
    store.materials.emplace(tag, std::move(loaded));
    return tag;
}

loadedMaterialC& loadedMaterial(sessionC& session, tag_t tag) {
    recordStoreC& store = recordsOf(session);
    auto it = store.materials.find(tag);
    if (it == store.materials.end()) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is not a material");
    }
    // The owning part is looked up again on each access, since the stored record names it only by
    // tag.
    session.part(it->second.part);
    return it->second;
}

std::vector<tag_t> assignToAllBodies(sessionC& session, tag_t material) {
    loadedMaterialC& loaded = loadedMaterial(session, material);
    std::vector<tag_t> bodies;
    // NULL_TAG both starts the walk and marks its end. The bodies are collected before the first
    // one is changed, so no payload is replaced while the session's objects are being walked.
    for (tag_t body = NULL_TAG;;) {
        body = session.nextObject(loaded.part, body, [](const objectRecordC& record) {
            const auto* data = record.as<bodyDataC>();
            return record.type == UF_solid_type && record.subtype == UF_solid_body_subtype &&
                   data && data->isSolid();
        });
        if (body == NULL_TAG) {
            break;
        }
        bodies.push_back(body);
    }
    for (tag_t body : bodies) {
        changePayload<bodyDataC>(session, body, "a body",
                                 [&](bodyDataC& data) { data.density = loaded.density; });
    }
    // The list replaces that of an earlier assignment. It is a snapshot: bodies added to the part
    // later are neither in it nor given the density until the next call.
    loaded.bodies = bodies;
    return bodies;
}

} // namespace nxstandin
