// A raw heap buffer (pointer and size in bytes) with its free, resize and reallocate operations,
// and the allocator callbacks of the C heap that take and ignore a leading context argument.
#pragma once

#include <cstddef>
#include <cstdint>

/// A block of raw bytes from the C heap. A plain record: all zero is the empty buffer, and the
/// holder frees it with free (there is no destructor, so it may live in zero-filled memory).
/// Not locked. Allocation failures throw std::bad_alloc: resize then leaves the buffer as it
/// was, reallocate leaves it empty.
struct rawBufferC {
    void* data = nullptr;
    uint64_t size = 0; // in bytes

    /// Releases the memory and sets pointer and size to 0; nothing for an empty buffer.
    void free();
    /// Changes the size to count x 8 bytes, keeping the contents up to the smaller size.
    void resize(uint64_t count);
    /// Changes the size to the given bytes, discarding the contents: the old block is freed
    /// before the new one is taken, whose bytes are all zero. A size of 0 leaves it empty.
    void reallocate(uint64_t bytes);
};

/// The C heap's allocate, free and reallocate, in the callback shape that passes a context
/// first; the context is ignored.
void* rawAllocate(void* context, size_t bytes);
void rawFree(void* context, void* memory);
void* rawReallocate(void* context, void* memory, size_t bytes);
