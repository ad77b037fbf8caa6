// The part files below nxhost convert's target (see targetPartFiles.h).
#include "targetPartFiles.h"
#include "hostWords.h"
#include "targetFolder.h"

#include "os/osFile.h"

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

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

std::vector<std::string> writtenPartFiles(const std::vector<std::string>& written,
                                          const std::string& folder) {
    std::vector<std::string> files;
    for (const std::string& file : written) {
        const std::string normal = fs::path(file).lexically_normal().string();
        std::error_code error;
        if (isPartFile(normal) && isBelow(normal, folder) && fs::is_regular_file(normal, error)) {
            files.push_back(normal);
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::vector<std::string> keptPartFiles(const std::vector<std::string>& read,
                                       const std::string& folder,
                                       const std::vector<std::string>& written) {
    std::vector<std::string> kept;
    for (const std::string& file : read) {
        const std::string normal = fs::path(file).lexically_normal().string();
        std::error_code error;
        // A file that is not there is not kept, whatever named it.
        if (isPartFile(normal) && isBelow(normal, folder) &&
            std::find(written.begin(), written.end(), normal) == written.end() &&
            std::find(kept.begin(), kept.end(), normal) == kept.end() &&
            fs::is_regular_file(normal, error)) {
            kept.push_back(normal);
        }
    }
    return kept;
}

rebuildFolderC::rebuildFolderC(const std::string& target) : m_target(target) {
    // A new folder of a name nobody had, listed in the run's record before it is made.
    std::string made;
    if (!osMakeNewFolder(target, kRebuildFolderPrefix, &made)) {
        m_error = userText("cannot make a folder in %1 to build the parts again: %2",
                           {target, std::strerror(errno)});
        return;
    }
    m_path = made;
}

rebuildFolderC::~rebuildFolderC() {
    if (!m_path.empty()) {
        std::error_code ignored; // a folder that cannot be removed is removed by the next run
        fs::remove_all(m_path, ignored);
    }
}

std::string rebuildFolderC::inTarget(const std::string& file) const {
    if (!isBelow(file, m_path)) {
        return file;
    }
    return (fs::path(m_target) / fs::path(file).lexically_normal().lexically_relative(m_path))
        .string();
}

std::string rebuildFolderC::inFolder(const std::string& targetFile) const {
    return (fs::path(m_path) / fs::path(targetFile).lexically_normal().lexically_relative(m_target))
        .string();
}

std::string rebuildFolderC::placeFiles(const std::vector<std::string>& targetFiles) const {
    for (const std::string& file : targetFiles) {
        const fs::path place = inFolder(file);
        std::error_code error;
        fs::create_directories(place.parent_path(), error);
        fs::create_hard_link(file, place, error);
        if (error) {
            error.clear();
            fs::copy_file(file, place, error);
        }
        if (error) {
            return userText("cannot place %1 in %2 to build the parts again: %3",
                            {file, m_path, error.message()});
        }
    }
    return "";
}

bool rebuildFolderC::replaceTargetFiles(const std::vector<std::string>& files,
                                        const std::string& last, std::string* error) const {
    std::vector<std::string> ordered;
    for (const std::string& file : files) {
        if (file != last) {
            ordered.push_back(file);
        }
    }
    if (std::find(files.begin(), files.end(), last) != files.end()) {
        ordered.push_back(last);
    }
    for (const std::string& file : ordered) {
        const std::string place = inTarget(file);
        // One rename: the part file of that name is the old one until it is the new one.
        if (::rename(file.c_str(), place.c_str()) != 0) {
            *error = userText("cannot put the part built again in place of %1: %2",
                              {place, std::strerror(errno)});
            return false;
        }
    }
    return true;
}
