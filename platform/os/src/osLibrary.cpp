// Run-time library loading through the dynamic loader (see os/osLibrary.h).

#include "os/osLibrary.h"

#include <dlfcn.h>

void* osLoadLibrary(const std::string& path, std::string* error) {
    // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps
    // the module's symbols out of the lookup for libraries loaded later.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr && error != nullptr) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "unknown loader error";
    }
    return module;
}

void* osLibrarySymbol(void* module, const char* name) {
    if (module == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(module, name);
}
