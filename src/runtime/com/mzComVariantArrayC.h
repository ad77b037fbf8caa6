// mzComVariantArrayC, the array of variants in which the arguments of a call by name travel:
// one handle of the core library's variant-array service; and mzComVariantRefC, the reference
// to one element that its operator[] hands out.
#pragma once

#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIVariantService.h"

#include <cstdint>

template <> struct mzIIDSTraitT<mzIVariantArrayService> {
    static constexpr mzIIDS iid{"mzIVariantArrayService"};
};

/// The variant-array service of the process, bound on first use (any thread, once). No local
/// replacement: without the getter "Error Load Service:getVariantArrayService" is shown once,
/// the answer is null and every operation below fails as on an array without handle.
mzIVariantArrayService* getVariantArrayService();

class mzComVariantRefC;

/// An array of variants held by value. Owns exactly one handle; an array without handle (after
/// a move) counts 0 elements and is made anew by resize. Copying copies the elements. One
/// thread at a time.
class mzComVariantArrayC {
public:
    mzComVariantArrayC();
    /// A copy of the elements; a new empty array when other has no handle.
    mzComVariantArrayC(const mzComVariantArrayC& other);
    mzComVariantArrayC(mzComVariantArrayC&& other) noexcept;
    ~mzComVariantArrayC();

    mzComVariantArrayC& operator=(const mzComVariantArrayC& other);
    mzComVariantArrayC& operator=(mzComVariantArrayC&& other) noexcept;

    /// The number of elements; 0 without handle.
    int32_t count() const;
    /// Appends a copy of value; the service's code (1 without handle).
    uint32_t append(const mzComVariantC& value);
    /// Sets the number of elements (new ones are empty), making the array first when it has no
    /// handle; the service's code.
    uint32_t resize(int32_t count);
    /// Makes a new empty array in the handle cell, for a cell that holds no live handle.
    void reset();

    /// A reference to element index: it reads as a copy of the element and writes back.
    mzComVariantRefC operator[](int32_t index);
    /// A copy of element index (the empty variant without handle or outside the array).
    mzComVariantC operator[](int32_t index) const;

    mzVariantArrayHandle handle() const { return m_handle; }
    /// A value that takes over a handle made by the variant-array service.
    static mzComVariantArrayC adoptHandle(mzVariantArrayHandle owned);
    /// Gives the handle up to the caller, who must destroy it; the value then holds none.
    mzVariantArrayHandle detachHandle();

private:
    struct adoptTag {};
    explicit mzComVariantArrayC(adoptTag) {}

    mzVariantArrayHandle m_handle = 0;
};

static_assert(sizeof(mzComVariantArrayC) == 8, "an array value is one array-service handle");

/// One element of an array: a variant for reading (every read of mzComVariantC applies to its
/// copy of the element) that writes back when assigned. Holds its own copy of the element, the
/// array's handle (not owned: the array must outlive the reference) and the index. Copying a
/// reference copies the element's copy.
class mzComVariantRefC : public mzComVariantC {
public:
    mzComVariantRefC(const mzComVariantArrayC& array, int32_t index);
    mzComVariantRefC(const mzComVariantRefC& other) = default;

    /// The element := value (when value has a handle); the reference then holds a fresh copy
    /// of the element.
    mzComVariantRefC& operator=(const mzComVariantC& value);
    mzComVariantRefC& operator=(const mzComVariantRefC& other) {
        return *this = static_cast<const mzComVariantC&>(other);
    }

    int32_t index() const { return m_index; }

    // Changing the copy alone would not reach the array: write through operator= instead.
    mzComVariantC& setInt(int32_t) = delete;
    mzComVariantC& setDouble(double) = delete;
    mzComVariantC& setBool(bool) = delete;
    mzComVariantC& setInt64(int64_t) = delete;
    mzComVariantC& setString(const mzComStringC&) = delete;
    mzComVariantC& setArray(const mzComVariantArrayC&) = delete;
    mzComVariantC& setObject(const mzComPtrT<mzIUnknown>&) = delete;
    uint32_t setCustom(uint32_t, const void*) = delete;
    void clear() = delete;
    void setEmpty() = delete;

private:
    void readElement();

    mzVariantArrayHandle m_array;
    int32_t m_index;
};
