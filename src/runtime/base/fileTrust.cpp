// The owner and mode test of files and folders that decide what code the process runs.

#include "runtime/base/fileTrust.h"

#include "runtime/base/internal/textConversion.h"

std::u16string untrustedReason(const osFileInfoS& info) {
    if (info.m_writableByOthers && !info.m_isSticky) {
        return u"may be written by others than its owner";
    }
    if (info.m_ownerId != 0 && info.m_ownerId != osCurrentUserId()) {
        return u"belongs to another user";
    }
    return {};
}

namespace {

// The first of the file and the folders above it that fails the test, with its reason.
std::u16string firstUntrusted(std::string path) {
    for (;;) {
        osFileInfoS info{};
        if (osDescribePath(path.c_str(), &info)) {
            std::u16string reason = untrustedReason(info);
            if (!reason.empty()) {
                return baseText::fromPlatform(path) + u" " + reason;
            }
        }
        size_t separator = path.rfind('/');
        if (separator == std::string::npos || path.size() == 1) {
            return {};
        }
        path.resize(separator == 0 ? 1 : separator);
    }
}

} // namespace

std::u16string untrustedPathReason(std::u16string_view path) {
    const std::string given = baseText::toPlatform(path);
    const std::string resolved = osCanonicalPath(given.c_str());
    if (resolved.empty()) {
        return {};
    }
    std::u16string reason = firstUntrusted(given);
    return reason.empty() ? firstUntrusted(resolved) : reason;
}
