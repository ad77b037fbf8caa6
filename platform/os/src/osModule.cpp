// Module queries of os/osModule.h: /proc/self/exe for the executable and dladdr for the
// module that holds an address.

#include "os/osModule.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>
#include <vector>

std::string osExecutablePath() {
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

std::string osModulePathOfAddress(const void* address) {
    Dl_info info{};
    link_map* module = nullptr;
    if (address == nullptr ||
        dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0) {
        return {};
    }
    // The executable's own entry has no name in the loader's list.
    if (module == nullptr || module->l_name == nullptr || module->l_name[0] == '\0') {
        return osExecutablePath();
    }
    return module->l_name;
}
