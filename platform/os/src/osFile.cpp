// Files of os/osFile.h. Exclusive appends use open(2) with O_APPEND and a non-blocking
// flock(2), which excludes every other open file description, also within this process. A
// program's own files are opened with O_NOFOLLOW | O_NONBLOCK and taken only when fstat(2)
// finds a regular file; new ones are made with O_CREAT | O_EXCL, new folders with mkdir(2),
// neither of which follows a link.

#include "os/osFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int32_t osOpenExclusiveAppend(const char* path) {
    int file = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        return -1;
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        close(file);
        return -1;
    }
    return file;
}

bool osWriteFile(int32_t file, const void* bytes, size_t size) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        ssize_t written = write(file, next, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        next += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void osCloseFile(int32_t file) {
    if (file >= 0) {
        close(file);
    }
}

namespace {

void describe(const struct stat& status, osFileInfoS* info) {
    info->m_ownerId = static_cast<uint32_t>(status.st_uid);
    info->m_writableByOthers = (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    info->m_exists = true;
    info->m_isRegular = S_ISREG(status.st_mode);
    info->m_isSticky = S_ISDIR(status.st_mode) && (status.st_mode & S_ISVTX) != 0;
    info->m_size = S_ISREG(status.st_mode) ? static_cast<uint64_t>(status.st_size) : 0;
}

// Reads the rest of an open regular file, which then blocks as a file does.
bool readOpenFile(int file, std::string* bytes, uint64_t maxBytes) {
    (void)fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    bytes->clear();
    char buffer[8192];
    for (;;) {
        ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        // A file that grows past the bound while it is read is refused as well.
        if (static_cast<uint64_t>(got) > maxBytes - bytes->size()) {
            return false;
        }
        bytes->append(buffer, static_cast<size_t>(got));
    }
}

} // namespace

bool osReadFile(const char* path, std::string* bytes, osFileInfoS* info, uint64_t maxBytes) {
    *info = osFileInfoS{};
    int file = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return false;
    }
    struct stat status {};
    if (fstat(file, &status) != 0) {
        close(file);
        return false;
    }
    describe(status, info);
    if (!info->m_isRegular || info->m_size > maxBytes) {
        close(file);
        return false;
    }
    const bool read = readOpenFile(file, bytes, maxBytes);
    close(file);
    return read;
}

bool osDescribePath(const char* path, osFileInfoS* info) {
    *info = osFileInfoS{};
    struct stat status {};
    if (stat(path, &status) != 0) {
        return false;
    }
    describe(status, info);
    return true;
}

bool osPathExists(const char* path) {
    return access(path, F_OK) == 0;
}

std::string osCanonicalPath(const char* path) {
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

uint32_t osCurrentUserId() {
    return static_cast<uint32_t>(geteuid());
}

namespace {

osEntryKindE kindOfMode(mode_t mode) {
    if (S_ISREG(mode)) {
        return osEntryKindE::Regular;
    }
    if (S_ISDIR(mode)) {
        return osEntryKindE::Folder;
    }
    if (S_ISLNK(mode)) {
        return osEntryKindE::Link;
    }
    if (S_ISFIFO(mode)) {
        return osEntryKindE::Fifo;
    }
    return S_ISSOCK(mode) ? osEntryKindE::Socket : osEntryKindE::Device;
}

// The kind of what stands at the path, errno kept as the failure that asked for it.
osEntryKindE kindAfterFailure(const char* path) {
    const int failure = errno;
    const osEntryKindE kind = osEntryKind(path);
    errno = failure;
    return kind;
}

std::atomic<osCreationWatcherT> s_creationWatcher{nullptr};

void tellWatcher(const std::string& path, bool withdrawn) {
    if (const osCreationWatcherT watcher = s_creationWatcher.load()) {
        watcher(path.c_str(), withdrawn);
    }
}

constexpr int kNewNameAttempts = 100;

std::string randomPart() {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string part;
    for (int i = 0; i < 12; ++i) {
        part.push_back(digits[generator() % (sizeof digits - 1)]);
    }
    return part;
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Tries new names until make (answering whether it made the entry, errno set when not) makes
// one or fails for another reason than a taken name; each name is told to the watcher first.
template <typename makeT>
bool makeNewEntry(const std::string& folder, const std::string& prefix, const std::string& suffix,
                  std::string* path, const makeT& make) {
    for (int attempt = 0; attempt < kNewNameAttempts; ++attempt) {
        const std::string candidate = joined(folder, prefix + randomPart() + suffix);
        tellWatcher(candidate, false);
        if (make(candidate)) {
            *path = candidate;
            return true;
        }
        const int failure = errno;
        tellWatcher(candidate, true);
        errno = failure;
        if (failure != EEXIST) {
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

} // namespace

osEntryKindE osEntryKind(const char* path) {
    struct stat status {};
    return lstat(path, &status) == 0 ? kindOfMode(status.st_mode) : osEntryKindE::None;
}

int32_t osOpenOwnFile(const char* path, osOwnOpenE mode, osEntryKindE* found) {
    const int flags = mode == osOwnOpenE::Read ? O_RDONLY : O_WRONLY | O_CREAT | O_APPEND;
    const int file = open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file < 0) {
        *found = kindAfterFailure(path);
        return -1;
    }
    struct stat status {};
    if (fstat(file, &status) != 0) {
        *found = osEntryKindE::None;
        close(file);
        return -1;
    }
    *found = kindOfMode(status.st_mode);
    // A second name of the file (a hard link) may stand anywhere: what is written to it is
    // written there too.
    const bool shared = mode == osOwnOpenE::Rewrite && status.st_nlink > 1;
    if (*found != osEntryKindE::Regular || shared) {
        *found = shared ? osEntryKindE::Link : *found;
        close(file);
        errno = EINVAL;
        return -1;
    }
    if (mode == osOwnOpenE::Rewrite && ftruncate(file, 0) != 0) {
        close(file);
        return -1;
    }
    (void)fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    return file;
}

bool osReadOwnFile(const char* path, std::string* bytes, osEntryKindE* found, uint64_t maxBytes) {
    const int32_t file = osOpenOwnFile(path, osOwnOpenE::Read, found);
    if (file < 0) {
        return false;
    }
    const bool read = readOpenFile(file, bytes, maxBytes);
    close(file);
    return read;
}

void osSetCreationWatcher(osCreationWatcherT watcher) {
    s_creationWatcher.store(watcher);
}

int32_t osCreateNewFile(const std::string& folder, const std::string& prefix,
                        const std::string& suffix, std::string* path) {
    int file = -1;
    const bool made = makeNewEntry(folder, prefix, suffix, path, [&](const std::string& name) {
        file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        return file >= 0;
    });
    return made ? file : -1;
}

bool osMakeNewFolder(const std::string& folder, const std::string& prefix, std::string* path) {
    return makeNewEntry(folder, prefix, "", path,
                        [](const std::string& name) { return mkdir(name.c_str(), 0700) == 0; });
}
