// Per-thread storage keys (the Linux form of the Windows thread-local storage index), each with
// a hook that the platform calls when a thread that holds a value under the key ends.
#pragma once

#include <cstdint>

// Called on the ending thread with that thread's non-null value, after the platform has
// already cleared the value. Not called for the main thread when the process exits, nor for
// any thread after the key was freed.
using osThreadExitHook = void (*)(void* value);

// Allocates a key whose values start null in every thread. Answers false when the platform
// has no key left. The hook may be null.
[[nodiscard]] bool osTlsAlloc(osThreadExitHook hook, uint32_t* key);
// Frees the key; values still held under it are dropped without calling the hook.
void osTlsFree(uint32_t key);
// The calling thread's value under the key, null when it has stored none.
void* osTlsGetValue(uint32_t key);
void osTlsSetValue(uint32_t key, void* value);
