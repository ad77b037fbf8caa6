// mzComStringC, the one text value of the system, and its character types mzComCharC and
// mzComCharRefC. A text value owns one handle of the string service; each of its operations
// is one or a few calls of that service.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>

#include "kivocore/mzIStringService.h"

class mzComCharRefC;

/// One UTF-16 code unit, a plain value.
class mzComCharC {
public:
    mzComCharC() = default;
    /// An 8-bit character widens as an unsigned byte: 0xE4 becomes U+00E4.
    mzComCharC(char c) : m_unit(static_cast<unsigned char>(c)) {}
    mzComCharC(char16_t unit) : m_unit(unit) {}
    mzComCharC(const mzComCharRefC& ref);

    char16_t unicode() const { return m_unit; }

    friend bool operator==(mzComCharC a, mzComCharC b) = default;
    friend std::strong_ordering operator<=>(mzComCharC a, mzComCharC b) = default;
    mzComCharC& operator+=(int32_t delta);
    mzComCharC& operator-=(int32_t delta);

    /// Copies mapped by the string service's single-unit case mapping.
    mzComCharC toUpper() const;
    mzComCharC toLower() const;
    /// The digit value 0-9, -1 for any other unit (0 when the service does not answer).
    int32_t characterValue() const;
    /// The service's character classes; false when the service does not answer.
    bool isSpace() const;
    bool isLetter() const;
    bool isPunct() const;
    bool isUpper() const;
    bool isLower() const;
    bool isDigit() const;

private:
    char16_t m_unit = 0;
};

/// One unit of a text, handed out by the non-const operator[]: it caches the unit and writes
/// every change back into the text. It is tied to the handle it was made from and must not be
/// used after that text is reassigned or destroyed.
class mzComCharRefC {
public:
    mzComCharRefC(mzStringHandle handle, uint32_t index);
    mzComCharRefC(const mzComCharRefC&) = default;

    operator char16_t() const { return m_unit; }
    /// Compares the cached unit with the byte value (0-255) of an 8-bit character.
    bool operator==(char c) const { return m_unit == static_cast<unsigned char>(c); }
    bool operator==(char16_t unit) const { return m_unit == unit; }

    mzComCharRefC& operator=(char16_t unit);
    mzComCharRefC& operator=(mzComCharC unit) { return *this = unit.unicode(); }
    /// An 8-bit character widens as an unsigned byte, as in mzComCharC.
    mzComCharRefC& operator=(char c) { return *this = mzComCharC(c); }
    /// Takes the other reference's unit (it does not rebind).
    mzComCharRefC& operator=(const mzComCharRefC& other) { return *this = other.m_unit; }
    mzComCharRefC& operator+=(int32_t delta);
    mzComCharRefC& operator-=(int32_t delta);
    void makeUpper();
    void makeLower();

private:
    char16_t m_unit = 0;
    mzStringHandle m_handle;
    uint32_t m_index;
};

/// A UTF-16 text: exactly one string-service handle, so it can be handed to the core library
/// and the tree service as one 8-byte value. Lengths and indexes count code units. Copying
/// copies the text, moving hands the handle over (the source then holds none and reads as
/// the empty text). A value must not be changed by one thread while another uses it.
/// A failed service call leaves what the caller initialised: a derived text without handle
/// (the empty text), 0 or false. Case mode 1 compares exactly, any other value ignores the
/// case of a-z.
class mzComStringC {
public:
    // ---- construction and assignment (mzComStringC.cpp) ----------------------------------
    mzComStringC();
    mzComStringC(const mzComStringC& other);
    mzComStringC(mzComStringC&& other) noexcept;
    /// From the system's 8-bit literals: each byte is the code point of its value (Latin-1).
    mzComStringC(const char* text, int32_t length = -1);
    mzComStringC(const char16_t* text, int32_t length = -1);
    explicit mzComStringC(mzComCharC unit);
    ~mzComStringC();

    mzComStringC& operator=(const mzComStringC& other);
    mzComStringC& operator=(mzComStringC&& other) noexcept;
    mzComStringC& operator=(const char* text);
    mzComStringC& operator=(const char16_t* text);

    /// The handle (0 for none); ownership stays with the value.
    mzStringHandle handle() const { return m_handle; }
    /// A value that takes over a handle made by the string service (for other services that
    /// answer texts as handles).
    static mzComStringC adoptHandle(mzStringHandle owned);
    /// Gives the handle up to the caller, who must destroy it; the value then holds none.
    mzStringHandle detachHandle();

