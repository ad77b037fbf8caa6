// Module queries of os/osModule.h: /proc/self/exe for the executable (or the path a test set),
// dladdr for the module that holds an address, dl_iterate_phdr for the list of modules.

#include "os/osModule.h"

#include <algorithm>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <unistd.h>
#include <vector>

#if defined(VORMNX_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The path a test set for the executable (empty: none), with its guard.
struct executableOverrideS {
    std::mutex lock;
    std::string path;
};

executableOverrideS& executableOverride() {
    static executableOverrideS cell;
    return cell;
}

// The executable's file as the system names it: modules keep it while a test sets a path.
std::string realExecutablePath() {
    std::vector<char> buffer(512);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

int collectModule(dl_phdr_info* info, size_t, void* raw) {
    auto* modules = static_cast<std::vector<osModuleInfoS>*>(raw);
    uintptr_t low = UINTPTR_MAX;
    uintptr_t high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) {
            continue;
        }
        low = std::min<uintptr_t>(low, info->dlpi_addr + segment.p_vaddr);
        high = std::max<uintptr_t>(high, info->dlpi_addr + segment.p_vaddr + segment.p_memsz);
    }
    if (low >= high) {
        return 0;
    }
    bool isExecutable =
        modules->empty() && (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0');
    std::string path =
        isExecutable ? realExecutablePath() : std::string(info->dlpi_name ? info->dlpi_name : "");
    if (path.find('/') == std::string::npos) {
        return 0; // no file behind it (the kernel's shared page)
    }
    modules->push_back({low, high - low, path});
    return 0;
}

} // namespace

std::string osExecutablePath() {
    executableOverrideS& cell = executableOverride();
    {
        const std::lock_guard guard(cell.lock);
        if (!cell.path.empty()) {
            return cell.path;
        }
    }
    return realExecutablePath();
}

std::string osModulePathOfAddress(const void* address) {
    Dl_info info{};
    link_map* module = nullptr;
    if (address == nullptr ||
        dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0) {
        return {};
    }
    // The executable's own entry has no name in the loader's list.
    if (module == nullptr || module->l_name == nullptr || module->l_name[0] == '\0') {
        return realExecutablePath();
    }
    return module->l_name;
}

std::vector<osModuleInfoS> osEnumerateModules() {
    std::vector<osModuleInfoS> modules;
    dl_iterate_phdr(&collectModule, &modules);
    return modules;
}

const char* osLibraryExtension() {
    return "so";
}

void osKeepForProcessLife(const void* block) {
#if defined(VORMNX_LEAK_CHECKS)
    if (block != nullptr) {
        __lsan_ignore_object(block);
    }
#else
    (void)block;
#endif
}

void osSetExecutablePath(const std::string& path) {
    executableOverrideS& cell = executableOverride();
    const std::lock_guard guard(cell.lock);
    cell.path = path;
}
