// The recursive lock of os/osCriticalSection.h over a POSIX recursive mutex placed in the
// caller's storage.

#include "os/osCriticalSection.h"

#include <cstdlib>
#include <new>
#include <pthread.h>

static_assert(sizeof(pthread_mutex_t) <= sizeof(osCriticalSectionS::m_storage),
              "the storage of a critical section must hold a pthread mutex");
static_assert(alignof(pthread_mutex_t) <= alignof(osCriticalSectionS),
              "the storage of a critical section must be aligned for a pthread mutex");

namespace {

pthread_mutex_t* mutexOf(osCriticalSectionS* section) {
    return std::launder(reinterpret_cast<pthread_mutex_t*>(section->m_storage));
}

// A mutex that cannot be set up or taken means the storage is not a live mutex: going on would
// run the caller's critical code unprotected.
void check(int result) {
    if (result != 0) {
        std::abort();
    }
}

} // namespace

void osInitializeCriticalSection(osCriticalSectionS* section) {
    pthread_mutexattr_t attributes;
    check(pthread_mutexattr_init(&attributes));
    check(pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE));
    auto* mutex = new (section->m_storage) pthread_mutex_t;
    check(pthread_mutex_init(mutex, &attributes));
    pthread_mutexattr_destroy(&attributes);
}

void osDeleteCriticalSection(osCriticalSectionS* section) {
    pthread_mutex_destroy(mutexOf(section));
}

void osEnterCriticalSection(osCriticalSectionS* section) {
    check(pthread_mutex_lock(mutexOf(section)));
}

void osLeaveCriticalSection(osCriticalSectionS* section) {
    // A leave by a thread that does not hold the section fails and changes nothing.
    pthread_mutex_unlock(mutexOf(section));
}
