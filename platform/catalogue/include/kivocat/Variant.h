// The catalogue's values: a variant of exact kind (nothing, boolean, 32- and 64-bit integers,
// double, text, array, object) as the catalogue's objects take and answer them, its text form
// in the variant-token syntax of the neutral text (`<i4 3>`, `"part"`, `<obj config#1>`), and
// the error record of a failed call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct mzIUnknown;

namespace kivocat {

enum class kindE { Empty, Bool, I4, I8, R8, Str, Arr, Obj };

/// A value of one exact kind. Copies are independent; an object value holds its own counted
/// reference. Not locked: one thread uses a value at a time.
class variantC {
public:
    variantC() = default;
    variantC(int32_t value) : m_kind(kindE::I4), m_i4(value) {}
    variantC(double value) : m_kind(kindE::R8), m_real(value) {}
    variantC(std::u16string text) : m_kind(kindE::Str), m_text(std::move(text)) {}
    variantC(const char16_t* text) : m_kind(kindE::Str), m_text(text) {}
    variantC(std::vector<variantC> elements)
        : m_kind(kindE::Arr), m_elements(std::move(elements)) {}
    /// An object value with a reference of its own (null: an object value holding none).
    variantC(mzIUnknown* object);
    variantC(bool) = delete; // a boolean is made by ofBool, so no pointer turns into one
    static variantC ofBool(bool value);
    static variantC ofI8(int64_t value);

    variantC(const variantC& other);
    variantC(variantC&& other) noexcept;
    variantC& operator=(const variantC& other);
    variantC& operator=(variantC&& other) noexcept;
    ~variantC();

    kindE kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == kindE::Empty; }
    /// The integer of an i4 value, writable (undefined for other kinds: check kind first).
    int32_t& i4() { return m_i4; }
    int32_t i4() const { return m_i4; }
    int64_t i8() const { return m_integer; }
    bool boolean() const { return m_integer != 0; }
    double real() const { return m_real; }
    const std::u16string& text() const { return m_text; }
    const std::vector<variantC>& elements() const { return m_elements; }
    std::vector<variantC>& elements() { return m_elements; }
    /// The held object (no reference added), null for other kinds.
    mzIUnknown* object() const { return m_object; }

    /// Converting reads as the catalogue's script objects do them: numbers, booleans and
    /// numeric texts convert to numbers; numbers and texts to text. False when nothing fits.
    bool toInt(int32_t* out) const;
    bool toDouble(double* out) const;
    bool toText(std::u16string* out) const;

    /// The token form: <empty>, <bool 1>, <i4 3>, <i8 3>, <r8 2.5>, "text" (escapes \" \\ \n
    /// \t), <arr 2>, <obj label> (the label of a catalogue object), <obj> (any other object).
    std::u16string render() const;
    /// Exact equality: same kind and value (texts by their units, objects by identity).
    bool operator==(const variantC& other) const;

private:
    void release();

    kindE m_kind = kindE::Empty;
    int32_t m_i4 = 0;
    int64_t m_integer = 0; // bool, i8
    double m_real = 0.0;
    std::u16string m_text;
    std::vector<variantC> m_elements;
    mzIUnknown* m_object = nullptr;
};

/// A failed call's error: code, source and description, as the error object carries them.
struct errorS {
    int32_t code = 1;
    std::u16string source = u"catalogue";
    std::u16string description;
};

/// Text helpers of the catalogue: UTF-8 to and from the system's UTF-16 texts, and the ASCII
/// case folding in which member, section and key names compare.
std::u16string fromUtf8(std::string_view text);
std::string toUtf8(std::u16string_view text);
bool sameName(std::u16string_view a, std::u16string_view b);
std::u16string foldName(std::u16string_view name);

/// Parses one variant token (<i4 n>, <bool 0|1>, <r8 x>, <i8 n>, <str "x">, <empty>, or a
/// quoted text); false when text is not one.
bool parseToken(std::u16string_view text, variantC* out);

} // namespace kivocat
