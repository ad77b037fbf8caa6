// The component library's per-thread initialisation of os/osCom.h: a thread-local count.

#include "os/osCom.h"

#include <atomic>

namespace {

thread_local int32_t t_count = 0;
std::atomic<uint64_t> g_initialisations{0};
std::atomic<uint64_t> g_uninitialisations{0};

} // namespace

int32_t osCoInitialize(void* /*reserved*/) {
    ++g_initialisations;
    return t_count++ == 0 ? 0 : 1;
}

void osCoUninitialize() {
    ++g_uninitialisations;
    if (t_count > 0) {
        --t_count;
    }
}

int32_t osComThreadCount() {
    return t_count;
}

osComStatsS osComStats() {
    return {g_initialisations.load(), g_uninitialisations.load()};
}
