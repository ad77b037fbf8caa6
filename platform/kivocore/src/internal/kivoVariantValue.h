// The value a variant of the core library holds, with the conversions, comparison and text
// forms of the variant service. Shared by the variant and variant-array services and by the
// engine's own objects that are called by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kivocore/mzIUnknown.h"
#include "kivocore/mzIVariantService.h"

// One value of a kind of mzVariantKindE. Copies are independent: an object value holds its
// own reference, a custom value its own heap value made by the type's record, an array its own
// elements. Not locked; one thread uses a value at a time.
class kivoValueC {
public:
    kivoValueC() = default;
    kivoValueC(const kivoValueC& other);
    kivoValueC(kivoValueC&& other) noexcept;
    kivoValueC& operator=(const kivoValueC& other);
    kivoValueC& operator=(kivoValueC&& other) noexcept;
    ~kivoValueC();
    // Exchanges the two values (nothing is copied or released).
    void swap(kivoValueC& other) noexcept;

    static kivoValueC ofBool(bool value);
    static kivoValueC ofInt(int32_t value);
    static kivoValueC ofInt64(int64_t value);
    static kivoValueC ofDouble(double value);
    static kivoValueC ofText(std::u16string text);
    static kivoValueC ofArray(std::vector<kivoValueC> elements);
    // Takes a reference of its own to object (null: an object value holding none).
    static kivoValueC ofObject(mzIUnknown* object);
    // A copy of value made by the type's create; the empty value when create gives nothing.
    static kivoValueC ofCustom(const mzComCustomTypeS* type, const void* value);

    mzVariantKindE kind() const { return m_kind; }
    bool isNumeric() const;
    // Empty or a number: the value holds nothing that copying or releasing must look after.
    bool isPlain() const { return m_kind == mzVariantKindE::Empty || isNumeric(); }
    // The held object (no reference added) of an object value.
    mzIUnknown* object() const { return m_object; }
    const std::vector<kivoValueC>& elements() const { return m_elements; }
    const std::u16string& text() const { return m_text; }
    const mzComCustomTypeS* customType() const { return m_type; }
    const void* customValue() const { return m_custom; }

    // Converting reads: false (out untouched) when the value does not convert.
    bool toBool(bool* out) const;
    bool toInt(int32_t* out) const;
    bool toInt64(int64_t* out) const;
    bool toDouble(double* out) const;
    bool toText(std::u16string* out) const;

    bool equals(const kivoValueC& other, bool ignoreCase) const;
    std::u16string valueText() const;
    std::u16string typeName() const;
    std::u16string displayText() const;

private:
    void release();
    // Takes other's content; other becomes empty. This value must be empty.
    void take(kivoValueC& other) noexcept;

    mzVariantKindE m_kind = mzVariantKindE::Empty;
    int64_t m_integer = 0; // bool, int, int64
    double m_real = 0.0;
    std::u16string m_text;
    std::vector<kivoValueC> m_elements;
    mzIUnknown* m_object = nullptr;
    const mzComCustomTypeS* m_type = nullptr;
    void* m_custom = nullptr;
};
