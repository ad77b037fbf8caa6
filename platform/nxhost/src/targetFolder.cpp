// The target folder of nxhost convert, held and tidied (see targetFolder.h).
#include "targetFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPreviousSuffix = ".nxhost-previous";
// The random part of a temporary file's name, as NX and the product's exports make it.
constexpr size_t kRandomLength = 12;

bool isRandomPart(const std::string& text) {
    if (text.size() != kRandomLength) {
        return false;
    }
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) &&
            !std::islower(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "<file>.<random>.tmp" of a part save (".nxsave-<random>.tmp" for a long name).
bool isSaveTemporary(const std::string& name) {
    if (!endsWith(name, ".tmp") || name.size() < kRandomLength + 6) {
        return false;
    }
    const size_t start = name.size() - 4 - kRandomLength;
    return name[start - 1] == '.' && isRandomPart(name.substr(start, kRandomLength));
}

// "<stem>.export-<random><extension>" of an export (".export-<random><extension>" for a long
// name).
bool isExportTemporary(const std::string& name) {
    const std::string marker = ".export-";
    const size_t at = name.rfind(marker);
    if (at == std::string::npos) {
        return false;
    }
    const std::string rest = name.substr(at + marker.size());
    return rest.size() > kRandomLength && rest[kRandomLength] == '.' &&
           isRandomPart(rest.substr(0, kRandomLength));
}

std::string putBackPrevious(const fs::path& aside) {
    const std::string name = aside.filename().string();
    const fs::path part =
        aside.parent_path() / name.substr(0, name.size() - std::strlen(kPreviousSuffix));
    std::error_code error;
    if (fs::exists(fs::symlink_status(part, error))) {
        fs::remove(aside, error);
        return error ? "" : "removed " + aside.string() + ", the part beside it is whole";
    }
    fs::rename(aside, part, error);
    return error ? "cannot put " + aside.string() + " back: " + error.message()
                 : "put back " + part.string() + ", set aside by a run that did not end";
}

} // namespace

targetFolderLockC::targetFolderLockC(const std::string& folder) {
    m_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_error = std::strerror(errno);
        return;
    }
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    std::fprintf(stderr, "nxhost: another nxhost run converts into %s; waiting for it to end\n",
                 folder.c_str());
    std::fflush(stderr);
    while (::flock(m_descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            m_error = std::strerror(errno);
            return;
        }
    }
}

targetFolderLockC::~targetFolderLockC() {
    if (m_descriptor >= 0) {
        (void)::close(m_descriptor); // closing lets go of the lock
    }
}

std::string writeProblem(const std::string& folder) {
    std::string probe = (fs::path(folder) / ".nxhost-probe-XXXXXX").string();
    const int descriptor = ::mkstemp(probe.data());
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    (void)::close(descriptor);
    (void)::unlink(probe.c_str());
    return "";
}

std::vector<std::string> tidyAfterInterruptedRun(const std::string& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        found.push_back(it->path());
    }
    std::vector<std::string> done;
    for (const fs::path& path : found) {
        const std::string name = path.filename().string();
        std::error_code failure;
        if (endsWith(name, kPreviousSuffix) && name.size() > std::strlen(kPreviousSuffix)) {
            if (std::string line = putBackPrevious(path); !line.empty()) {
                done.push_back(line);
            }
        } else if (name.rfind(kRebuildFolderPrefix, 0) == 0 &&
                   fs::is_directory(fs::symlink_status(path, failure))) {
            fs::remove_all(path, failure);
            done.push_back("removed " + path.string() + ", the rebuild of a run that did not end");
        } else if ((isSaveTemporary(name) || isExportTemporary(name)) &&
                   fs::is_regular_file(fs::symlink_status(path, failure))) {
            fs::remove(path, failure);
            done.push_back("removed " + path.string() +
                           ", a temporary file of a run that did not end");
        }
    }
    return done;
}
