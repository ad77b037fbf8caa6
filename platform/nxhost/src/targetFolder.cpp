// The target folder of nxhost convert, held and tidied (see targetFolder.h).
#include "targetFolder.h"
#include "hostWords.h"

#include "os/osFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The largest record a run reads back: far more lines than a run makes files.
constexpr uint64_t kMaxRecordBytes = uint64_t{16} << 20;
// The lines of the record: the start, then one per entry before it is made, and one per entry
// whose name was taken by something else so that nothing was made there.
constexpr const char* kMakingLine = "making: ";
constexpr const char* kNotMadeLine = "not made: ";

// A name as the record holds it, on one line: a line end and the backslash are escaped.
std::string escapedName(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string unescapedName(const std::string& text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            name += text[i] == 'n' ? '\n' : text[i];
        } else {
            name += text[i];
        }
    }
    return name;
}

std::string withoutStart(const std::string& line, const char* start) {
    const size_t length = std::strlen(start);
    return line.compare(0, length, start) == 0 ? line.substr(length) : std::string();
}

// The names (relative to the folder) a record lists as made by its run, in the order made;
// a name the run withdrew because it was taken is not among them, nor one that leaves the
// folder.
std::vector<std::string> namesMadeByRun(const std::string& record) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < record.size()) {
        const size_t end = std::min(record.find('\n', start), record.size());
        const std::string line = record.substr(start, end - start);
        start = end + 1;
        if (const std::string made = withoutStart(line, kMakingLine); !made.empty()) {
            const fs::path name = fs::path(unescapedName(made)).lexically_normal();
            if (name.is_relative() && !name.empty() && *name.begin() != ".." &&
                name.filename() != "") {
                names.push_back(name.string());
            }
        } else if (const std::string taken = withoutStart(line, kNotMadeLine); !taken.empty()) {
            const std::string name = fs::path(unescapedName(taken)).lexically_normal().string();
            names.erase(std::remove(names.begin(), names.end(), name), names.end());
        }
    }
    return names;
}

