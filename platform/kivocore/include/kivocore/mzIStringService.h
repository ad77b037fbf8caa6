// The string service of the core library: every text of the system is a handle of this
// service, and every text operation is one call of it, in this fixed interface order.
#pragma once

#include <cstdint>

#include "kivocore/mzIByteReceiver.h"
#include "kivocore/mzIUnknown.h"

/// A text of the string service: 8 opaque bytes, 0 for no text. Made by the creating
/// operations (create, copy, the imports, everything with a handle out cell) and freed by
/// destroy; every other operation leaves ownership as it is.
typedef uint64_t mzStringHandle;

/// The operations of positions 3 to 79. Every operation returns 0 on success and writes its
/// answer through its last argument; on failure the answer cell keeps what the caller put in.
/// Lengths, indexes and counts are in UTF-16 code units; an import length of -1 reads to the
/// terminating zero, a count of -1 runs to the end. Case mode 1 compares code units exactly,
/// any other value ignores the case of the letters a-z. A null text reads as the empty text.
/// One handle must not be used by two threads at once; different handles may.
struct mzIStringServiceBase : mzIUnknown {
    // Construction, destruction and assignment (3-6).
    virtual uint32_t create(mzStringHandle* out) = 0;
    virtual uint32_t copy(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t assign(mzStringHandle target, mzStringHandle source) = 0;
    /// Frees the text in *cell and sets the cell to 0.
    virtual uint32_t destroy(mzStringHandle* cell) = 0;

    // Imports (7-12): a null pointer is the empty text.
    virtual uint32_t fromLocal8Bit(const char* text, int32_t length, mzStringHandle* out) = 0;
    virtual uint32_t fromUtf16(const char16_t* text, int32_t length, mzStringHandle* out) = 0;
    virtual uint32_t reservedImport(const void* first, const void* second, int32_t value,
                                    mzStringHandle* out) = 0;
    virtual uint32_t fromUtf8(const char* text, int32_t length, mzStringHandle* out) = 0;
    /// The form of the system's own 8-bit literals: each byte is the code point of its value.
    virtual uint32_t fromLatin1(const char* text, int32_t length, mzStringHandle* out) = 0;
    virtual uint32_t fromWideChars(const char16_t* text, int32_t length, mzStringHandle* out) = 0;

    // Exports (13-18): the data go to the receiver in one append call.
    virtual uint32_t toLocal8Bit(mzStringHandle text, mzIByteReceiver* receiver) = 0;
    virtual uint32_t toUtf16(mzStringHandle text, mzIWCharReceiver* receiver) = 0;
    virtual uint32_t reservedExport(mzStringHandle text, uint64_t argument,
                                    mzIByteReceiver* receiver) = 0;
    /// Returns what the receiver's append returned.
    virtual uint32_t toUtf8(mzStringHandle text, mzIByteReceiver* receiver) = 0;
    /// Characters above U+00FF become '?'.
    virtual uint32_t toLatin1(mzStringHandle text, mzIByteReceiver* receiver) = 0;
    virtual uint32_t toWideChars(mzStringHandle text, mzIWCharReceiver* receiver) = 0;

    // Joining and sub-texts (19-25).
    virtual uint32_t append(mzStringHandle text, mzStringHandle other) = 0;
    virtual uint32_t prepend(mzStringHandle text, mzStringHandle other) = 0;
    /// An index at or beyond the end gives the empty text; a negative index fails.
    virtual uint32_t mid(mzStringHandle text, int32_t index, int32_t count,
                         mzStringHandle* out) = 0;
    /// A negative count or one beyond the length gives the whole text (also for right).
    virtual uint32_t left(mzStringHandle text, int32_t count, mzStringHandle* out) = 0;
    virtual uint32_t right(mzStringHandle text, int32_t count, mzStringHandle* out) = 0;
    virtual uint32_t length(mzStringHandle text, int32_t* out) = 0;
    virtual uint32_t reservedIntProperty(mzStringHandle text, int32_t* out) = 0;

    // Placeholder fillers (26-29): a new text in which every "%n" with the lowest number n
    // (1 to 99) still present is replaced by the argument, padded with fill to |fieldWidth|
    // units (right-aligned when positive, left-aligned when negative). Bases 2 to 36.
    virtual uint32_t arg(mzStringHandle text, mzStringHandle argument, int32_t fieldWidth,
                         char16_t fill, mzStringHandle* out) = 0;
    virtual uint32_t arg(mzStringHandle text, double argument, int32_t fieldWidth, char format,
                         int32_t precision, char16_t fill, mzStringHandle* out) = 0;
    virtual uint32_t arg(mzStringHandle text, uint32_t argument, int32_t fieldWidth, int32_t base,
                         char16_t fill, mzStringHandle* out) = 0;
    virtual uint32_t arg(mzStringHandle text, int32_t argument, int32_t fieldWidth, int32_t base,
                         char16_t fill, mzStringHandle* out) = 0;

    // Editing and comparison (30-46).
    /// Replaces every occurrence in place; the search goes on behind each inserted text.
    virtual uint32_t replaceAll(mzStringHandle text, mzStringHandle pattern,
                                mzStringHandle replacement, int32_t caseMode) = 0;
    virtual uint32_t replaceRange(mzStringHandle text, int32_t index, int32_t count,
                                  mzStringHandle replacement) = 0;
    virtual uint32_t clear(mzStringHandle text) = 0;
    /// -1, 0 or 1 in code-unit order.
    virtual uint32_t compare(mzStringHandle text, mzStringHandle other, int32_t caseMode,
                             int32_t* out) = 0;
    /// A backslash takes the next unit literally, "\n" becoming a line feed.
    virtual uint32_t unescape(mzStringHandle text, mzStringHandle* out) = 0;
    /// Line feed, double quote and backslash become "\n", "\"" and "\\".
    virtual uint32_t escape(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t fill(mzStringHandle text, char16_t unit, int32_t count) = 0;
    /// format is a printf letter (e, E, f, F, g, G); a negative precision means 6.
    virtual uint32_t fromDouble(double value, char format, int32_t precision,
                                mzStringHandle* out) = 0;
    virtual uint32_t fromInt(int32_t value, int32_t base, mzStringHandle* out) = 0;
    virtual uint32_t fromUInt(uint32_t value, int32_t base, mzStringHandle* out) = 0;
    virtual uint32_t trimmed(mzStringHandle text, mzStringHandle* out) = 0;
    /// First position at or after from, -1 when there is none.
    virtual uint32_t indexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                             int32_t caseMode, int32_t* out) = 0;
    /// Last position at or before from (negative: from the end), -1 when there is none.
    virtual uint32_t lastIndexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                                 int32_t caseMode, int32_t* out) = 0;
    virtual uint32_t reserved43() = 0;
    virtual uint32_t remove(mzStringHandle text, int32_t index, int32_t count) = 0;
    /// A longer length pads with zero units.
    virtual uint32_t resize(mzStringHandle text, int32_t length) = 0;
    virtual uint32_t reserve(mzStringHandle text, int32_t capacity) = 0;

