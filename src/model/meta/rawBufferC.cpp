// The raw heap buffer and the C-heap callbacks (see rawBufferC.h).

#include "model/meta/rawBufferC.h"

#include <cstdlib>
#include <new>

void rawBufferC::free() {
    if (data == nullptr) {
        return;
    }
    std::free(data);
    data = nullptr;
    size = 0;
}

void rawBufferC::resize(uint64_t count) {
    const uint64_t bytes = count * 8;
    if (bytes == 0) {
        free();
        return;
    }
    void* grown = std::realloc(data, bytes);
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    data = grown;
    size = bytes;
}

void rawBufferC::reallocate(uint64_t bytes) {
    free();
    if (bytes == 0) {
        return;
    }
    data = std::calloc(1, bytes); // zeroed: no stale bytes of anyone's are ever handed out
    if (data == nullptr) {
        throw std::bad_alloc();
    }
    size = bytes;
}

void* rawAllocate(void* /*context*/, size_t bytes) {
    return std::malloc(bytes);
}

void rawFree(void* /*context*/, void* memory) {
    std::free(memory);
}

void* rawReallocate(void* /*context*/, void* memory, size_t bytes) {
    return std::realloc(memory, bytes);
}