// The folder of the name below the target, each step opened without following a link; -1 when
// one is no folder of its own (a link, a file) or cannot be opened.
int openFolderOf(int target, const fs::path& name) {
    int folder = ::dup(target);
    for (const fs::path& step : name.parent_path()) {
        const int next = folder < 0 ? -1
                                    : ::openat(folder, step.c_str(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            (void)::close(folder);
        }
        folder = next;
    }
    return folder;
}

// One entry a killed run listed as its own, removed when it is still what that run made: a
// regular file of this user, or a rebuild folder of this user; "" when nothing was done.
std::string tidiedEntry(int target, const fs::path& folder, const std::string& name) {
    const fs::path relative(name);
    const int parent = openFolderOf(target, relative);
    if (parent < 0) {
        return "";
    }
    const std::string leaf = relative.filename().string();
    const std::string path = (folder / relative).string();
    struct stat status {};
    std::string line;
    const bool ours = ::fstatat(parent, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                      status.st_uid == ::geteuid();
    if (ours && S_ISREG(status.st_mode)) {
        line = ::unlinkat(parent, leaf.c_str(), 0) == 0
                   ? userText("removed %1, a temporary file of a run that did not end", {path})
                   : userText("cannot remove %1, left by a run that did not end: %2",
                              {path, std::strerror(errno)});
    } else if (ours && S_ISDIR(status.st_mode) && relative.parent_path().empty() &&
               leaf.rfind(kRebuildFolderPrefix, 0) == 0) {
        std::error_code error; // a link met inside is removed, never followed
        fs::remove_all(path, error);
        line = error ? userText("cannot remove %1, left by a run that did not end: %2",
                                {path, error.message()})
                     : userText("removed %1, the rebuild of a run that did not end", {path});
    }
    (void)::close(parent);
    return line;
}

// The open record of this process's run, to which every entry the process is about to make
// below the target is appended (os/osFile.h's creation watcher).
struct runRecordStateS {
    std::mutex mutex;
    int32_t file = -1;
    fs::path folder;
    int32_t entries = 0;
    int32_t killAtEntry = 0;
};

// For the tests of a killed run: NXHOST_TEST_KILL_AT=creating-N makes nxhost kill itself
// (SIGKILL) once the N-th entry it is about to make below the target is in the record, before
// that entry is made; 0 when the variable asks for nothing of the kind.
int32_t killAtEntry() {
    const char* wanted = std::getenv("NXHOST_TEST_KILL_AT");
    const char* start = "creating-";
    if (wanted == nullptr || std::strncmp(wanted, start, std::strlen(start)) != 0) {
        return 0;
    }
    return static_cast<int32_t>(std::strtol(wanted + std::strlen(start), nullptr, 10));
}

runRecordStateS& recordState() {
    static runRecordStateS state;
    return state;
}

void recordCreation(const char* path, bool withdrawn) {
    runRecordStateS& state = recordState();
    std::error_code error;
    const fs::path entry = fs::absolute(path, error).lexically_normal();
    const std::lock_guard<std::mutex> hold(state.mutex);
    const fs::path relative = entry.lexically_relative(state.folder);
    if (state.file < 0 || error || relative.empty() || *relative.begin() == "..") {
        return; // not below the target: not the target's to tidy
    }
    const std::string line =
        (withdrawn ? kNotMadeLine : kMakingLine) + escapedName(relative.string()) + "\n";
    (void)osWriteFile(state.file, line.data(), line.size());
    if (!withdrawn && ++state.entries == state.killAtEntry) {
        std::fflush(stdout);
        (void)std::raise(SIGKILL);
    }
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
    std::string probe;
    const int32_t descriptor = osCreateNewFile(folder, ".nxhost-probe-", "", &probe);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    osCloseFile(descriptor);
    (void)::unlink(probe.c_str());
    return "";
}

std::vector<std::string> tidyAfterInterruptedRun(const std::string& folder) {
    std::vector<std::string> done;
    std::string record;
    osEntryKindE found = osEntryKindE::None;
    const fs::path recordPath = fs::path(folder) / kRunRecordName;
    if (!osReadOwnFile(recordPath.c_str(), &record, &found, kMaxRecordBytes)) {
        return done; // no record of a run of ours that stopped here: nothing here is ours
    }
    const int target = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (target < 0) {
        return done;
    }
    const std::vector<std::string> names = namesMadeByRun(record);
    const std::set<std::string> listed(names.begin(), names.end());
    // The last made first; what a folder of the run holds goes with the folder.
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const fs::path relative(*name);
        if (!relative.parent_path().empty() && listed.count(relative.begin()->string()) != 0) {
            continue;
        }
        if (std::string line = tidiedEntry(target, folder, *name); !line.empty()) {
            done.push_back(line);
        }
    }
    (void)::close(target);
    return done;
}

runRecordC::runRecordC(const std::string& folder)
    : m_path((fs::path(folder) / kRunRecordName).string()) {
    osEntryKindE found = osEntryKindE::None;
    m_file = osOpenOwnFile(m_path.c_str(), osOwnOpenE::Rewrite, &found);
    const std::time_t now = std::time(nullptr);
    char started[32] = {};
    (void)std::strftime(started, sizeof started, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
    const std::string line =
        "nxhost convert, process " + std::to_string(::getpid()) + ", started " + started + "\n";
    if (m_file < 0 || !osWriteFile(m_file, line.data(), line.size())) {
        m_error =
            m_file < 0 && found != osEntryKindE::Regular && found != osEntryKindE::None
                ? userText("cannot write the run's record %1: %2 stands there, no file of "
                           "nxhost's (remove it to convert into the folder)",
                           {m_path, entryKindText(found)})
                : userText("cannot write the run's record %1: %2", {m_path, std::strerror(errno)});
        osCloseFile(m_file);
        m_file = -1;
        m_path.clear();
        return;
    }
    runRecordStateS& state = recordState();
    const std::lock_guard<std::mutex> hold(state.mutex);
    std::error_code error;
    state.folder = fs::absolute(folder, error).lexically_normal();
    state.file = m_file;
    state.entries = 0;
    state.killAtEntry = killAtEntry();
    osSetCreationWatcher(recordCreation);
}

runRecordC::~runRecordC() {
    if (m_path.empty()) {
        return;
    }
    osSetCreationWatcher(nullptr);
    {
        runRecordStateS& state = recordState();
        const std::lock_guard<std::mutex> hold(state.mutex);
        state.file = -1;
    }
    osCloseFile(m_file);
    (void)::unlink(m_path.c_str());
}
