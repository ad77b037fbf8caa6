// Loads the test library and looks up its functions (see testModule.h).

#include "testModule.h"

#include <dlfcn.h>
#include <stdexcept>

namespace {

// One dlopen handle feeds lookUp, which turns each exported name into a typed function pointer,
// and testModule keeps the filled struct for later calls. A missing library or symbol throws, so
// callers do not meet null pointers.
template <class F> F lookUp(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("test library lacks ") + name);
    }
    return reinterpret_cast<F>(symbol);
}

} // namespace

std::string testModulePath() {
    return VORMNX_TEST_MODULE_PATH;
}

const testModuleS& testModule() {
    // A static initialiser runs once even with concurrent callers, and again on the next call if
    // it threw. The handle is not closed, which keeps the pointers valid.
    static const testModuleS module = [] {
        void* library = dlopen(VORMNX_TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            throw std::runtime_error(std::string("cannot load the test library: ") + dlerror());
        }
        return testModuleS{lookUp<void (*)()>(library, "testModuleCleanup"),
                           lookUp<int32_t (*)()>(library, "testModuleCleanupRuns"),
                           lookUp<void (*)(uint64_t)>(library, "testModuleSlotDestructor"),
                           lookUp<int32_t (*)()>(library, "testModuleDestroyedValues")};
    }();
    return module;
}
