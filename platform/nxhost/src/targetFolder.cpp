// The target folder of nxhost convert, held and tidied (see targetFolder.h).
#include "targetFolder.h"
#include "hostWords.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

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

// Whether the name is that of a part file: "<something>.prt", any case.
bool isPartFileName(const std::string& name) {
    if (name.size() <= 4) {
        return false;
    }
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".prt";
}

// "<name>.prt.<random>.tmp" of a part save, or ".nxsave-<random>.tmp" of one whose name is too
// long to be shown in it.
bool isSaveTemporary(const std::string& name) {
    if (!endsWith(name, ".tmp") || name.size() < kRandomLength + 6) {
        return false;
    }
    const size_t start = name.size() - 4 - kRandomLength;
    if (name[start - 1] != '.' || !isRandomPart(name.substr(start, kRandomLength))) {
        return false;
    }
    const std::string saved = name.substr(0, start - 1);
    return isPartFileName(saved) || saved == ".nxsave-";
}

// "<stem>.export-<random><extension>" of an export of the part file <stem>.prt in the folder,
// or ".export-<random><extension>" of one whose name is too long to be shown in it.
bool isExportTemporary(const fs::path& folder, const std::string& name) {
    const std::string marker = ".export-";
    const size_t at = name.rfind(marker);
    if (at == std::string::npos) {
        return false;
    }
    const std::string rest = name.substr(at + marker.size());
    if (rest.size() <= kRandomLength || rest[kRandomLength] != '.' ||
        !isRandomPart(rest.substr(0, kRandomLength))) {
        return false;
    }
    std::error_code error;
    return at == 0 || fs::is_regular_file(folder / (name.substr(0, at) + ".prt"), error);
}

std::string putBackPrevious(const fs::path& aside) {
    const std::string name = aside.filename().string();
    const fs::path part =
        aside.parent_path() / name.substr(0, name.size() - std::strlen(kPreviousSuffix));
    std::error_code error;
    if (fs::exists(fs::symlink_status(part, error))) {
        fs::remove(aside, error);
        return error ? "" : userText("removed %1, the part beside it is whole", {aside.string()});
    }
    fs::rename(aside, part, error);
    return error ? userText("cannot put %1 back: %2", {aside.string(), error.message()})
                 : userText("put back %1, set aside by a run that did not end", {part.string()});
}

// What is tidied of one entry of the folder of a run that did not end; "" for what stays.
std::string tidied(const fs::path& folder, const fs::path& path) {
    const std::string name = path.filename().string();
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(path, failure);
    if (endsWith(name, kPreviousSuffix) &&
        isPartFileName(name.substr(0, name.size() - std::strlen(kPreviousSuffix))) &&
        fs::is_regular_file(status)) {
        return putBackPrevious(path);
    }
    if (name.rfind(kRebuildFolderPrefix, 0) == 0 && fs::is_directory(status)) {
        fs::remove_all(path, failure);
        return userText("removed %1, the rebuild of a run that did not end", {path.string()});
    }
    if ((isSaveTemporary(name) || isExportTemporary(folder, name)) && fs::is_regular_file(status)) {
        fs::remove(path, failure);
        return userText("removed %1, a temporary file of a run that did not end", {path.string()});
    }
    return "";
}

double waitedSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string secondsText(double seconds) {
    char text[32];
    (void)std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

// How often a run waiting for the lock says that it still waits.
constexpr std::chrono::seconds kWaitingReport{30};
// How often it tries the lock meanwhile.
constexpr std::chrono::milliseconds kLockPoll{50};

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
    std::fprintf(stderr, "nxhost: %s\n",
                 userText("another nxhost run converts into %1 and holds the lock on the folder; "
                          "waiting for it to end",
                          {folder})
                     .c_str());
    std::fflush(stderr);
    const auto start = std::chrono::steady_clock::now();
    auto nextReport = start + kWaitingReport;
    while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_error = std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= nextReport) {
            std::fprintf(stderr, "nxhost: %s\n",
                         userText("still waiting for the lock on %1 (%2 s)",
                                  {folder, secondsText(waitedSince(start))})
                             .c_str());
            std::fflush(stderr);
            nextReport += kWaitingReport;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
    std::fprintf(
        stderr, "nxhost: %s\n",
        userText("got the lock on %1 after waiting %2 s", {folder, secondsText(waitedSince(start))})
            .c_str());
    std::fflush(stderr);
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
    std::vector<std::string> done;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(fs::path(folder) / kRunRecordName, error))) {
        return done; // no run of ours stopped here: nothing in the folder is ours to tidy
    }
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        found.push_back(it->path());
    }
    // The parts set aside first: an export's temporary file is then beside its part again.
    (void)std::stable_partition(found.begin(), found.end(), [](const fs::path& path) {
        return endsWith(path.filename().string(), kPreviousSuffix);
    });
    for (const fs::path& path : found) {
        if (std::string line = tidied(folder, path); !line.empty()) {
            done.push_back(line);
        }
    }
    return done;
}

runRecordC::runRecordC(const std::string& folder)
    : m_path((fs::path(folder) / kRunRecordName).string()) {
    std::ofstream out(m_path, std::ios::trunc);
    const std::time_t now = std::time(nullptr);
    char started[32] = {};
    (void)std::strftime(started, sizeof started, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    out << "nxhost convert, process " << ::getpid() << ", started " << started << '\n';
    if (!out.flush()) {
        m_error = userText("cannot write the run's record %1: %2", {m_path, std::strerror(errno)});
        m_path.clear();
    }
}

runRecordC::~runRecordC() {
    if (!m_path.empty()) {
        (void)::unlink(m_path.c_str());
    }
}