    // ---- comparison: exact code-unit order; a comparison that fails is "not equal" ---------
    friend bool operator==(const mzComStringC& a, const mzComStringC& b);
    friend bool operator!=(const mzComStringC& a, const mzComStringC& b) { return !(a == b); }
    friend bool operator<(const mzComStringC& a, const mzComStringC& b);
    friend bool operator<=(const mzComStringC& a, const mzComStringC& b);
    friend bool operator>(const mzComStringC& a, const mzComStringC& b);
    friend bool operator>=(const mzComStringC& a, const mzComStringC& b);
    /// -1, 0 or 1; 1 when the service cannot compare.
    int32_t compare(const mzComStringC& other, int32_t caseMode) const;

    // ---- joining --------------------------------------------------------------------------
    friend mzComStringC operator+(const mzComStringC& a, const mzComStringC& b);
    friend mzComStringC operator+(const mzComStringC& a, const char* b);
    friend mzComStringC operator+(const mzComStringC& a, const char16_t* b);
    friend mzComStringC operator+(const char* a, const mzComStringC& b);
    friend mzComStringC operator+(const char16_t* a, const mzComStringC& b);
    mzComStringC& operator+=(const mzComStringC& other);
    mzComStringC& operator+=(const char* text);
    mzComStringC& operator+=(const char16_t* text);
    mzComStringC& prepend(const mzComStringC& other);

    // ---- access and sub-texts -------------------------------------------------------------
    int32_t length() const;
    bool isEmpty() const { return length() == 0; }
    mzComCharRefC operator[](uint32_t index);
    /// The unit at index; unit 0 outside the text.
    mzComCharC operator[](uint32_t index) const;
    /// count units from index (-1: the rest); an index at or beyond the end gives "".
    mzComStringC mid(int32_t index, int32_t count = -1) const;
    /// The first (last) count units; all of them for a negative or too large count.
    mzComStringC left(int32_t count) const;
    mzComStringC right(int32_t count) const;
    mzComStringC trimmed() const;
    /// Returns the text before the first separator and keeps what follows it; without a
    /// separator returns the whole text and keeps the empty text.
    mzComStringC splitFirst(const mzComStringC& separator);
    /// The same, moving the text before the separator into head; returns head.
    mzComStringC& splitFirst(mzComStringC& head, const mzComStringC& separator);

    // ---- search ---------------------------------------------------------------------------
    int32_t indexOf(const mzComStringC& pattern, int32_t from = 0, int32_t caseMode = 1) const;
    /// Searches backwards from `from` (-1: from the end).
    int32_t lastIndexOf(const mzComStringC& pattern, int32_t from = -1, int32_t caseMode = 1) const;
    bool contains(const mzComStringC& pattern, int32_t caseMode = 1) const;
    bool contains(mzComCharC unit, int32_t caseMode = 1) const;
    bool contains(char c, int32_t caseMode = 1) const { return contains(mzComCharC(c), caseMode); }
    bool startsWith(const mzComStringC& pattern, int32_t caseMode = 1) const;
    bool startsWith(mzComCharC unit, int32_t caseMode = 1) const;
    bool startsWith(char c, int32_t caseMode = 1) const;
    bool endsWith(const mzComStringC& pattern, int32_t caseMode = 1) const;
    bool endsWith(mzComCharC unit, int32_t caseMode = 1) const;
    bool endsWith(char c, int32_t caseMode = 1) const { return endsWith(mzComCharC(c), caseMode); }

    // ---- changes in place: the status-returning ones answer the service's code ------------
    uint32_t clear();
    uint32_t remove(int32_t index, int32_t count);
    /// Replaces every occurrence of before; the search goes on behind each inserted text.
    mzComStringC& replace(const mzComStringC& before, const mzComStringC& after,
                          int32_t caseMode = 1);
    mzComStringC& replace(uint32_t index, uint32_t count, const mzComStringC& after);
    /// ECMAScript expression; "$&", "$1" ... in the replacement. Unchanged when invalid.
    mzComStringC& replaceRegExp(const mzComStringC& expression, const mzComStringC& replacement);
    mzComStringC& fill(mzComCharC unit, int32_t count);
    uint32_t resize(int32_t length);
    uint32_t reserve(int32_t capacity);
    /// Map the letters a-z / A-Z only; every other unit stays ("straße" -> "STRAßE").
    mzComStringC& makeUpper();
    mzComStringC& makeLower();

