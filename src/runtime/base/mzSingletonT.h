// Lazily created singletons: the one pattern behind every process-wide service object of the
// runtime. The object is built on first use, traced to the base log, and destroyed through
// the process clean-up list in the order of its priority.
#pragma once

#include "runtime/base/moduleCleanup.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>

// The state of one singleton type, in static storage, all zero at load.
struct mzSingletonStateS {
    std::atomic<int32_t> m_state{0}; // 0 none, 1 being created, 2 ready, 3 being destroyed
    std::atomic<void*> m_instance{nullptr};
    std::atomic<uint32_t> m_ownerThread{0}; // the thread that creates or destroys it
};

// What the shared getter and destroyer need to know of one type.
struct mzSingletonTypeS {
    mzSingletonStateS* m_state;
    std::string (*m_typeName)();
    mzCleanupFunctionT m_destroyer;
    int32_t m_priority;
    void* (*m_build)();
    void (*m_destroy)(void*);
};

// The getter's slow path and the destroyer, shared by every type (mzSingletonT.cpp).
void* mzSingletonAcquire(const mzSingletonTypeS& type);
void mzSingletonRelease(const mzSingletonTypeS& type);
// "class " and the readable name of the type.
std::string mzSingletonTypeName(const std::type_info& type);

// Base of a singleton type T, destroyed at clean-up priority Priority (higher runs earlier):
//
//     class modulesGlobal : public mzSingletonT<modulesGlobal, 0> {
//         friend mzSingletonT<modulesGlobal, 0>;
//         modulesGlobal();            // built by instance(), deleted by destroySingleton()
//     };
//     modulesGlobal* registry = modulesGlobal::instance();
//
// instance() builds T with `new T()` on the first call: it writes the base-log line
// "SINGLETON INSTANTIATED", builds, publishes and registers destroySingleton with the clean-up
// list. Other threads meanwhile poll every 50 ms. If T's constructor throws, the state goes
// back to none and the exception reaches the caller; the next call builds again. A call made
// from inside T's own construction or destruction on the same thread throws
// std::logic_error instead of waiting for itself. Once built, instance() is one atomic read.
// The base-log type name is "class " plus T's name; T may declare
// `static constexpr const char* kSingletonTypeName = "struct ...";` to give it itself.
// T may also declare `static T* makeSingletonInstance();` to build the process instance itself
// (for work that belongs to the process instance only, not to other objects of T).
template <class T, int32_t Priority> class mzSingletonT {
public:
    static constexpr int32_t kCleanupPriority = Priority;

    static T* instance() {
        if (s_state.m_state.load(std::memory_order_acquire) == 2) {
            return static_cast<T*>(s_state.m_instance.load(std::memory_order_acquire));
        }
        return static_cast<T*>(mzSingletonAcquire(type()));
    }

    // The instance while it is ready, else null; never builds.
    static T* existing() {
        if (s_state.m_state.load(std::memory_order_acquire) != 2) {
            return nullptr;
        }
        return static_cast<T*>(s_state.m_instance.load(std::memory_order_acquire));
    }

    // The destroyer: destroys a ready instance and sets the state back to none; does nothing
    // (and writes nothing) when there is none or another thread is destroying it.
    static void destroySingleton() { mzSingletonRelease(type()); }

protected:
    mzSingletonT() = default;
    ~mzSingletonT() = default;

private:
    static std::string typeName() {
        if constexpr (requires { T::kSingletonTypeName; }) {
            return T::kSingletonTypeName;
        } else {
            return mzSingletonTypeName(typeid(T));
        }
    }
    static void* build() {
        if constexpr (requires { T::makeSingletonInstance(); }) {
            return T::makeSingletonInstance();
        } else {
            return new T();
        }
    }
    static void destroyInstance(void* instance) { delete static_cast<T*>(instance); }
    static mzSingletonTypeS type() {
        return {&s_state, &typeName, &destroySingleton, Priority, &build, &destroyInstance};
    }

    static inline mzSingletonStateS s_state{};
};
