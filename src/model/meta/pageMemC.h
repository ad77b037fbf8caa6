// The block array pageMemC: the library's growing sequence (of texts, points, façades, node
// handles, commands) whose elements never move once placed, so pointers to them stay valid
// while it grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

/// A table of blocks of B elements each: element i lives in block i / B at slot i % B. The
/// table holds one entry per block; its storage doubles when full, so that a long array
/// reallocates it a logarithmic number of times instead of once per block (a copy of the whole
/// table each time on heaps that cannot grow a block in place). Blocks are never moved or freed
/// before destroy, so element addresses stay valid as the array grows. A new block is
/// zero-filled and all its B elements are default-constructed at once, whatever the count; they
/// are destroyed together by destroy. Owned by its holder; not locked (one thread at a time).
/// Block sizes in use: 8 for general sequences, 32 for the child-node cache of containers,
/// 65536 for the node position index.
template <class T, uint32_t B = 8> class pageMemC {
    static_assert(B > 0 && (B & (B - 1)) == 0, "the block size is a power of two");
    static_assert(alignof(T) <= alignof(std::max_align_t), "blocks come from the C heap");

public:
    pageMemC() = default;
    /// The same count, each element assigned from the source's.
    pageMemC(const pageMemC& other);
    pageMemC& operator=(const pageMemC& other);
    pageMemC(pageMemC&& other) noexcept { swap(other); }
    pageMemC& operator=(pageMemC&& other) noexcept;
    ~pageMemC() { destroy(); }

    uint64_t count() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    uint64_t blockCount() const { return m_blockCount; }
    static constexpr uint32_t blockSize() { return B; }

    /// Element index (slot index % B of block index / B); index must be below the count, else
    /// std::out_of_range is thrown (nothing is read past the elements placed).
    T& at(uint64_t index) { return slot(checkedIndex(index)); }
    const T& at(uint64_t index) const { return slot(checkedIndex(index)); }

    /// Places an element at index count (adding a block when the last one is full) and answers
    /// it: a default element for the caller to fill, or a copy of the value, or the value moved
    /// in. Throws std::bad_alloc when the heap cannot supply a block; the array is then unchanged.
    T& append();
    T& append(const T& value) { return append() = value; }
    T& append(T&& value) { return append() = std::move(value); }
    /// Appends copies of every element of the other array, in order.
    void appendAll(const pageMemC& other);
    /// Adds one empty block, whatever the count.
    void addBlock();
    /// Sets the count to n and, when n is not 0, adds blocks until there are n / B + 1 (an empty
    /// array resized to 0 allocates nothing); never frees a block. Elements dropped by a
    /// smaller count are reset to default values, so a later append answers a default element.
    void resize(uint64_t n);
    /// Removes the element at index: every later element moves down by one and the last slot
    /// is reset to a default value. An index at or past the count changes nothing.
    void removeAt(uint64_t index);
    /// Destroys every element of every block, frees the blocks and the table. The array is then
    /// empty (count 0) and may be filled again.
    void destroy();
    /// Makes the array empty without a block table, as a new one is: for an array made anew
    /// after freeBlockArray (whatever it held is destroyed first).
    void init() { destroy(); }

    void swap(pageMemC& other) noexcept;

private:
    uint64_t checkedIndex(uint64_t index) const;
    // Slot index of an allocated block, at or past the count too (the array's own upkeep).
    T& slot(uint64_t index) { return m_table[index / B][index & (B - 1)]; }
    const T& slot(uint64_t index) const { return m_table[index / B][index & (B - 1)]; }

    T** m_table = nullptr;
    uint64_t m_tableCapacity = 0; // entries the table's storage holds, at least m_blockCount
    uint64_t m_blockCount = 0;
    uint64_t m_count = 0;
};

template <class T, uint32_t B> pageMemC<T, B>::pageMemC(const pageMemC& other) {
    resize(other.m_count);
    for (uint64_t i = 0; i < other.m_count; ++i) {
        slot(i) = other.slot(i);
    }
}