    // ---- derived texts (mzComStringC_convert.cpp; characters in mzComStringC_chars.cpp)
    // -------------------------------------------
    mzComStringC toUpper() const;
    mzComStringC toLower() const;
    mzComStringC escaped() const;
    mzComStringC unescaped() const;
    /// The translation in a domain (the system's messages use "RurEvoZurido_md"), in the
    /// default domain, or with two further texts; the text itself when there is none.
    mzComStringC translate(const mzComStringC& domain) const;
    mzComStringC translate() const;
    mzComStringC translate(const mzComStringC& second, const mzComStringC& third) const;
    /// The text converted from the form older releases stored (both services give it as
    /// stored); empty when the string service cannot convert it.
    mzComStringC convertLegacyText() const;

    /// Fill the lowest-numbered placeholder "%1" ... "%99" (every occurrence of it), padded
    /// with fill to |fieldWidth| units, right-aligned when positive.
    mzComStringC arg(const mzComStringC& a, int32_t fieldWidth = 0, mzComCharC fill = u' ') const;
    mzComStringC arg(int32_t a, int32_t base = 10, int32_t fieldWidth = 0,
                     mzComCharC fill = u' ') const;
    mzComStringC arg(uint32_t a, int32_t base = 10, int32_t fieldWidth = 0,
                     mzComCharC fill = u' ') const;
    /// (Only for floating-point arguments, so that an integer call never lands here.)
    template <std::floating_point Double>
    mzComStringC arg(Double a, char format = 'g', int32_t precision = -1, int32_t fieldWidth = 0,
                     mzComCharC fill = u' ') const {
        return argDouble(static_cast<double>(a), format, precision, fieldWidth, fill);
    }
    mzComStringC arg(int64_t a, int32_t base = 10, int32_t fieldWidth = 0,
                     mzComCharC fill = u' ') const;

    // ---- factories ------------------------------------------------------------------------
    /// 8-bit text in the system's code page (UTF-8 here); invalid bytes become U+FFFD.
    static mzComStringC fromLocal8Bit(const char* text, int32_t length = -1);
    /// UTF-8; invalid sequences become U+FFFD.
    static mzComStringC fromUtf8(const char* text, int32_t length = -1);
    static mzComStringC fromUtf16(const char16_t* text, int32_t length = -1);
    static mzComStringC fromLatin1(const char* text, int32_t length = -1);
    static mzComStringC fromAscii(const char* text, int32_t length = -1);
    /// printf letter and precision: callers pass 'g' with 14 or 'f' with 3.
    static mzComStringC number(double value, char format = 'g', int32_t precision = 6);
    static mzComStringC number(int32_t value, int32_t base = 10);
    static mzComStringC number(uint32_t value, int32_t base = 10);
    static mzComStringC fromUInt(uint32_t value, int32_t base = 10);
    static mzComStringC fromInt64(int64_t value, int32_t base = 10);

    // ---- conversions out ------------------------------------------------------------------
    /// Decimal parses: leading white space skipped, trailing text ignored; 0 (and *ok false)
    /// when there is no number or it does not fit the type. toUInt and toUShort parse as toInt
    /// (a 32-bit signed number) and keep its low 32 or 16 bits: "-1" gives 0xFFFFFFFF and
    /// 0xFFFF. ok may be null.
    int32_t toInt(bool* ok = nullptr) const;
    int32_t toLong(bool* ok = nullptr) const;
    uint32_t toUInt(bool* ok = nullptr) const;
    uint16_t toUShort(bool* ok = nullptr) const;
    int64_t toInt64(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    /// UTF-8 bytes (surrogate pairs as one 4-byte sequence), what NX's text interfaces take.
    std::string toUtf8() const;
    /// The system's code page (UTF-8 here), for file names handed to the C library.
    std::string toLocal8Bit() const;
    /// Latin-1 bytes ('?' for characters above U+00FF), for class and object names.
    std::string toStdString() const;
    std::string toLatin1() const;
    /// The UTF-16 units.
    std::u16string toStdWString() const;
    /// The UTF-16 units as a character array for wide-character file functions.
    std::u16string toWCharArray() const;
    /// Writes the Latin-1 text to the debug channel (standard error).
    void debugOutput() const;

private:
    mzComStringC argDouble(double a, char format, int32_t precision, int32_t fieldWidth,
                           mzComCharC fill) const;
    struct adoptTag {};
    explicit mzComStringC(adoptTag) {}
    // Gives the value a handle (the empty text) when it has none, so edits have a target.
    void ensureHandle();
    // The exact order of a and b; false when the service could not compare.
    static bool order(const mzComStringC& a, const mzComStringC& b, int32_t* result);

    mzStringHandle m_handle = 0;
};

static_assert(sizeof(mzComStringC) == 8, "a text value is one string-service handle");
