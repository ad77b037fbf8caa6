// The target file of the JT and Parasolid exports: extension and file-kind checks, and the
// temporary file in the target's folder that replaces the target once it was written.
#include "vormlib/internal/exportTargetC.h"

#include "runtime/com/mzComPathC.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

exportTargetC::exportTargetC(const mzComStringC& fileName)
    : m_fileName(fileName), m_target(fs::path(fileName.toUtf8()).lexically_normal()) {}

exportTargetC::~exportTargetC() {
    std::error_code error;
    if (!m_temporary.empty() && fs::is_regular_file(m_temporary, error)) {
        (void)fs::remove(m_temporary, error);
    }
}

bool exportTargetC::hasExtension(const char* extension) const {
    return mzComPathC(m_fileName).extension().compare(mzComStringC(extension), 0) == 0;
}

bool exportTargetC::isWritableTarget() const {
    std::error_code error;
    const fs::file_status status = fs::status(m_target, error);
    if (status.type() == fs::file_type::not_found) {
        return true;
    }
    return !error && fs::is_regular_file(status);
}

mzComStringC exportTargetC::temporaryName() {
    if (m_temporary.empty()) {
        const std::string stem = m_target.stem().string();
        const std::string extension = m_target.extension().string();
        std::error_code error;
        for (int attempt = 0;; ++attempt) {
            fs::path candidate =
                m_target.parent_path() / (stem + ".export-" + std::to_string(attempt) + extension);
            if (!fs::exists(fs::symlink_status(candidate, error))) {
                m_temporary = candidate;
                break;
            }
        }
    }
    return mzComStringC::fromUtf8(m_temporary.string().c_str());
}

bool exportTargetC::replaceTarget() {
    std::error_code error;
    if (m_temporary.empty() || !fs::is_regular_file(m_temporary, error)) {
        return false;
    }
    fs::rename(m_temporary, m_target, error);
    return !error && fs::is_regular_file(m_target, error);
}
