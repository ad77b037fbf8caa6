// The holders of arrays that NX's C interface allocates: one-dimensional tag arrays and texts,
// and lists of text rows.
#include "vormlib/ugtools.h"

#include "uf.h"

#include <cstring>

template <class T> int32_t ArrayHelper1D<T>::alloc(int32_t n) {
    // A count of 0 or less is passed on as 0 bytes, which still frees the array held before.
    return allocBytes(n > 0 ? n * static_cast<int32_t>(sizeof(T)) : 0);
}

template <class T> int32_t ArrayHelper1D<T>::allocBytes(int32_t n) {
    // Freeing first lets one holder be allocated repeatedly without leaking the earlier array.
    free();
    m_errorCode = 0;
    if (n <= 0) {
        return 0;
    }
    m_array = static_cast<T*>(UF_allocate_memory(static_cast<unsigned int>(n), &m_errorCode));
    if (m_errorCode != 0) {
        // After a failure the pointer must be null, because the destructor hands any other value
        // to UF_free.
        m_array = nullptr;
    }
    return m_errorCode;
}

template <class T> void ArrayHelper1D<T>::free() {
    // The null test and the reset make a second call harmless, such as an explicit free followed
    // by the destructor.
    if (m_array != nullptr) {
        UF_free(m_array);
        m_array = nullptr;
    }
}

template <class T> int32_t ArrayHelper2D<T>::fillRows(int32_t wanted, int32_t nChars) {
    for (int32_t row = 0; row < wanted; ++row) {
        int32_t code = 0;
        void* block = UF_allocate_memory(
            static_cast<unsigned int>(nChars > 0 ? nChars : 0) * sizeof(T), &code);
        if (code != 0) {
            m_errorCode = code;
            return code;
        }
        m_array[row] = static_cast<T*>(block);
        // The count moves on only after the row is stored. If the third of three allocations
        // fails, m_count is 2 and free releases exactly those two rows.
        m_count = row + 1;
    }
    return 0;
}

template <class T> int32_t ArrayHelper2D<T>::alloc(int32_t nElements, int32_t nChars) {
    return UG_PUBLIC_FUNCTION("alloc( n_elements, n_chars )", [&]() -> int32_t {
        free();
        m_errorCode = 0;
        if (nElements <= 0) {
            return 0;
        }
        const size_t bytes = static_cast<size_t>(nElements) * sizeof(T*);
        void* block = UF_allocate_memory(static_cast<unsigned int>(bytes), &m_errorCode);
        // free has already left m_array null and the count 0, so the holder is empty on this
        // return.
        if (m_errorCode != 0) {
            return m_errorCode;
        }
        // Zeroed, so that rows not reached by a failing allocation are null for the free.
        std::memset(block, 0, bytes);
        m_array = static_cast<T**>(block);
        return fillRows(nElements, nChars);
    }());
}

template <class T> int32_t ArrayHelper2D<T>::allocRows(int32_t nChars) {
    if (m_count == 0 || m_array == nullptr) {
        return 1;
    }
    const int32_t wanted = m_count;
    // The wanted number is kept aside because fillRows counts up again from the first row.
    m_count = 0;
    return fillRows(wanted, nChars);
}

template <class T> void ArrayHelper2D<T>::free() {
    if (m_array != nullptr) {
        UF_free_string_array(m_count, reinterpret_cast<char**>(m_array));
        m_array = nullptr;
    }
    // Reset even without an array, since setCount can set a count on its own.
    m_count = 0;
}

// The member bodies are visible only in this source file, so a holder of another element type
// needs its own instantiation here to link.
template class ArrayHelper1D<tag_t>;
template class ArrayHelper1D<char>;
template class ArrayHelper2D<char>;
