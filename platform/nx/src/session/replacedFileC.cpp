// The temporary file of a write and its rename over the target (see replacedFileC.h).
#include "session/replacedFileC.h"

#include "session/nxErrorC.h"

#include "os/osFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace nxstandin {

namespace {

namespace fs = std::filesystem;

constexpr size_t kNameMax = 255;

std::string explained(const std::string& target, int error) {
    return target + ": " + std::strerror(error);
}

} // namespace

replacedFileC::replacedFileC(std::string target, int errorCode)
    : m_target(std::move(target)), m_errorCode(errorCode) {
    const fs::path path(m_target);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The temporary name starts with the file's name, so a file left by a killed run shows whose
    // it was; a name near the file system's limit leaves no room for that.
    const std::string leaf = path.filename().string();
    const std::string prefix = leaf.size() + 32 <= kNameMax ? leaf + "." : ".nxsave-";
    m_descriptor = osCreateNewFile(folder.string(), prefix, ".tmp", &m_temporary);
    if (m_descriptor < 0) {
        fail(m_errorCode, errno == EEXIST ? m_target + ": no temporary file could be made beside it"
                                          : explained(m_target, errno));
    }
}

replacedFileC::~replacedFileC() {
    if (m_stream != nullptr) {
        (void)std::fclose(m_stream);
    } else if (m_descriptor >= 0) {
        (void)::close(m_descriptor);
    }
    if (!m_committed && !m_temporary.empty()) {
        (void)::unlink(m_temporary.c_str());
    }
}

std::FILE* replacedFileC::stream() {
    if (m_stream == nullptr) {
        m_stream = ::fdopen(m_descriptor, "wb");
        if (m_stream == nullptr) {
            fail(m_errorCode, explained(m_target, errno));
        }
    }
    return m_stream;
}

void replacedFileC::commit() {
    int closed = 0;
    if (m_stream != nullptr) {
        const bool flushed = std::fflush(m_stream) == 0 && std::ferror(m_stream) == 0;
        closed = std::fclose(m_stream) == 0 && flushed ? 0 : -1;
        m_stream = nullptr;
    } else {
        closed = ::close(m_descriptor);
    }
    m_descriptor = -1;
    if (closed != 0) {
        fail(m_errorCode, m_target + " cannot be written");
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        fail(m_errorCode, explained(m_target, errno));
    }
    m_committed = true;
}

void replaceFileContent(const std::string& target, const std::string& bytes, int errorCode) {
    replacedFileC file(target, errorCode);
    std::FILE* out = file.stream();
    if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) {
        fail(errorCode, target + " cannot be written");
    }
    file.commit();
}

void replaceFileByName(const std::string& target, int errorCode,
                       const std::function<bool(const std::string& temporaryPath)>& writer) {
    replacedFileC file(target, errorCode);
    if (!writer(file.temporaryPath())) {
        fail(errorCode, "'" + target + "' cannot be written");
    }
    file.commit();
}

} // namespace nxstandin