    // Parses (47-51): leading white space is skipped and what follows the number ignored; no
    // number, or one outside the type's range, fails with *ok false. ok may be null. toUShort
    // and toUInt parse as toInt (32-bit signed) and keep the number's low 16 or 32 bits.
    virtual uint32_t toDouble(mzStringHandle text, double* out, bool* ok) = 0;
    virtual uint32_t toInt(mzStringHandle text, int32_t* out, bool* ok) = 0;
    virtual uint32_t toLong(mzStringHandle text, int32_t* out, bool* ok) = 0;
    virtual uint32_t toUShort(mzStringHandle text, uint16_t* out, bool* ok) = 0;
    virtual uint32_t toUInt(mzStringHandle text, uint32_t* out, bool* ok) = 0;

    // Case and single units (52-59). Whole texts change only the letters a-z and A-Z; single
    // units follow the Unicode case mapping.
    virtual uint32_t charToUpper(char16_t* unit) = 0;
    virtual uint32_t makeUpper(mzStringHandle text) = 0;
    virtual uint32_t charToLower(char16_t* unit) = 0;
    virtual uint32_t makeLower(mzStringHandle text) = 0;
    virtual uint32_t toUpper(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t toLower(mzStringHandle text, mzStringHandle* out) = 0;
    /// Fails for an index outside the text.
    virtual uint32_t charAt(mzStringHandle text, uint32_t index, char16_t* out) = 0;
    virtual uint32_t setCharAt(mzStringHandle text, uint32_t index, char16_t unit) = 0;

    // Character classes (60-66), by the Unicode character data.
    virtual uint32_t isSpace(char16_t unit, bool* out) = 0;
    /// The class of letters: a name keeps its letters and digits (61 and 66).
    virtual uint32_t isLetter(char16_t unit, bool* out) = 0;
    virtual uint32_t isPunct(char16_t unit, bool* out) = 0;
    virtual uint32_t isUpper(char16_t unit, bool* out) = 0;
    /// The value of a decimal digit 0-9, -1 for every other unit.
    virtual uint32_t characterValue(char16_t unit, int32_t* out) = 0;
    virtual uint32_t isLower(char16_t unit, bool* out) = 0;
    virtual uint32_t isDigit(char16_t unit, bool* out) = 0;
    virtual uint32_t reserved67() = 0;
    virtual uint32_t reserved68() = 0;

    // Translation (69-71): a text without translation comes back as it is.
    virtual uint32_t translate(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t translate(mzStringHandle text, mzStringHandle domain, mzStringHandle* out) = 0;
    virtual uint32_t translate(mzStringHandle text, mzStringHandle second, mzStringHandle third,
                               mzStringHandle* out) = 0;

    // Position 72 and 74-78 have no caller in the plug-in; they answer 1.
    virtual uint32_t reservedBinary(mzStringHandle text, mzStringHandle other,
                                    mzStringHandle* out) = 0;
    /// A new text converted from the form older releases stored (read from the older form of
    /// the part identity attribute).
    virtual uint32_t convertLegacyText(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t reservedUnary74(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t reservedUnary75(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t reservedUnary76(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t reservedUnary77(mzStringHandle text, mzStringHandle* out) = 0;
    virtual uint32_t reservedUnary78(mzStringHandle text, mzStringHandle* out) = 0;

    /// Replaces every match of the ECMAScript expression in place; the replacement may use
    /// "$&", "$1" to "$99", "$`", "$'" and "$$". Fails for an invalid expression.
    virtual uint32_t replaceRegExp(mzStringHandle text, mzStringHandle expression,
                                   mzStringHandle replacement) = 0;

protected:
    ~mzIStringServiceBase() = default;
};

/// The string service, identity "mzIStringService": the base operations and 64-bit numbers.
struct mzIStringService : mzIStringServiceBase {
    using mzIStringServiceBase::arg;
    virtual uint32_t arg(mzStringHandle text, int64_t argument, int32_t fieldWidth, int32_t base,
                         char16_t fill, mzStringHandle* out) = 0;
    virtual uint32_t toInt64(mzStringHandle text, int64_t* out, bool* ok) = 0;
    virtual uint32_t fromInt64(int64_t value, int32_t base, mzStringHandle* out) = 0;

protected:
    ~mzIStringService() = default;
};

/// The exported getter: stores one counted reference to the string service in *cell.
typedef void (*getStringServiceFn)(mzIStringService** cell);
