// The values of the core library's variants: copying and freeing by kind, the conversions of
// the converting reads, equality and the text forms.

#include "internal/kivoVariantValue.h"

#include "internal/kivoObjectParts.h"
#include "internal/kivoStringService.h"
#include "internal/kivoText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Only these four units count as blanks. A no-break space is not one of them, so a number with one
// beside it is refused as text beyond ASCII.
bool isBlank(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

// The text as ASCII without the blanks around it; false for a unit beyond ASCII.
bool asciiTrimmed(std::u16string_view text, std::string* out) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Text made only of blanks gives an empty result and true; parseNumber turns that away itself.
    out->clear();
    for (const char16_t unit : text) {
        // Refused rather than cut to a byte: U+0135 would otherwise lose its high byte and turn
        // into 0x35, the digit 5. On false, out may hold the units before the refused one.
        if (unit > 0x7F) {
            return false;
        }
        out->push_back(static_cast<char>(unit));
    }
    return true;
}

// A number that is the whole text (blanks around it aside): an integer when it has the form of
// one, else a double. False for anything else.
bool parseNumber(std::u16string_view text, bool* isInteger, int64_t* integer, double* real) {
    std::string ascii;
    if (!asciiTrimmed(text, &ascii) || ascii.empty()) {
        return false;
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // std::from_chars does not take a leading plus, so one is skipped here. A lone "+" and "++5"
    // are refused by the next test.
    if (*first == '+') {
        ++first;
    }
    if (first == last || *first == '+') {
        return false;
    }
    const auto whole = std::from_chars(first, last, *integer);
    // Both conditions are needed: "12.5" parses as 12 but stops at the point, so it goes on to the
    // double. So does 9223372036854775808, one past the int64 range. As *integer may already hold
    // the 12, callers must look at isInteger before using it.
    if (whole.ec == std::errc() && whole.ptr == last) {
        *isInteger = true;
        return true;
    }
    // The general format takes "12.5" and "1e3", and also "inf" and "nan". Hexadecimal is not
    // read: "0x10" stops after the 0 and is refused. The decimal sign is a point in any locale.
    const auto floating = std::from_chars(first, last, *real, std::chars_format::general);
    if (floating.ec != std::errc() || floating.ptr != last) {
        return false;
    }
    *isInteger = false;
    return true;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only the ASCII letters, for example a (97) to A (65). Other letters must match
        // exactly, so é and É differ.
        const auto fold = [](char16_t u) { return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

std::u16string integerText(int64_t value) {
    // The longest int64, -9223372036854775808, takes 20 characters. to_chars writes no terminator,
    // so the length comes from the end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return kivoText::widened(std::string_view(buffer, size_t(end - buffer)));
}

// The shortest text that reads back as the same double.
std::u16string doubleText(double value) {
    // The shortest form of a double takes at most 24 characters, so this always fits. A whole
    // number comes out without a point: 3.0 gives "3".
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return kivoText::widened(std::string_view(buffer, size_t(end - buffer)));
}

// The nearest integer of a finite double when it lies in [low, high].
bool roundedInto(double value, int64_t low, int64_t high, int64_t* out) {
    // NaN and the infinities have no nearest integer.
    if (!std::isfinite(value)) {
        return false;
    }
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    const double rounded = std::round(value);
    // 2^63 is exactly representable; the int64 range is [-2^63, 2^63).
    if (rounded < -9223372036854775808.0 || rounded >= 9223372036854775808.0) {
        return false;
    }
    const auto integer = static_cast<int64_t>(rounded);
    // toInt64 passes the full int64 limits, so this refuses nothing for it; toInt applies its
    // 32-bit limits itself.
    if (integer < low || integer > high) {
        return false;
    }
    *out = integer;
    return true;
}

bool sameObject(mzIUnknown* a, mzIUnknown* b) {
    // Null equals only null.
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    mzComCellS first;
    mzComCellS second;
    // One object can have different pointers for its different interfaces, so the arguments are
    // not compared directly. COM requires that asking for the base interface gives the same
    // pointer for the same object each time. If either object does not answer, they count as
    // different.
    const bool bothAnswer = a->QueryInterface(mzIIDS("mzIUnknown"), first) == 0 &&
                            b->QueryInterface(mzIIDS("mzIUnknown"), second) == 0;
    // Worked out before the cells are given null, since it needs both pointers.
    const bool same = bothAnswer && first.pointer == second.pointer;
    kivoHandOut(first, nullptr);
    kivoHandOut(second, nullptr);
    return same;
}

} // namespace

// A value holds a text only as a text and elements only as an array, so copies and moves touch
// the members of its kind alone (a value of the other kinds is a few words).
kivoValueC::kivoValueC(const kivoValueC& other)
    : m_kind(other.m_kind), m_integer(other.m_integer), m_real(other.m_real),
      m_object(other.m_object), m_type(other.m_type) {
    if (m_kind == mzVariantKindE::String) {
        m_text = other.m_text;
    } else if (m_kind == mzVariantKindE::Array) {
        m_elements = other.m_elements;
    }
    if (m_object != nullptr) {
        // The copy shares the object but owns a reference of its own, which release gives back.
        m_object->AddRef();
    }
    if (m_type != nullptr && other.m_custom != nullptr) {
        // A custom value is not shared: the type makes a second one, so each kivoValueC destroys
        // its own.
        m_custom = m_type->create(other.m_custom);
        // When the type cannot make a copy the new value becomes Empty. A value of kind Custom
        // therefore always has data behind it, which equals relies on; a caller that needs the
        // custom value must check the kind after copying.
        if (m_custom == nullptr) {
            m_kind = mzVariantKindE::Empty;
            m_type = nullptr;
        }
    }
}

kivoValueC::kivoValueC(kivoValueC&& other) noexcept {
    take(other);
}

kivoValueC& kivoValueC::operator=(const kivoValueC& other) {
    if (this == &other) {
        return *this;
    }
    // The short way copies only the kind and the two number fields, so it is right only while
    // isPlain excludes values that own a text, elements, an object or custom data. Otherwise a
    // full copy is built first and then moved in, so an exception while copying leaves this value
    // as it was.
    if (isPlain() && other.isPlain()) {
        m_kind = other.m_kind;
        m_integer = other.m_integer;
        m_real = other.m_real;
        return *this;
    }
    *this = kivoValueC(other);
    return *this;
}

kivoValueC& kivoValueC::operator=(kivoValueC&& other) noexcept {
    // Without this test release would destroy the very value that take is about to move.
    if (this == &other) {
        return *this;
    }
    // release must come first, because take overwrites the object and custom pointers without
    // giving them up.
    release();
    take(other);
    return *this;
}

kivoValueC::~kivoValueC() {
    release();
}

// Ownership changes sides without AddRef, Release or any type callback, which is why it can run
// under a variant's lock.
void kivoValueC::swap(kivoValueC& other) noexcept {
    // One side being a string is enough, as the other side's text then has to move across too.
    // These tests must stay ahead of the swap of m_kind, which they read.
    if (m_kind == mzVariantKindE::String || other.m_kind == mzVariantKindE::String) {
        m_text.swap(other.m_text);
    }
    if (m_kind == mzVariantKindE::Array || other.m_kind == mzVariantKindE::Array) {
        m_elements.swap(other.m_elements);
    }
    std::swap(m_kind, other.m_kind);
    std::swap(m_integer, other.m_integer);
    std::swap(m_real, other.m_real);
    std::swap(m_object, other.m_object);
    std::swap(m_type, other.m_type);
    std::swap(m_custom, other.m_custom);
}

// Expects this value to hold nothing, being new or just released. The other value is left Empty;
// its numbers stay behind but mean nothing for that kind.
void kivoValueC::take(kivoValueC& other) noexcept {
    m_kind = std::exchange(other.m_kind, mzVariantKindE::Empty);
    m_integer = other.m_integer;
    m_real = other.m_real;
    if (m_kind == mzVariantKindE::String) {
        m_text.swap(other.m_text);
    } else if (m_kind == mzVariantKindE::Array) {
        m_elements.swap(other.m_elements);
    }
    m_object = std::exchange(other.m_object, nullptr);
    m_type = std::exchange(other.m_type, nullptr);
    m_custom = std::exchange(other.m_custom, nullptr);
}

void kivoValueC::release() {
    if (m_object != nullptr) {
        // The pointer is cleared before Release runs, so code reached from there that touches this
        // value cannot release it a second time. The custom data below is handled the same way.
        std::exchange(m_object, nullptr)->Release();
    }
    if (m_type != nullptr && m_custom != nullptr) {
        m_type->destroy(std::exchange(m_custom, nullptr));
    }
    if (m_kind == mzVariantKindE::String) {
        m_text.clear();
    } else if (m_kind == mzVariantKindE::Array) {
        std::vector<kivoValueC> elements; // the value is empty before its elements go
        elements.swap(m_elements);
        m_kind = mzVariantKindE::Empty;
    }
    // Cleared only now, since destroying the custom data needed it.
    m_type = nullptr;
    m_kind = mzVariantKindE::Empty;
}

kivoValueC kivoValueC::ofBool(bool value) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::Bool;
    // Kept as 1 or 0 in the field the integers use, so the integer conversions and equality work
    // for bools without a case of their own.
    made.m_integer = value ? 1 : 0;
    return made;
}

kivoValueC kivoValueC::ofInt(int32_t value) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::Int;
    made.m_integer = value;
    return made;
}