template <class T, uint32_t B> pageMemC<T, B>& pageMemC<T, B>::operator=(const pageMemC& other) {
    if (&other != this) {
        pageMemC copy(other);
        swap(copy);
    }
    return *this;
}

template <class T, uint32_t B>
pageMemC<T, B>& pageMemC<T, B>::operator=(pageMemC&& other) noexcept {
    if (&other != this) {
        destroy();
        swap(other);
    }
    return *this;
}

template <class T, uint32_t B> T& pageMemC<T, B>::append() {
    if (m_count / B >= m_blockCount) {
        addBlock();
    }
    return slot(m_count++);
}

template <class T, uint32_t B> void pageMemC<T, B>::appendAll(const pageMemC& other) {
    // Counted first: appending an array to itself copies what it held before.
    const uint64_t n = other.m_count;
    for (uint64_t i = 0; i < n; ++i) {
        append(other.slot(i));
    }
}

template <class T, uint32_t B> void pageMemC<T, B>::addBlock() {
    // The table first: when it cannot grow, nothing has changed.
    if (m_blockCount == m_tableCapacity) {
        const uint64_t capacity = m_tableCapacity < 4 ? 4 : 2 * m_tableCapacity;
        void* table = std::realloc(static_cast<void*>(m_table), capacity * sizeof(T*));
        if (table == nullptr) {
            throw std::bad_alloc();
        }
        m_table = static_cast<T**>(table);
        m_tableCapacity = capacity;
    }
    void* raw = std::calloc(B, sizeof(T));
    if (raw == nullptr) {
        throw std::bad_alloc();
    }
    T* block = static_cast<T*>(raw);
    uint32_t built = 0;
    try {
        for (; built < B; ++built) {
            new (block + built) T();
        }
    } catch (...) {
        while (built > 0) {
            block[--built].~T();
        }
        std::free(raw);
        throw;
    }
    m_table[m_blockCount++] = block;
}

/// Frees every block of the array and its table at the end of its life; the count goes to 0 as
/// well, so nothing can read a freed block (init makes it ready for a new filling).
template <class T, uint32_t B> void freeBlockArray(pageMemC<T, B>& array) {
    array.destroy();
}
/// The destructor form of freeBlockArray.
template <class T, uint32_t B> void destroyBlockArray(pageMemC<T, B>& array) {
    freeBlockArray(array);
}

template <class T, uint32_t B> void pageMemC<T, B>::resize(uint64_t n) {
    for (uint64_t i = n; i < m_count; ++i) {
        slot(i) = T();
    }
    while (n != 0 && m_blockCount < n / B + 1) {
        addBlock();
    }
    m_count = n;
}

template <class T, uint32_t B> void pageMemC<T, B>::removeAt(uint64_t index) {
    if (index >= m_count) {
        return;
    }
    for (uint64_t i = index + 1; i < m_count; ++i) {
        slot(i - 1) = std::move(slot(i));
    }
    --m_count;
    slot(m_count) = T();
}

template <class T, uint32_t B> void pageMemC<T, B>::destroy() {
    for (uint64_t b = 0; b < m_blockCount; ++b) {
        for (uint32_t slot = 0; slot < B; ++slot) {
            m_table[b][slot].~T();
        }
        std::free(static_cast<void*>(m_table[b]));
    }
    std::free(static_cast<void*>(m_table));
    m_table = nullptr;
    m_tableCapacity = 0;
    m_blockCount = 0;
    m_count = 0;
}

template <class T, uint32_t B> void pageMemC<T, B>::swap(pageMemC& other) noexcept {
    std::swap(m_table, other.m_table);
    std::swap(m_tableCapacity, other.m_tableCapacity);
    std::swap(m_blockCount, other.m_blockCount);
    std::swap(m_count, other.m_count);
}

template <class T, uint32_t B> uint64_t pageMemC<T, B>::checkedIndex(uint64_t index) const {
    if (index >= m_count) {
        throw std::out_of_range("pageMemC: element index at or beyond the count");
    }
    return index;
}
