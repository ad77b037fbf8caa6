// The catalogue's values: copies and references, converting reads, the token form of the
// journal and the option files, and the text helpers.

#include "kivocat/Variant.h"

#include "kivocat/ScriptObject.h"
#include "kivocore/mzIUnknown.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kivocat {

// Adds a reference of its own, so the caller keeps its own. A null pointer is allowed and still
// gives a value of kind Obj.
variantC::variantC(mzIUnknown* object) : m_kind(kindE::Obj), m_object(object) {
    if (m_object != nullptr) {
        m_object->AddRef();
    }
}

// Booleans share m_integer with the 64-bit integers and are stored as exactly 1 or 0, which lets
// operator== compare them as numbers.
variantC variantC::ofBool(bool value) {
    variantC v;
    v.m_kind = kindE::Bool;
    v.m_integer = value ? 1 : 0;
    return v;
}

variantC variantC::ofI8(int64_t value) {
    variantC v;
    v.m_kind = kindE::I8;
    v.m_integer = value;
    return v;
}

variantC::variantC(const variantC& other)
    : m_kind(other.m_kind), m_i4(other.m_i4), m_integer(other.m_integer), m_real(other.m_real),
      m_text(other.m_text), m_elements(other.m_elements), m_object(other.m_object) {
    // Both values release the object in their destructors, so the copy needs its own reference.
    if (m_object != nullptr) {
        m_object->AddRef();
    }
}

// The reference moves over with the pointer and the count stays the same. The source is left
// empty, so its destructor has nothing to release.
variantC::variantC(variantC&& other) noexcept
    : m_kind(other.m_kind), m_i4(other.m_i4), m_integer(other.m_integer), m_real(other.m_real),
      m_text(std::move(other.m_text)), m_elements(std::move(other.m_elements)),
      m_object(std::exchange(other.m_object, nullptr)) {
    other.m_kind = kindE::Empty;
}

variantC& variantC::operator=(const variantC& other) {
    if (this != &other) {
        // The copy is made first. If it runs out of memory, this value is still unchanged; the
        // move that follows does not throw.
        variantC copy(other);
        *this = std::move(copy);
    }
    return *this;
}

variantC& variantC::operator=(variantC&& other) noexcept {
    // Without this check a self-move would release the object and then go on using its pointer.
    if (this != &other) {
        release();
        m_kind = std::exchange(other.m_kind, kindE::Empty);
        m_i4 = other.m_i4;
        m_integer = other.m_integer;
        m_real = other.m_real;
        m_text = std::move(other.m_text);
        m_elements = std::move(other.m_elements);
        m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
}

variantC::~variantC() {
    release();
}

void variantC::release() {
    if (m_object != nullptr) {
        // The pointer is cleared before the Release, so a second release() finds nothing to give
        // back.
        std::exchange(m_object, nullptr)->Release();
    }
}

namespace {

// Accepts blanks and tabs around the number, but the rest must be a number to its last character:
// " 12.5 " gives 12.5 and "12mm" fails. The decimal sign is a point whatever the locale, and out
// is written on success alone.
bool parseNumber(std::u16string_view text, double* out) {
    std::string bytes = toUtf8(text);
    const size_t first = bytes.find_first_not_of(" \t");
    const size_t last = bytes.find_last_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    bytes = bytes.substr(first, last - first + 1);
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    if (error != std::errc() || end != bytes.data() + bytes.size()) {
        return false;
    }
    *out = value;
    return true;
}

// Escapes exactly what parseQuoted turns back, so a text survives the way through a journal or
// option file. A change here needs its counterpart there.
std::u16string quoted(const std::u16string& text) {
    std::u16string out = u"\"";
    for (char16_t unit : text) {
        switch (unit) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            out += unit;
        }
    }
    return out + u"\"";
}

// Writes the shortest digits that read back as the same double, so 0.1 stays "0.1". The longest
// such form has 24 characters and fits the buffer.
std::u16string realText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromUtf8(std::string_view(buffer, size_t(result.ptr - buffer)));
}

} // namespace

