// A small library that the tests load at run time: it provides a clean-up function and a slot
// destructor that lie in a module of their own, and counts how often they ran.

#include <atomic>
#include <cstdint>

namespace {

std::atomic<int32_t> s_cleanupRuns{0};
std::atomic<int32_t> s_destroyedValues{0};

} // namespace

extern "C" {

__attribute__((visibility("default"))) void testModuleCleanup() {
    ++s_cleanupRuns;
}

__attribute__((visibility("default"))) int32_t testModuleCleanupRuns() {
    return s_cleanupRuns.load();
}

__attribute__((visibility("default"))) void testModuleSlotDestructor(uint64_t) {
    ++s_destroyedValues;
}

__attribute__((visibility("default"))) int32_t testModuleDestroyedValues() {
    return s_destroyedValues.load();
}
}
