// The grammar of encoded names.
#include "records/pdmNames.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <vector>

namespace nxstandin {

namespace {

constexpr const char kPrefix[] = "@DB/";

std::vector<std::string> splitSlashes(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find('/', start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool validPart(const std::string& part) {
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos;
}

} // namespace

std::optional<encodedNameC> decodeEncodedName(const std::string& text) {
    if (text.rfind(kPrefix, 0) != 0) {
        return std::nullopt;
    }
    std::vector<std::string> parts = splitSlashes(text.substr(sizeof kPrefix - 1));
    if (parts.size() != 2 && parts.size() != 4) {
        return std::nullopt;
    }
    for (const std::string& part : parts) {
        if (!validPart(part)) {
            return std::nullopt;
        }
    }
    encodedNameC name{parts[0], parts[1], "", ""};
    if (parts.size() == 4) {
        name.type = parts[2];
        name.name = parts[3];
    }
    return name;
}

std::string encodeName(const encodedNameC& name) {
    bool master = name.type.empty() && name.name.empty();
    if (!validPart(name.number) || !validPart(name.revision) ||
        (!master && (!validPart(name.type) || !validPart(name.name)))) {
        fail(NX_ERR_INVALID_ENCODED_NAME,
             "number '" + name.number + "', revision '" + name.revision + "'");
    }
    std::string text = kPrefix + name.number + "/" + name.revision;
    if (!master) {
        text += "/" + name.type + "/" + name.name;
    }
    return text;
}

std::optional<encodedNameC> decodeCliName(const std::string& text) {
    std::vector<std::string> parts = splitSlashes(text);
    if (parts.size() != 2 || !validPart(parts[0]) || !validPart(parts[1]) || parts[0] == "@DB") {
        return std::nullopt;
    }
    return encodedNameC{parts[0], parts[1], "", ""};
}

} // namespace nxstandin
