// The part files below nxhost convert's target (see partFileStamps.h).
#include "partFileStamps.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// What a part file is called while it is set aside for a rebuild: no ".prt" ending, so that no
// listing of part files counts it.
constexpr const char* kAsideSuffix = ".nxhost-previous";

bool isPartFile(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".prt";
}

bool isBelow(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

partStampsT partFilesBelow(const std::string& folder) {
    partStampsT stamps;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && isPartFile(it->path())) {
            stamps[it->path().lexically_normal().string()] = {it->last_write_time(error),
                                                              it->file_size(error)};
        }
    }
    return stamps;
}

std::vector<std::string> changedPartFiles(const partStampsT& before, const partStampsT& after) {
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != stamp) {
            changed.push_back(path);
        }
    }
    return changed;
}

std::vector<std::string> keptPartFiles(const std::vector<std::string>& read,
                                       const std::string& folder,
                                       const std::vector<std::string>& written) {
    std::vector<std::string> kept;
    for (const std::string& file : read) {
        const std::string normal = fs::path(file).lexically_normal().string();
        if (isPartFile(normal) && isBelow(normal, folder) &&
            std::find(written.begin(), written.end(), normal) == written.end() &&
            std::find(kept.begin(), kept.end(), normal) == kept.end()) {
            kept.push_back(normal);
        }
    }
    return kept;
}

setAsideFilesC::~setAsideFilesC() {
    restore();
}

bool setAsideFilesC::setAside(const std::vector<std::string>& files, std::string* error) {
    for (const std::string& file : files) {
        const std::string aside = file + kAsideSuffix;
        std::error_code failure;
        fs::rename(file, aside, failure);
        if (failure) {
            *error = "cannot move " + file + " aside to build it again: " + failure.message();
            restore();
            return false;
        }
        m_moved.emplace_back(file, aside);
    }
    return true;
}

void setAsideFilesC::restore() {
    for (const auto& [original, aside] : m_moved) {
        std::error_code
            ignored; // a file that cannot be put back stays beside, under its aside name
        fs::rename(aside, original, ignored);
    }
    m_moved.clear();
}

void setAsideFilesC::discard() {
    for (const auto& [original, aside] : m_moved) {
        std::error_code ignored;
        fs::remove(aside, ignored);
    }
    m_moved.clear();
}
