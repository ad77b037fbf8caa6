// Regular files only, of bounded size (see regularFiles.h).
#include "session/regularFiles.h"

#include "session/nxErrorC.h"
#include "uf_defs.h"

#include "os/osFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

// What stands at a path that is no regular file, as a user reads it.
std::string kindOf(const std::string& path) {
    std::error_code error;
    switch (fs::status(path, error).type()) {
    case fs::file_type::directory:
        return "a folder";
    case fs::file_type::fifo:
        return "a pipe (FIFO)";
    case fs::file_type::character:
    case fs::file_type::block:
        return "a device";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "no regular file";
    }
}

[[noreturn]] void refuse(const std::string& path, const osFileInfoS& info, int code,
                         uint64_t maxBytes) {
    if (!info.m_exists) {
        fail(NX_ERR_FILE_NOT_FOUND, path);
    }
    if (!info.m_isRegular) {
        fail(code, "'" + path + "' is " + kindOf(path) + ", not a part or exchange file");
    }
    if (info.m_size > maxBytes) {
        fail(code, "'" + path + "' holds " + std::to_string(info.m_size) +
                       " bytes, more than the " + std::to_string(maxBytes) + " NX reads");
    }
    fail(code, "'" + path + "' cannot be read");
}

} // namespace

std::string readRegularFile(const std::string& path, int code, uint64_t maxBytes) {
    std::string bytes;
    osFileInfoS info{};
    if (!osReadFile(path.c_str(), &bytes, &info, maxBytes)) {
        if (!info.m_exists) {
            (void)osDescribePath(path.c_str(), &info); // an existing file that cannot be opened
        }
        refuse(path, info, code, maxBytes);
    }
    return bytes;
}

void checkRegularFile(const std::string& path, int code, uint64_t maxBytes) {
    osFileInfoS info{};
    if (!osDescribePath(path.c_str(), &info) || !info.m_isRegular || info.m_size > maxBytes ||
        ::access(path.c_str(), R_OK) != 0) {
        refuse(path, info, code, maxBytes);
    }
}

std::string headOfRegularFile(const std::string& path, size_t count) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) {
        return {};
    }
    struct stat status {};
    std::string head;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        head.resize(count);
        size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(file, head.data() + got, count - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<size_t>(n);
        }
        head.resize(got);
    }
    ::close(file);
    return head;
}

} // namespace nxstandin
