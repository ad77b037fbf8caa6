// mzComPathC: each operation is one call (or a few) of the path service; the forms for a
// service without "mzIPathService2" work from the path's text.

#include "runtime/com/mzComPathC.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/pathFallbackImplC.h"

#include "os/osEnvironment.h"
#include "os/osModule.h"
#include "os/osPath.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

coreServiceT<mzIPathService> g_pathService(u"KivoCore", "getPathService");

mzIPathService& pathService() {
    return *getPathService();
}

// The extended interface of the service, or null; asked anew on every call. The service
// itself lives for the process, so the raw pointer stays valid after the query's reference
// is dropped.
mzIPathService2* extended() {
    mzComPtrT<mzIPathService2> extension;
    if (pathService().QueryInterface(mzIIDSOf<mzIPathService2>(), extension) != 0) {
        return nullptr;
    }
    return extension.get();
}

bool pathAnswered(uint32_t (mzIPathService::*question)(mzPathHandle, uint8_t*), mzPathHandle path) {
    uint8_t answer = 0;
    (void)(pathService().*question)(path, &answer);
    return answer != 0;
}

mzComStringC textAnswer(uint32_t (mzIPathService::*operation)(mzPathHandle, mzStringHandle*),
                        mzPathHandle path) {
    mzStringHandle text = 0;
    (void)(pathService().*operation)(path, &text);
    return mzComStringC::adoptHandle(text);
}

mzPathHandle newPath(const mzComStringC& text) {
    mzPathHandle made = 0;
    (void)pathService().createPath(text.handle(), &made);
    return made;
}

// A copy of a path's handle through its text (the form without the extended interface).
mzPathHandle copiedThroughText(mzPathHandle path) {
    if (path == 0) {
        return 0;
    }
    return newPath(textAnswer(&mzIPathService::toString, path));
}

// The local path service of the process, kept in the service cell and never released.
mzIPathService* processPathFallback() {
    mzIPathService* service = pathFallback();
    osKeepForProcessLife(service);
    return service;
}

} // namespace

mzIPathService* getPathService() {
    return g_pathService.get(&processPathFallback);
}

mzComPathC::mzComPathC() : m_handle(newPath(mzComStringC())) {}

mzComPathC::mzComPathC(const mzComStringC& text) : m_handle(newPath(text)) {}

mzComPathC::mzComPathC(const mzComPathC& other) {
    if (mzIPathService2* two = extended()) {
        if (other.m_handle != 0) {
            (void)two->copyPath(other.m_handle, &m_handle);
        }
        return;
    }
    m_handle = copiedThroughText(other.m_handle);
}

mzComPathC::mzComPathC(mzComPathC&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = 0;
}

mzComPathC& mzComPathC::operator=(const mzComPathC& other) {
    if (this == &other) {
        return *this;
    }
    mzIPathService2* two = extended();
    if (two == nullptr) {
        // Without the extended interface the old handle cannot be released.
        m_handle = copiedThroughText(other.m_handle);
        return *this;
    }
    if (other.m_handle == 0) {
        (void)two->releasePath(m_handle);
        m_handle = 0;
    } else if (m_handle == 0) {
        (void)two->copyPath(other.m_handle, &m_handle);
    } else {
        (void)two->assignPath(m_handle, other.m_handle);
    }
    return *this;
}

mzComPathC& mzComPathC::operator=(mzComPathC&& other) noexcept {
    if (this != &other) {
        std::swap(m_handle, other.m_handle);
    }
    return *this;
}

mzComPathC::~mzComPathC() {
    if (m_handle == 0) {
        return;
    }
    if (mzIPathService2* two = extended()) {
        (void)two->releasePath(m_handle);
    }
}

mzComStringC mzComPathC::toString() const {
    return textAnswer(&mzIPathService::toString, m_handle);
}

mzComPathC mzComPathC::appended(const mzComStringC& component) const {
    mzPathHandle joined = 0;
    (void)pathService().append(m_handle, component.handle(), &joined);
    return mzComPathC(joined);
}

mzComPathC mzComPathC::parentPath() const {
    mzPathHandle parent = 0;
    (void)pathService().parentPath(m_handle, &parent);
    return mzComPathC(parent);
}

mzComPathC mzComPathC::canonical() const {
    mzPathHandle resolved = 0;
    (void)pathService().canonical(m_handle, &resolved);
    return mzComPathC(resolved);
}

mzComStringC mzComPathC::extension() const {
    return textAnswer(&mzIPathService::extension, m_handle);
}

mzComStringC mzComPathC::fileName() const {
    return textAnswer(&mzIPathService::fileName, m_handle);
}

mzComStringC mzComPathC::stem() const {
    return textAnswer(&mzIPathService::stem, m_handle);
}

bool mzComPathC::exists() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::exists, m_handle);
}

bool mzComPathC::isFile() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::isFile, m_handle);
}

bool mzComPathC::isFolder() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::isFolder, m_handle);
}

bool mzComPathC::isDirectory() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::isDirectory, m_handle);
}

bool mzComPathC::remove() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::remove, m_handle);
}

// The service removes no folder with entries; a whole tree goes through the platform's file
// system on the path's text.
bool mzComPathC::removeTree() const {
    if (m_handle == 0) {
        return false;
    }
    const mzComStringC text = toString();
    std::error_code error;
    return !text.isEmpty() && osRemoveAll(text.toStdWString(), &error);
}

bool mzComPathC::createDirectory() const {
    return m_handle != 0 && pathAnswered(&mzIPathService::createDirectory, m_handle);
}

bool mzComPathC::copyTo(const mzComStringC& target) const {
    uint8_t copied = 0;
    (void)pathService().copyTo(m_handle, target.handle(), &copied);
    return copied != 0;
}

uint32_t mzComPathC::replaceExtension(const mzComStringC& extension) {
    return pathService().replaceExtension(m_handle, extension.handle());
}

void mzComPathC::makeTempFileName(const mzComStringC& prefix, const mzComStringC& extension) {
    if (mzIPathService2* two = extended()) {
        if (m_handle == 0) {
            m_handle = newPath(mzComStringC());
        }
        (void)two->makeTempFileName(m_handle, prefix.handle(), extension.handle());
        return;
    }
    // The file is made together with its name (the extension included), so that nobody can
    // put a file or link of their own under the name between choosing and using it. The
    // folder is the one the run-time library's temporary names use: TMP, TEMP, the system's.
    std::error_code error;
    const std::u16string made = osCreateTemporaryFile(osTemporaryFolder(), prefix.toStdWString(),
                                                      extension.toStdWString(), &error);
    if (!made.empty()) {
        *this = mzComPathC(mzComStringC(made.c_str(), static_cast<int32_t>(made.size())));
    }
}

void mzComPathC::tempDirectory() {
    if (mzIPathService2* two = extended()) {
        if (m_handle == 0) {
            m_handle = newPath(mzComStringC());
        }
        (void)two->tempDirectory(m_handle);
        return;
    }
    std::optional<std::string> folder = osGetEnvironmentVariable("TMP");
    if (!folder) {
        folder = osGetEnvironmentVariable("TEMP");
    }
    *this = mzComPathC(mzComStringC::fromUtf8(folder ? folder->c_str() : ""));
}