bool variantC::toInt(int32_t* out) const {
    double value = 0;
    // The range is checked before the conversion, because an int32_t cast of a larger value would
    // not be defined. NaN passes both comparisons, so it has to be caught by isfinite.
    if (!toDouble(&value) || !std::isfinite(value) || value < INT32_MIN || value > INT32_MAX) {
        return false;
    }
    *out = int32_t(std::lround(value));
    return true;
}

bool variantC::toDouble(double* out) const {
    switch (m_kind) {
    case kindE::I4:
        *out = double(m_i4);
        return true;
    case kindE::Bool:
    case kindE::I8:
        *out = double(m_integer);
        return true;
    case kindE::R8:
        *out = m_real;
        return true;
    case kindE::Str:
        return parseNumber(m_text, out);
    case kindE::Empty:
    case kindE::Arr:
    case kindE::Obj:
        return false;
    }
    return false;
}

// The plain form for handlers, without a type mark. Empty values, arrays and objects have no text
// and return false, unlike in render().
bool variantC::toText(std::u16string* out) const {
    switch (m_kind) {
    case kindE::Str:
        *out = m_text;
        return true;
    case kindE::Bool:
        *out = m_integer != 0 ? u"true" : u"false";
        return true;
    case kindE::I4:
        *out = fromUtf8(std::to_string(m_i4));
        return true;
    case kindE::I8:
        *out = fromUtf8(std::to_string(m_integer));
        return true;
    case kindE::R8:
        *out = realText(m_real);
        return true;
    case kindE::Empty:
    case kindE::Arr:
    case kindE::Obj:
        return false;
    }
    return false;
}

// The token form names the type, so the integer 1, the 64-bit 1 and the text "1" look different in
// the journal. parseToken reads these tokens back, except those of arrays and objects.
std::u16string variantC::render() const {
    switch (m_kind) {
    case kindE::Empty:
        return u"<empty>";
    case kindE::Bool:
        return m_integer != 0 ? u"<bool 1>" : u"<bool 0>";
    case kindE::I4:
        return u"<i4 " + fromUtf8(std::to_string(m_i4)) + u">";
    case kindE::I8:
        return u"<i8 " + fromUtf8(std::to_string(m_integer)) + u">";
    case kindE::R8:
        return u"<r8 " + realText(m_real) + u">";
    case kindE::Str:
        return quoted(m_text);
    case kindE::Arr:
        return u"<arr " + fromUtf8(std::to_string(m_elements.size())) + u">";
    case kindE::Obj: {
        // The label is looked up by address in the live list. An object that is not in the list,
        // or a null pointer, is shown as a bare <obj>.
        const std::optional<std::u16string> label = scriptObjectC::labelOf(m_object);
        return label ? u"<obj " + *label + u">" : u"<obj>";
    }
    }
    return u"<empty>";
}

bool variantC::operator==(const variantC& other) const {
    // No conversion takes place: an I4 of 1 and an I8 of 1 are not equal. Objects are equal when
    // they are the same pointer.
    if (m_kind != other.m_kind) {
        return false;
    }
    switch (m_kind) {
    case kindE::Empty:
        return true;
    case kindE::I4:
        return m_i4 == other.m_i4;
    case kindE::Bool:
    case kindE::I8:
        return m_integer == other.m_integer;
    case kindE::R8:
        return m_real == other.m_real;
    case kindE::Str:
        return m_text == other.m_text;
    case kindE::Arr:
        return m_elements == other.m_elements;
    case kindE::Obj:
        return m_object == other.m_object;
    }
    return false;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = uint8_t(text[i]);
        // This stays in force when the lead byte is not valid or its sequence is cut off by the
        // end of the text. One byte is then skipped, so the loop goes on and ends.
        uint32_t code = 0xFFFD;
        size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte >> 5) == 0x6 && i + 1 < text.size()) {
            // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9.
            code = ((byte & 0x1Fu) << 6) | (uint8_t(text[i + 1]) & 0x3Fu);
            length = 2;
        } else if ((byte >> 4) == 0xE && i + 2 < text.size()) {
            code = ((byte & 0x0Fu) << 12) | ((uint8_t(text[i + 1]) & 0x3Fu) << 6) |
                   (uint8_t(text[i + 2]) & 0x3Fu);
            length = 3;
        } else if ((byte >> 3) == 0x1E && i + 3 < text.size()) {
            code = ((byte & 0x07u) << 18) | ((uint8_t(text[i + 1]) & 0x3Fu) << 12) |
                   ((uint8_t(text[i + 2]) & 0x3Fu) << 6) | (uint8_t(text[i + 3]) & 0x3Fu);
            length = 4;
        }
        i += length;
        if (code >= 0x10000) {
            // Codes above 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
            // splits into D83D and DE00.
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
    }
    return out;
}

