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
    fs::path result = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path() : result;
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

std::string leavesFolderMessage(const std::string& what, const std::string& modelText,
                                const std::string& folderRole, const fs::path& folder) {
    return what + " '" + modelText + "' leaves the " + folderRole + " folder '" + folder.string() +
           "'";
}