kivoValueC kivoValueC::ofInt64(int64_t value) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::Int64;
    made.m_integer = value;
    return made;
}

kivoValueC kivoValueC::ofDouble(double value) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::Double;
    made.m_real = value;
    return made;
}

kivoValueC kivoValueC::ofText(std::u16string text) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::String;
    made.m_text = std::move(text);
    return made;
}

kivoValueC kivoValueC::ofArray(std::vector<kivoValueC> elements) {
    kivoValueC made;
    made.m_kind = mzVariantKindE::Array;
    made.m_elements = std::move(elements);
    return made;
}

kivoValueC kivoValueC::ofObject(mzIUnknown* object) {
    kivoValueC made;
    // The kind is Object even for a null pointer, so "no object" and Empty stay different values.
    made.m_kind = mzVariantKindE::Object;
    made.m_object = object;
    if (object != nullptr) {
        object->AddRef();
    }
    return made;
}

kivoValueC kivoValueC::ofCustom(const mzComCustomTypeS* type, const void* value) {
    kivoValueC made;
    // Returns an Empty value when type or value is null or the type cannot make a copy, so callers
    // tell failure by the kind. The caller's value is only read and stays the caller's.
    void* copy = type != nullptr && value != nullptr ? type->create(value) : nullptr;
    if (copy == nullptr) {
        return made;
    }
    made.m_kind = mzVariantKindE::Custom;
    made.m_type = type;
    made.m_custom = copy;
    return made;
}

