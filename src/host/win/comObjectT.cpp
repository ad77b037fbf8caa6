// The module lock of the Windows integration's counted objects.

#include "host/win/comObjectT.h"

#include <atomic>

namespace KivoCadWin {

namespace {

std::atomic<int32_t> g_moduleLocks{0};

} // namespace

int32_t moduleLockCount() {
    return g_moduleLocks.load();
}

void lockModule() {
    ++g_moduleLocks;
}

void unlockModule() {
    --g_moduleLocks;
}

} // namespace KivoCadWin