std::string toUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            // A half without its partner has no UTF-8 form, so the replacement character is
            // written and the original unit is lost.
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Changes ASCII letters alone and keeps the length. The folded form is the key of the
// registrations, the absences and the stored values, so lookups must fold in the same way.
std::u16string foldName(std::u16string_view name) {
    std::u16string folded(name);
    for (char16_t& unit : folded) {
        if (unit >= u'a' && unit <= u'z') {
            unit = char16_t(unit - 32);
        }
    }
    return folded;
}

bool sameName(std::u16string_view a, std::u16string_view b) {
    // Folding does not change the length, so names of different length are told apart without
    // making the two copies.
    return a.size() == b.size() && foldName(a) == foldName(b);
}

namespace {

// A quoted text with the escapes of the neutral text; false when it is not one whole.
bool parseQuoted(std::u16string_view text, std::u16string* out) {
    // The length check keeps a single quote mark from serving as both the opening and the closing
    // one.
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"') {
        return false;
    }
    std::u16string units;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char16_t unit = text[i];
        if (unit == u'"') {
            return false;
        }
        if (unit == u'\\') {
            // A backslash right before the closing quote has nothing to escape, so the text is
            // incomplete.
            if (i + 2 >= text.size()) {
                return false;
            }
            const char16_t next = text[++i];
            // Apart from n and t, the escaped character stands for itself, which covers the quote
            // and the backslash.
            unit = next == u'n' ? u'\n' : next == u't' ? u'\t' : next;
        }
        units += unit;
    }
    *out = std::move(units);
    return true;
}

// The whole text must be digits with an optional minus. On false, out may already hold a partial
// result: "12x" writes 12.
bool parseInteger(std::u16string_view text, int64_t* out) {
    const std::string bytes = toUtf8(text);
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), *out);
    return error == std::errc() && end == bytes.data() + bytes.size() && !bytes.empty();
}

} // namespace

// Reads a quoted text or a token of the form <kind body>. On false, out is untouched.
bool parseToken(std::u16string_view text, variantC* out) {
    std::u16string units;
    if (parseQuoted(text, &units)) {
        *out = variantC(std::move(units));
        return true;
    }
    if (text.size() < 2 || text.front() != u'<' || text.back() != u'>') {
        return false;
    }
    const std::u16string_view inner = text.substr(1, text.size() - 2);
    if (inner == u"empty") {
        *out = variantC();
        return true;
    }
    // Splits at the first blank, so a quoted body may contain more of them. "<i4 42>" gives the
    // kind i4 and the body 42.
    const size_t blank = inner.find(u' ');
    if (blank == std::u16string_view::npos) {
        return false;
    }
    const std::u16string_view kind = inner.substr(0, blank);
    const std::u16string_view body = inner.substr(blank + 1);
    int64_t integer = 0;
    // A number too large for i4 is refused and not widened: "<i4 3000000000>" matches no later
    // kind and ends in false.
    if (kind == u"i4" && parseInteger(body, &integer) && integer >= INT32_MIN &&
        integer <= INT32_MAX) {
        *out = variantC(int32_t(integer));
        return true;
    }
    if (kind == u"i8" && parseInteger(body, &integer)) {
        *out = variantC::ofI8(integer);
        return true;
    }
    if (kind == u"bool" && (body == u"0" || body == u"1")) {
        *out = variantC::ofBool(body == u"1");
        return true;
    }
    double real = 0;
    if (kind == u"r8" && parseNumber(body, &real)) {
        *out = variantC(real);
        return true;
    }
    if (kind == u"str" && parseQuoted(body, &units)) {
        *out = variantC(std::move(units));
        return true;
    }
    return false;
}

} // namespace kivocat