// Goes by kind alone: bools count, while a string such as "5" does not, though toInt could read
// it.
bool kivoValueC::isNumeric() const {
    return m_kind == mzVariantKindE::Bool || m_kind == mzVariantKindE::Int ||
           m_kind == mzVariantKindE::Int64 || m_kind == mzVariantKindE::Double;
}

bool kivoValueC::toBool(bool* out) const {
    if (m_kind == mzVariantKindE::String) {
        // The words match in any letter case but without trimming, so " true " falls through to
        // the number reading and fails there. Other strings count as numbers: "0.0" gives false
        // and "2" gives true.
        if (equalsIgnoringCase(m_text, u"true") || equalsIgnoringCase(m_text, u"false")) {
            *out = equalsIgnoringCase(m_text, u"true");
            return true;
        }
    }
    double value = 0;
    if (!toDouble(&value)) {
        return false;
    }
    *out = value != 0;
    return true;
}

bool kivoValueC::toInt(int32_t* out) const {
    int64_t value = 0;
    // The limits apply after rounding: 2147483647.4 becomes 2147483647 and is accepted, while
    // 2147483647.5 becomes 2147483648 and is refused.
    if (!toInt64(&value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    *out = static_cast<int32_t>(value);
    return true;
}

bool kivoValueC::toInt64(int64_t* out) const {
    constexpr int64_t low = std::numeric_limits<int64_t>::min();
    constexpr int64_t high = std::numeric_limits<int64_t>::max();
    switch (m_kind) {
    case mzVariantKindE::Bool:
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
        *out = m_integer;
        return true;
    case mzVariantKindE::Double:
        return roundedInto(m_real, low, high, out);
    case mzVariantKindE::String: {
        bool isInteger = false;
        int64_t integer = 0;
        double real = 0;
        if (!parseNumber(m_text, &isInteger, &integer, &real)) {
            return false;
        }
        // Whole-number texts skip the double, which could not hold every int64 exactly. A text
        // like "2.5" is rounded to 3, and 9223372036854775808 arrives as a double and is refused
        // as too large.
        if (isInteger) {
            *out = integer;
            return true;
        }
        return roundedInto(real, low, high, out);
    }
    case mzVariantKindE::Empty:
    case mzVariantKindE::Array:
    case mzVariantKindE::Object:
    case mzVariantKindE::Custom:
        return false;
    }
    return false;
}

bool kivoValueC::toDouble(double* out) const {
    switch (m_kind) {
    // Integers beyond 2^53 may lose their last digits here: 9007199254740993 becomes
    // 9007199254740992.
    case mzVariantKindE::Bool:
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
        *out = static_cast<double>(m_integer);
        return true;
    case mzVariantKindE::Double:
        *out = m_real;
        return true;
    case mzVariantKindE::String: {
        bool isInteger = false;
        int64_t integer = 0;
        double real = 0;
        if (!parseNumber(m_text, &isInteger, &integer, &real)) {
            return false;
        }
        *out = isInteger ? static_cast<double>(integer) : real;
        return true;
    }
    case mzVariantKindE::Empty:
    case mzVariantKindE::Array:
    case mzVariantKindE::Object:
    case mzVariantKindE::Custom:
        return false;
    }
    return false;
}

bool kivoValueC::toText(std::u16string* out) const {
    switch (m_kind) {
    case mzVariantKindE::Bool:
        *out = m_integer != 0 ? u"true" : u"false";
        return true;
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
        *out = integerText(m_integer);
        return true;
    case mzVariantKindE::Double:
        *out = doubleText(m_real);
        return true;
    case mzVariantKindE::String:
        *out = m_text;
        return true;
    // An Empty value has no text, which is a failed conversion and not an empty string.
    case mzVariantKindE::Empty:
    case mzVariantKindE::Array:
    case mzVariantKindE::Object:
    case mzVariantKindE::Custom:
        return false;
    }
    return false;
}

bool kivoValueC::equals(const kivoValueC& other, bool ignoreCase) const {
    // Numbers are compared by value across kinds, so a bool true, an int 1 and a double 1.0 are
    // all equal.
    if (isNumeric() && other.isNumeric()) {
        // Two integers are compared as integers, because 9007199254740992 and 9007199254740993
        // would become the same double.
        if (m_kind != mzVariantKindE::Double && other.m_kind != mzVariantKindE::Double) {
            return m_integer == other.m_integer;
        }
        double a = 0;
        double b = 0;
        // A NaN is equal to nothing, not even to itself.
        return toDouble(&a) && other.toDouble(&b) && a == b;
    }
    // From here on the kinds must match: the string "1" does not equal the int 1.
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case mzVariantKindE::Empty:
        return true;
    case mzVariantKindE::String:
        return ignoreCase ? equalsIgnoringCase(m_text, other.m_text) : m_text == other.m_text;
    case mzVariantKindE::Array:
        if (m_elements.size() != other.m_elements.size()) {
            return false;
        }
        for (size_t i = 0; i < m_elements.size(); ++i) {
            // The elements follow the same rules, so an array of int 1 equals an array of double
            // 1.0, and nested arrays are compared in depth.
            if (!m_elements[i].equals(other.m_elements[i], ignoreCase)) {
                return false;
            }
        }
        return true;
    case mzVariantKindE::Object:
        return sameObject(m_object, other.m_object);
    case mzVariantKindE::Custom:
        // Two custom values are equal when they are of the same type record and their bytes match.
        // Padding and pointers inside them are compared as bytes too, so equal contents at
        // different addresses count as different.
        return m_type == other.m_type &&
               std::memcmp(m_custom, other.m_custom, m_type->valueSize) == 0;
    case mzVariantKindE::Bool:
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
    case mzVariantKindE::Double:
        return false; // handled above
    }
    return false;
}

// Tries the conversion to text first and handles only the kinds it refuses.
std::u16string kivoValueC::valueText() const {
    std::u16string text;
    if (toText(&text)) {
        return text;
    }
    switch (m_kind) {
    case mzVariantKindE::Array: {
        text = u"{";
        for (size_t i = 0; i < m_elements.size(); ++i) {
            // Goes through nested arrays: int 1 followed by an array of bool true gives "{1,
            // {true}}". Strings stand without quotes, and an Empty element leaves nothing between
            // its commas.
            text += (i == 0 ? u"" : u", ") + m_elements[i].valueText();
        }
        return text + u"}";
    }
    case mzVariantKindE::Object:
        return u"(object)";
    case mzVariantKindE::Custom:
        return u"<" + typeName() + u">";
    // Only Empty gets here and gives an empty text; toText has already answered for the other
    // kinds in this list.
    case mzVariantKindE::Empty:
    case mzVariantKindE::Bool:
    case mzVariantKindE::Int:
    case mzVariantKindE::Int64:
    case mzVariantKindE::Double:
    case mzVariantKindE::String:
        return {};
    }
    return {};
}

std::u16string kivoValueC::typeName() const {
    switch (m_kind) {
    case mzVariantKindE::Empty:
        return u"empty";
    case mzVariantKindE::Bool:
        return u"bool";
    case mzVariantKindE::Int:
        return u"int";
    case mzVariantKindE::Int64:
        return u"int64";
    case mzVariantKindE::Double:
        return u"double";
    case mzVariantKindE::String:
        return u"string";
    case mzVariantKindE::Array:
        return u"array";
    case mzVariantKindE::Object:
        return u"object";
    case mzVariantKindE::Custom: {
        // The record's owner writes its name as a text of this library's string service.
        mzStringHandle name = 0;
        // The text belongs to this call afterwards, so its units are copied out and the handle is
        // freed. If it cannot be read, the failure is not reported.
        m_type->typeName(&name);
        std::u16string units;
        (void)kivoReadText(name, &units);
        kivoFreeText(&name);
        return units;
    }
    }
    return {};
}

std::u16string kivoValueC::displayText() const {
    // The quotes tell the string "5" from the int 5. Quotes inside the text are not escaped, and
    // strings inside an array stay unquoted because valueText writes them.
    if (m_kind == mzVariantKindE::String) {
        return u"\"" + m_text + u"\"";
    }
    return valueText();
}
