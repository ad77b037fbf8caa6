// The target file of the exports: extension and file-kind checks, the refusal of a link out of
// the folder, and the temporary file in the target's folder that replaces the target once it
// was written.
#include "vormlib/exportTargetC.h"

#include "runtime/com/mzComPathC.h"

#include "os/osFile.h"

#include <stdio.h>

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr size_t kNameMax = 255;

// The folder of a path, with its links resolved; the path's own last component stays as it is.
fs::path resolvedFolder(const fs::path& path) {
    std::error_code error;
    const fs::path folder =
        path.parent_path().empty() ? fs::current_path(error) : path.parent_path();
    const fs::path resolved = fs::weakly_canonical(folder, error);
    return error ? folder.lexically_normal() : resolved;
}

} // namespace

exportTargetC::exportTargetC(const mzComStringC& fileName)
    : m_fileName(fileName), m_target(fs::path(fileName.toUtf8()).lexically_normal()) {}

exportTargetC::exportTargetC(const fs::path& target)
    : m_fileName(mzComStringC::fromUtf8(target.string().c_str())),
      m_target(target.lexically_normal()) {}

exportTargetC::~exportTargetC() {
    if (m_stream != nullptr) {
        (void)std::fclose(m_stream);
    }
    std::error_code error;
    if (!m_temporary.empty() && !fs::is_directory(fs::symlink_status(m_temporary, error))) {
        (void)fs::remove(m_temporary, error);
    }
}

bool exportTargetC::hasExtension(const char* extension) const {
    return mzComPathC(m_fileName).extension().compare(mzComStringC(extension), 0) == 0;
}

bool exportTargetC::isLinkOutOfFolder() const {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(m_target, error))) {
        return false;
    }
    fs::path destination = fs::read_symlink(m_target, error);
    if (error) {
        return true;
    }
    if (destination.is_relative()) {
        destination = m_target.parent_path() / destination;
    }
    // The destination's folder, links resolved, must be the target's own folder.
    return resolvedFolder(destination) != resolvedFolder(m_target);
}

bool exportTargetC::isWritableTarget() const {
    if (isLinkOutOfFolder()) {
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::status(m_target, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    return !error && fs::is_regular_file(status);
}

fs::path exportTargetC::temporaryPath() {
    if (!m_temporary.empty()) {
        return m_temporary;
    }
    const std::string stem = m_target.stem().string();
    const std::string extension = m_target.extension().string();
    // The stem shows whose temporary file it is, unless the name leaves no room for it.
    const std::string prefix =
        stem.size() + extension.size() + 32 <= kNameMax ? stem + ".export-" : ".export-";
    // Made only where no file and no link has the name; the name is told to the process's
    // creation watcher before the file is made.
    std::string made;
    const int32_t file = osCreateNewFile(m_target.parent_path().string(), prefix, extension, &made);
    if (file >= 0) {
        m_stream = ::fdopen(file, "wb");
        if (m_stream == nullptr) {
            osCloseFile(file);
        }
        m_temporary = made;
    }
    return m_temporary;
}

mzComStringC exportTargetC::temporaryName() {
    const fs::path path = temporaryPath();
    if (m_stream != nullptr) {
        (void)std::fclose(m_stream); // written by name by NX's exporter
        m_stream = nullptr;
    }
    return mzComStringC::fromUtf8(path.string().c_str());
}

std::FILE* exportTargetC::temporaryStream() {
    (void)temporaryPath();
    return m_stream;
}

bool exportTargetC::replaceTarget() {
    std::error_code error;
    if (m_stream != nullptr) {
        const bool flushed = std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0;
        const bool closed = std::fclose(m_stream) == 0;
        m_stream = nullptr;
        if (!flushed || !closed) {
            return false;
        }
    }
    if (m_temporary.empty() || !fs::is_regular_file(fs::symlink_status(m_temporary, error)) ||
        fs::file_size(m_temporary, error) == 0 || error) {
        return false;
    }
    fs::rename(m_temporary, m_target, error);
    if (error) {
        return false;
    }
    m_temporary.clear();
    return fs::is_regular_file(fs::symlink_status(m_target, error));
}
