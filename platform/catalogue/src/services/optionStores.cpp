// The option stores of the applications, loaded from the catalogue's folder on first use, and
// what install was given.

#include "internal/services.h"

#include "kivocat/Journal.h"

#include <map>

namespace kivocat::internal {

namespace {

// Keeps parsed option files in one process-wide map, keyed by the folded application name.
// optionStore answers from that map and reads an INI file only when the key is absent, while
// loadOptionStore replaces an entry from a given path and clearOptionStores makes the next lookup
// read again. These three take lock() before touching the map, since stores() takes no lock
// itself.
std::map<std::u16string, iniFileC>& stores() {
    static std::map<std::u16string, iniFileC>* const instance =
        new std::map<std::u16string, iniFileC>;
    return *instance;
}

void noteWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings) {
        journal().note(u"catalogue", fromUtf8(warning));
    }
}

} // namespace

installationS& installation() {
    static installationS* const instance = new installationS;
    return *instance;
}

iniFileC* optionStore(std::u16string_view application, std::string* error) {
    std::lock_guard guard(lock());
    const std::u16string key = foldName(application);
    if (const auto it = stores().find(key); it != stores().end()) {
        return &it->second;
    }
    const std::filesystem::path path = installation().m_folder / (toUtf8(application) + ".ini");
    iniFileC file;
    std::error_code missing;
    // An absent file is no error: an empty store is kept under the key, and a file created later
    // goes unread until the map is cleared or loadOptionStore runs.
    if (std::filesystem::exists(path, missing)) {
        std::vector<std::string> warnings;
        if (!iniFileC::load(path, &file, error, &warnings)) {
            return nullptr;
        }
        noteWarnings(warnings);
    }
    // The pointer refers to a map node, so it survives later insertions but not clearOptionStores.
    return &stores().emplace(key, std::move(file)).first->second;
}

std::string loadOptionStore(std::u16string_view application, const std::filesystem::path& path) {
    std::lock_guard guard(lock());
    iniFileC file;
    std::string error;
    std::vector<std::string> warnings;
    if (!iniFileC::load(path, &file, &error, &warnings)) {
        return error;
    }
    noteWarnings(warnings);
    stores()[foldName(application)] = std::move(file);
    return {};
}

void clearOptionStores() {
    std::lock_guard guard(lock());
    stores().clear();
}

} // namespace kivocat::internal
