// Files of os/osFile.h. Exclusive appends use open(2) with O_APPEND and a non-blocking
// flock(2), which excludes every other open file description, also within this process.

#include "os/osFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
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
    (void)fcntl(file, F_SETFL, fcntl(file, F_GETFL) & ~O_NONBLOCK);
    bytes->clear();
    char buffer[8192];
    for (;;) {
        ssize_t got = read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            close(file);
            return false;
        }
        if (got == 0) {
            break;
        }
        // A file that grows past the bound while it is read is refused as well.
        if (static_cast<uint64_t>(got) > maxBytes - bytes->size()) {
            close(file);
            return false;
        }
        bytes->append(buffer, static_cast<size_t>(got));
    }
    close(file);
    return true;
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
