// Per-thread storage keys of os/osThreadStorage.h over POSIX thread-specific data, whose key
// destructor is the thread-exit hook.

#include "os/osThreadStorage.h"

#include <pthread.h>

static_assert(sizeof(pthread_key_t) <= sizeof(uint32_t), "a pthread key must fit 32 bits");

bool osTlsAlloc(osThreadExitHook hook, uint32_t* key) {
    pthread_key_t created = 0;
    if (pthread_key_create(&created, hook) != 0) {
        return false;
    }
    *key = static_cast<uint32_t>(created);
    return true;
}

void osTlsFree(uint32_t key) {
    pthread_key_delete(static_cast<pthread_key_t>(key));
}

void* osTlsGetValue(uint32_t key) {
    return pthread_getspecific(static_cast<pthread_key_t>(key));
}

void osTlsSetValue(uint32_t key, void* value) {
    pthread_setspecific(static_cast<pthread_key_t>(key), value);
}
