// Model texts joined to the conversion's folders only when they stay inside them.
#include "vormlib/ugpaths.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool startsWithDriveLetter(const std::string& text) {
    return text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) != 0 &&
           text[1] == ':';
}

bool hasParentComponent(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('/', start), text.size());
        if (text.compare(start, end - start, "..") == 0 && end - start == 2) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A relative name as the rules above allow it.
bool isAllowedRelativeName(const std::string& text, modelPathDepthE depth) {
    if (text.empty() || text.front() == '/' || startsWithDriveLetter(text) ||
        hasParentComponent(text)) {
        return false;
    }
    return depth == modelPathDepthE::belowFolder || text.find('/') == std::string::npos;
}

// Whether inner lies strictly below outer, both absolute and with their links resolved.
bool liesBelow(const fs::path& inner, const fs::path& outer) {
    const fs::path relative = inner.lexically_relative(outer);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

fs::path resolved(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    fs::path result = fs::weakly_canonical(absolute, error);
    if (!error) {
        return result;
    }
    // A last component the file system cannot hold (too long a name) names no file and so no
    // link: its folder is resolved and the name kept as it stands.
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    return error ? fs::path() : folder / absolute.filename();
}

} // namespace

std::optional<fs::path> joinInsideFolder(const fs::path& folder, const std::string& modelText,
                                         modelPathDepthE depth) {
    std::string text = modelText;
    std::replace(text.begin(), text.end(), '\\', '/');
    if (!isAllowedRelativeName(text, depth)) {
        return std::nullopt;
    }
    fs::path joined = folder / fs::path(text);
    const fs::path base = resolved(folder);
    const fs::path target = resolved(joined);
    if (base.empty() || target.empty() || !liesBelow(target, base)) {
        return std::nullopt;
    }
    return joined;
}

bool climbsOutOfFolder(const std::string& modelText) {
    std::string text = modelText;
    std::replace(text.begin(), text.end(), '\\', '/');
    return hasParentComponent(text);
}

std::string quotedModelText(const std::string& modelText) {
    size_t characters = 0;
    for (size_t i = 0; i < modelText.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(modelText[i]) & 0xc0) != 0x80 &&
            ++characters > static_cast<size_t>(kQuotedTextLength)) {
            return modelText.substr(0, i) + "...";
        }
    }
    return modelText;
}

std::string leavesFolderMessage(const std::string& what, const std::string& modelText,
                                const std::string& folderRole, const fs::path& folder) {
    return what + " '" + quotedModelText(modelText) + "' leaves the " + folderRole + " folder '" +
           folder.string() + "'";
}
