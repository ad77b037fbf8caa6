// The module registry and the module path queries built on it.

#include "runtime/base/modulesGlobal.h"

#include "runtime/base/internal/textConversion.h"

#include "os/osModule.h"

#include <algorithm>
#include <iterator>

namespace {

// The result is a view into the caller's text, so it must not outlive it. Both separators count:
// "/opt/a\b.so" gives "b.so", and a path that ends in a separator gives an empty view.
std::u16string_view behindLastSeparator(std::u16string_view path) {
    size_t separator = path.find_last_of(u"/\\");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

} // namespace

// Runs with m_lock held by lookupPath, as it changes both maps.
void modulesGlobal::refresh() {
    for (osModuleInfoS& module : osEnumerateModules()) {
        auto known = m_modules.find(module.m_base);
        if (known != m_modules.end() && known->second.m_platformPath == module.m_path &&
            known->second.m_size == module.m_size) {
            continue;
        }
        // New, or loaded where an unloaded module was: the old path no longer holds.
        m_modules[module.m_base] = {module.m_size, std::move(module.m_path)};
        // The converted path is cached apart from the module record, so it must go too, or
        // lookupPath would keep returning the previous module's file.
        m_paths.erase(module.m_base);
    }
}

// Takes the last module whose base is not above the address and checks that the address lies
// inside it. With a module at 0x1000 of size 0x200, 0x11FF is a hit; 0x1200 is a miss and leads to
// one refresh and a second try.
std::u16string modulesGlobal::lookupPath(const void* address, bool refreshAllowed) {
    auto at = reinterpret_cast<uintptr_t>(address);
    mzCriticalSectionGuardC guard(&m_lock);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto above = m_modules.upper_bound(at);
        if (above != m_modules.begin()) {
            auto module = std::prev(above);
            if (at - module->first < module->second.m_size) {
                auto path = m_paths.find(module->first);
                if (path == m_paths.end()) {
                    path = m_paths
                               .emplace(module->first,
                                        baseText::fromPlatform(module->second.m_platformPath))
                               .first;
                }
                // The copy is made before the guard leaves the lock, so a later refresh cannot
                // disturb the caller's text.
                return path->second;
            }
        }
        if (!refreshAllowed || attempt > 0) {
            break;
        }
        refresh();
    }
    return {};
}

std::u16string modulePathOfAddress(const void* address) {
    return modulesGlobal::instance()->lookupPath(address, true);
}

void moduleFileNameOfAddress(const void* address, char16_t* buffer, size_t capacity) {
    // Without this return, capacity - 1 below would wrap around to a huge length.
    if (capacity == 0) {
        return;
    }
    std::u16string path = modulePathOfAddress(address);
    size_t length = std::min(path.size(), capacity - 1);
    path.copy(buffer, length);
    buffer[length] = u'\0';
}

const std::u16string& ownModulePath() {
    // Never destroyed: clean-up code at unload may still ask for it.
    static const std::u16string* path = [] {
        // The function's own address serves as a code address that surely lies in this module.
        auto* made =
            new std::u16string(modulePathOfAddress(reinterpret_cast<const void*>(&ownModulePath)));
        osKeepForProcessLife(made);
        return made;
    }();
    return *path;
}

// The view stays valid because the string behind ownModulePath is kept for the life of the
// process.
std::u16string_view ownModuleFileName() {
    return behindLastSeparator(ownModulePath());
}

std::u16string executablePath() {
    return baseText::fromPlatform(osExecutablePath());
}

std::u16string executableFileName() {
    // Copied into a string because the view points into the temporary that executablePath returns.
    return std::u16string(behindLastSeparator(executablePath()));
}

std::u16string_view platformArchName() {
    return u"x86";
}

std::u16string platformLibraryExtension() {
    return baseText::fromPlatform(osLibraryExtension());
}
