// The shared getter and destroyer of lazily created singletons: the state word protocol with
// its 50 ms polling, the base-log records and the clean-up registration.

#include "runtime/base/mzSingletonT.h"

#include "runtime/base/baselog.h"

#include "os/osThread.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>

namespace {

// These values are shared with mzSingletonT.h: instance() and existing() compare with a literal 2,
// and zero-initialised state must mean none.
constexpr int32_t kNone = 0;
constexpr int32_t kBuilding = 1;
constexpr int32_t kReady = 2;
constexpr int32_t kDestroying = 3;
constexpr uint32_t kPollMilliseconds = 50;

enum class baselogPhaseE : int32_t { Instantiated = 0, Destroying = 1, Destroyed = 2 };

// Tests the log first, so the type name is not built when nothing would be written. The
// destroyer's address tells the log which module the singleton belongs to.
void logChange(const mzSingletonTypeS& type, baselogPhaseE phase) {
    if (!baselog_enabled()) {
        return;
    }
    baselog_singleton_changed(type.m_typeName().c_str(),
                              reinterpret_cast<const void*>(type.m_destroyer), type.m_priority,
                              static_cast<int32_t>(phase));
}

[[noreturn]] void throwReentered(const mzSingletonTypeS& type) {
    throw std::logic_error("singleton " + type.m_typeName() +
                           " requested on the thread that is creating or destroying it");
}

} // namespace

// The demangled buffer comes from malloc, hence std::free as deleter. "13modulesGlobal" becomes
// "class modulesGlobal"; if demangling fails, the raw name is used.
std::string mzSingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return std::string("class ") + (status == 0 && readable ? readable.get() : type.name());
}

void* mzSingletonAcquire(const mzSingletonTypeS& type) {
    mzSingletonStateS& state = *type.m_state;
    uint32_t self = osCurrentThreadId();
    for (;;) {
        int32_t seen = state.m_state.load(std::memory_order_acquire);
        if (seen == kReady) {
            return state.m_instance.load(std::memory_order_acquire);
        }
        // A failed exchange stores the current state in seen, so the owner test below works on the
        // fresh value.
        if (seen == kNone && state.m_state.compare_exchange_strong(seen, kBuilding)) {
            break;
        }
        // Waiting here would never end, since this same thread has to finish the work it would be
        // waiting for.
        if ((seen == kBuilding || seen == kDestroying) &&
            state.m_ownerThread.load(std::memory_order_acquire) == self) {
            throwReentered(type);
        }
        osSleep(kPollMilliseconds);
    }
    state.m_ownerThread.store(self, std::memory_order_release);
    logChange(type, baselogPhaseE::Instantiated);
    void* instance = nullptr;
    try {
        instance = type.m_build();
        // Registered inside the try block: if the list cannot grow, the built object is destroyed
        // again. A singleton rebuilt after destruction registers once more; a surplus entry finds
        // no ready state and does nothing.
        registerModuleCleanup(type.m_destroyer, type.m_priority);
    } catch (...) {
        // Back to none, so that the next caller builds again instead of waiting forever.
        if (instance != nullptr) {
            type.m_destroy(instance);
        }
        state.m_ownerThread.store(0, std::memory_order_release);
        state.m_state.store(kNone, std::memory_order_release);
        throw;
    }
    // The pointer is stored before the state turns ready, so a thread that reads 2 also sees the
    // instance.
    state.m_instance.store(instance, std::memory_order_release);
    state.m_ownerThread.store(0, std::memory_order_release);
    state.m_state.store(kReady, std::memory_order_release);
    return instance;
}

void mzSingletonRelease(const mzSingletonTypeS& type) {
    mzSingletonStateS& state = *type.m_state;
    int32_t ready = kReady;
    // Only the caller that moves ready to destroying goes on, so repeated or simultaneous calls
    // delete the object once.
    if (!state.m_state.compare_exchange_strong(ready, kDestroying)) {
        return;
    }
    state.m_ownerThread.store(osCurrentThreadId(), std::memory_order_release);
    logChange(type, baselogPhaseE::Destroying);
    void* instance = state.m_instance.exchange(nullptr, std::memory_order_acq_rel);
    type.m_destroy(instance);
    state.m_ownerThread.store(0, std::memory_order_release);
    // Set only after the destructor has finished; from here a waiting or later getter may build a
    // new instance.
    state.m_state.store(kNone, std::memory_order_release);
    logChange(type, baselogPhaseE::Destroyed);
}
