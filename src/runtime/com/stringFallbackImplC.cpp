// The operations of the local string service: handles are addresses of heap UTF-16 strings;
// the text work itself is in stringFallbackImplC_text.cpp.

#include "runtime/com/stringFallbackImplC.h"

#include "runtime/com/internal/fallbackGuard.h"
#include "runtime/com/internal/fallbackText.h"

#include "os/osModule.h"
#include "os/osText.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Every operation runs through guarded.
using fallbackGuard::guarded;

using textT = std::u16string;

// A handle is the address of a heap textT made by deliver, and this undoes deliver's cast. Handle
// 0 gives a null pointer, so whoever dereferences the result must rule out 0 first, as readText
// and editText do.
textT* textAt(mzStringHandle handle) {
    return reinterpret_cast<textT*>(static_cast<std::uintptr_t>(handle));
}

// A null handle reads as the empty text (one that is never destroyed, so that values destroyed
// late at exit can still be read).
const textT& readText(mzStringHandle handle) {
    // The initialiser runs once even when several threads read a null handle for the first time,
    // so they share one empty text.
    static const textT* const empty = [] {
        auto* made = new textT;
        osKeepForProcessLife(made);
        return made;
    }();
    // The result refers to the stored text itself and is no copy. It holds until that text is
    // changed or destroyed, so an edit that also reads another handle has to reckon with both
    // being the same text.
    return handle == 0 ? *empty : *textAt(handle);
}

// Writes a plain result and gives the status code: 0 when written, 1 for a null out. The value
// arrives by copy, so out may point at the place it was computed from, as in charToUpper.
template <class Value> uint32_t answer(Value value, Value* out) {
    if (out == nullptr) {
        return 1;
    }
    *out = value;
    return 0;
}

// Moves the text into a new heap string and gives its address away as a handle. The caller owns it
// from then on and gives it back through destroy. A null out is refused before the allocation, so
// no string is made that nobody could free.
uint32_t deliver(textT text, mzStringHandle* out) {
    if (out == nullptr) {
        return 1;
    }
    *out =
        static_cast<mzStringHandle>(reinterpret_cast<std::uintptr_t>(new textT(std::move(text))));
    return 0;
}

// Runs an in-place edit on a live text; a null target cannot be edited.
template <class Edit> uint32_t editText(mzStringHandle handle, Edit edit) {
    // The edit works directly on the stored string, so other holders of the same handle see the
    // change. It answers true for done and false for refused, which become 0 and 1. The edits with
    // index or count limits test them before touching the text, so a refusal there leaves it as it
    // was.
    return guarded([&]() -> uint32_t {
        if (handle == 0) {
            return 1;
        }
        return edit(*textAt(handle)) ? 0 : 1;
    });
}

// Shared by the byte imports, which differ only in the code page. A length of -1 means the text
// ends at its first zero byte, and anything lower is refused. A null text with an accepted length
// gives a new empty text, not a failure.
uint32_t importBytes(osCodePage page, const char* text, int32_t length, mzStringHandle* out) {
    return guarded([&]() -> uint32_t {
        if (length < -1) {
            return 1;
        }
        std::string_view bytes;
        if (text != nullptr) {
            // Only an explicit length keeps zero bytes inside the text: for the bytes 'a', 0, 'b'
            // a length of 3 takes all three, while -1 stops after 'a'.
            bytes = length < 0 ? std::string_view(text) : std::string_view(text, length);
        }
        return deliver(osMultiByteToWide(page, bytes), out);
    });
}

// Follows the length rules of importBytes, but the units are copied as they stand, with no
// conversion or check of surrogate pairs. The length is tested first, so -2 fails even with a null
// text.
uint32_t importUnits(const char16_t* text, int32_t length, mzStringHandle* out) {
    return guarded([&]() -> uint32_t {
        if (length < -1) {
            return 1;
        }
        if (text == nullptr) {
            return deliver(textT(), out);
        }
        return deliver(length < 0 ? textT(text) : textT(text, length), out);
    });
}

// Converts the whole text and hands it to the receiver in one append. passResult decides whether
// the receiver's own answer becomes the result; otherwise the export answers 0 once append has
// returned, whatever the receiver said.
uint32_t exportBytes(osCodePage page, mzStringHandle text, mzIByteReceiver* receiver,
                     bool passResult) {
    return guarded([&]() -> uint32_t {
        if (receiver == nullptr) {
            return 1;
        }
        const std::string bytes = osWideToMultiByte(page, readText(text));
        // The bytes live in a local string, so the pointer is good only during this call and a
        // receiver that wants to keep them must copy them. An empty text still makes the call,
        // with length 0.
        const uint32_t accepted =
            receiver->append(bytes.data(), static_cast<int32_t>(bytes.size()));
        return passResult ? accepted : 0;
    });
}

uint32_t exportUnits(mzStringHandle text, mzIWCharReceiver* receiver) {
    return guarded([&]() -> uint32_t {
        if (receiver == nullptr) {
            return 1;
        }
        const textT& units = readText(text);
        // The receiver reads the stored units in place, without a copy in between, so it must not
        // edit or destroy this text while append runs. Its answer is not passed on.
        receiver->append(units.data(), static_cast<int32_t>(units.size()));
        return 0;
    });
}

// Common end of the numeric arg overloads, which format the digits first and then place them here.
// Null digits stand for a number that could not be formatted, such as one in a refused base, and
// give 1 with out untouched.
uint32_t numberArg(mzStringHandle text, const textT* digits, int32_t fieldWidth, char16_t fill,
                   mzStringHandle* out) {
    if (digits == nullptr) {
        return 1;
    }
    return guarded([&] {
        return deliver(
            fallbackText::fillNumberPlaceholder(readText(text), *digits, fieldWidth, fill), out);
    });
}

// Turns the formatter's true or false into the status code, so callers test for 0 and read digits
// only then.
template <class Value> uint32_t signedText(Value value, int32_t base, textT* digits) {
    return fallbackText::formatSigned(value, base, digits) ? 0 : 1;
}

// Writes the parse result: the value and true, or (value untouched) false and code 1.
template <class Value, class Parse>
uint32_t parseInto(mzStringHandle text, Value* out, bool* ok, Parse parse) {
    return guarded([&]() -> uint32_t {
        Value value{};
        // A null out counts as a failed parse and the text is not even read. The value is parsed
        // into a local first, so a failed parse cannot leave a half-made number in the caller's
        // variable.
        const bool good = out != nullptr && parse(readText(text), &value);
        // The flag is optional. It is written on success and on failure alike, so a caller may
        // rely on either the flag or the returned code.
        if (ok != nullptr) {
            *ok = good;
        }
        // good implies that out is not null, so answer gives 0 here.
        return good ? answer(value, out) : 1;
    });
}

// Parses in 64 bits with the target type's own limits as bounds, so that one parser serves the
// 32-bit and 64-bit conversions. For int32_t the bounds are -2147483648 and 2147483647, and
// narrowing a number within them loses nothing.
template <class Value> uint32_t parseSigned(mzStringHandle text, Value* out, bool* ok) {
    return parseInto(text, out, ok, [](const textT& t, Value* value) {
        std::int64_t wide = 0;
        const bool good = fallbackText::parseInteger(t, std::numeric_limits<Value>::min(),
                                                     std::numeric_limits<Value>::max(), &wide);
        *value = static_cast<Value>(wide);
        // After a failure value may hold anything the cast gave; parseInto then drops it.
        return good;
    });
}

// toUInt and toUShort parse as toInt does (a 32-bit signed number) and keep the low bits of
// its two's complement: "-1" gives 0xFFFFFFFF and 0xFFFF, "70000" as 16 bits 4464.
template <class Value> uint32_t parseLowBits(mzStringHandle text, Value* out, bool* ok) {
    // The bounds are those of int32_t whatever Value is, so 70000 is within them for a 16-bit
    // target too: 70000 - 65536 = 4464 is kept. The step through uint32_t makes the wrap of
    // negative numbers explicit before the cut to the target width.
    return parseInto(text, out, ok, [](const textT& t, Value* value) {
        std::int64_t wide = 0;
        const bool good =
            fallbackText::parseInteger(t, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max(), &wide);
        *value = static_cast<Value>(static_cast<std::uint32_t>(wide));
        return good;
    });
}

uint32_t classify(bool yes, bool* out) {
    return answer(yes, out);
}

} // namespace

// Answers for the string service interface itself and leaves other identifiers to the base class.
// The cast fixes which base's pointer goes into the cell.
uint32_t stringFallbackImplC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    if (iid == mzIIDSOf<mzIStringService>()) {
        mzComCellAssign(out, static_cast<mzIStringService*>(this));
        return 0;
    }
    return mzComBaseC::QueryInterface(iid, out);
}

// Makes a real, empty text. That differs from handle 0, which also reads as empty but is refused
// by the edits.
uint32_t stringFallbackImplC::create(mzStringHandle* out) {
    return guarded([&] { return deliver(textT(), out); });
}

// The copy is independent of its source. Copying handle 0 gives a new empty text, which can be
// edited.
uint32_t stringFallbackImplC::copy(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] { return deliver(readText(text), out); });
}

// Keeps the target's handle and replaces its content. A null source empties the target, and
// assigning a text to itself leaves it unchanged.
uint32_t stringFallbackImplC::assign(mzStringHandle target, mzStringHandle source) {
    return editText(target, [&](textT& t) {
        t = readText(source);
        return true;
    });
}

// Takes the address of the handle so that it can be zeroed: a second destroy through the same cell
// then deletes null, which does nothing, and answers 0. Other copies of the handle are not reset
// and must not be used afterwards.
uint32_t stringFallbackImplC::destroy(mzStringHandle* cell) {
    if (cell == nullptr) {
        return 1;
    }
    delete textAt(*cell);
    *cell = 0;
    return 0;
}

uint32_t stringFallbackImplC::fromLocal8Bit(const char* text, int32_t length, mzStringHandle* out) {
    return importBytes(osCodePage::System, text, length, out);
}

uint32_t stringFallbackImplC::fromUtf16(const char16_t* text, int32_t length, mzStringHandle* out) {
    return importUnits(text, length, out);
}

uint32_t stringFallbackImplC::fromUtf8(const char* text, int32_t length, mzStringHandle* out) {
    return importBytes(osCodePage::Utf8, text, length, out);
}

uint32_t stringFallbackImplC::fromLatin1(const char* text, int32_t length, mzStringHandle* out) {
    return importBytes(osCodePage::Latin1, text, length, out);
}

uint32_t stringFallbackImplC::fromWideChars(const char16_t* text, int32_t length,
                                            mzStringHandle* out) {
    return importUnits(text, length, out);
}

uint32_t stringFallbackImplC::toLocal8Bit(mzStringHandle text, mzIByteReceiver* receiver) {
    return exportBytes(osCodePage::System, text, receiver, false);
}

uint32_t stringFallbackImplC::toUtf16(mzStringHandle text, mzIWCharReceiver* receiver) {
    return exportUnits(text, receiver);
}

uint32_t stringFallbackImplC::toUtf8(mzStringHandle text, mzIByteReceiver* receiver) {
    return exportBytes(osCodePage::Utf8, text, receiver, true);
}

uint32_t stringFallbackImplC::toLatin1(mzStringHandle text, mzIByteReceiver* receiver) {
    return exportBytes(osCodePage::Latin1, text, receiver, false);
}

uint32_t stringFallbackImplC::toWideChars(mzStringHandle text, mzIWCharReceiver* receiver) {
    return exportUnits(text, receiver);
}

uint32_t stringFallbackImplC::append(mzStringHandle text, mzStringHandle other) {
    return editText(text, [&](textT& t) {
        t += textT(readText(other)); // the copy keeps text.append(text) sound
        return true;
    });
}

uint32_t stringFallbackImplC::prepend(mzStringHandle text, mzStringHandle other) {
    return editText(text, [&](textT& t) {
        // The operand is copied before the insert, so a text can be put before itself: "ab"
        // becomes "abab".
        t.insert(0, textT(readText(other)));
        return true;
    });
}

// Gives a new text with count units from index on, cut off at the end of the text. From "abcdef",
// index 4 and count 10 give "ef", and a negative count takes the rest. A negative index fails,
// while one at or past the end gives an empty text and code 0.
uint32_t stringFallbackImplC::mid(mzStringHandle text, int32_t index, int32_t count,
                                  mzStringHandle* out) {
    return guarded([&]() -> uint32_t {
        const textT& t = readText(text);
        if (index < 0) {
            return 1;
        }
        // substr throws for a position beyond the size, so such an index has to be answered before
        // the call.
        if (static_cast<std::size_t>(index) >= t.size()) {
            return deliver(textT(), out);
        }
        const std::size_t take = count < 0 ? textT::npos : static_cast<std::size_t>(count);
        return deliver(t.substr(static_cast<std::size_t>(index), take), out);
    });
}

// A negative count means the whole text, and substr cuts a count that is too large down to the
// size.
uint32_t stringFallbackImplC::left(mzStringHandle text, int32_t count, mzStringHandle* out) {
    return guarded([&] {
        const textT& t = readText(text);
        return deliver(count < 0 ? t : t.substr(0, static_cast<std::size_t>(count)), out);
    });
}

uint32_t stringFallbackImplC::right(mzStringHandle text, int32_t count, mzStringHandle* out) {
    return guarded([&] {
        const textT& t = readText(text);
        // Besides giving the whole text for a negative or large count, this test keeps the
        // unsigned subtraction below from wrapping. For "abcdef" and count 2 the start is 6 - 2 =
        // 4, which gives "ef".
        if (count < 0 || static_cast<std::size_t>(count) >= t.size()) {
            return deliver(t, out);
        }
        return deliver(t.substr(t.size() - static_cast<std::size_t>(count)), out);
    });
}

// Counts UTF-16 units, so a character stored as a surrogate pair counts as two. A null handle has
// length 0.
uint32_t stringFallbackImplC::length(mzStringHandle text, int32_t* out) {
    return answer(static_cast<int32_t>(readText(text).size()), out);
}

uint32_t stringFallbackImplC::arg(mzStringHandle text, mzStringHandle argument, int32_t fieldWidth,
                                  char16_t fill, mzStringHandle* out) {
    return guarded([&] {
        return deliver(
            fallbackText::fillPlaceholder(readText(text), readText(argument), fieldWidth, fill),
            out);
    });
}

uint32_t stringFallbackImplC::arg(mzStringHandle text, double argument, int32_t fieldWidth,
                                  char format, int32_t precision, char16_t fill,
                                  mzStringHandle* out) {
    return guarded([&] {
        // digits has to outlive the numberArg call, which takes it by pointer; being local to this
        // lambda, it does.
        const textT digits = fallbackText::formatDouble(argument, format, precision);
        return numberArg(text, &digits, fieldWidth, fill, out);
    });
}

uint32_t stringFallbackImplC::arg(mzStringHandle text, uint32_t argument, int32_t fieldWidth,
                                  int32_t base, char16_t fill, mzStringHandle* out) {
    return guarded([&] {
        textT digits;
        const bool good = fallbackText::formatUnsigned(argument, base, &digits);
        // A base that formatUnsigned refuses is passed on as null digits, which numberArg answers
        // with 1.
        return numberArg(text, good ? &digits : nullptr, fieldWidth, fill, out);
    });
}

uint32_t stringFallbackImplC::arg(mzStringHandle text, int32_t argument, int32_t fieldWidth,
                                  int32_t base, char16_t fill, mzStringHandle* out) {
    // The explicit int64_t selects the 64-bit overload. Passing argument unchanged would call this
    // same overload again without end.
    return arg(text, int64_t{argument}, fieldWidth, base, fill, out);
}

uint32_t stringFallbackImplC::replaceAll(mzStringHandle text, mzStringHandle pattern,
                                         mzStringHandle replacement, int32_t caseMode) {
    return editText(text, [&](textT& t) {
        // Both operands are copied before the text changes, since either handle may be the very
        // text being edited.
        const textT what(readText(pattern));
        const textT with(readText(replacement));
        fallbackText::replaceAll(t, what, with, caseMode);
        return true;
    });
}

uint32_t stringFallbackImplC::replaceRange(mzStringHandle text, int32_t index, int32_t count,
                                           mzStringHandle replacement) {
    return editText(text, [&](textT& t) {
        // An index equal to the size is allowed and appends the replacement; beyond it
        // std::u16string::replace would throw. In "abcdef", index 2, count 3 and "X" give "abXf".
        if (index < 0 || static_cast<std::size_t>(index) > t.size()) {
            return false;
        }
        // A negative count reaches to the end of the text, and replace itself cuts a count that
        // runs past it.
        const std::size_t take = count < 0 ? textT::npos : static_cast<std::size_t>(count);
        t.replace(static_cast<std::size_t>(index), take, textT(readText(replacement)));
        return true;
    });
}

uint32_t stringFallbackImplC::clear(mzStringHandle text) {
    return editText(text, [](textT& t) {
        t.clear();
        return true;
    });
}

// The order goes to out, while the returned code only tells whether it could be written.
uint32_t stringFallbackImplC::compare(mzStringHandle text, mzStringHandle other, int32_t caseMode,
                                      int32_t* out) {
    return guarded([&] {
        return answer(fallbackText::compare(readText(text), readText(other), caseMode), out);
    });
}

uint32_t stringFallbackImplC::unescape(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] { return deliver(fallbackText::unescape(readText(text)), out); });
}

uint32_t stringFallbackImplC::escape(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] { return deliver(fallbackText::escape(readText(text)), out); });
}

// Replaces the whole content by count copies of unit; it does not pad what was there. A count of 0
// empties the text.
uint32_t stringFallbackImplC::fill(mzStringHandle text, char16_t unit, int32_t count) {
    return editText(text, [&](textT& t) {
        // Cast to size_t, a negative count would become a huge length, so it is refused first.
        if (count < 0) {
            return false;
        }
        t.assign(static_cast<std::size_t>(count), unit);
        return true;
    });
}

uint32_t stringFallbackImplC::fromDouble(double value, char format, int32_t precision,
                                         mzStringHandle* out) {
    return guarded(
        [&] { return deliver(fallbackText::formatDouble(value, format, precision), out); });
}

uint32_t stringFallbackImplC::fromInt(int32_t value, int32_t base, mzStringHandle* out) {
    // Widening to 64 bits keeps every int32_t value, so both signed widths share one formatter and
    // one rule for the base.
    return fromInt64(value, base, out);
}

uint32_t stringFallbackImplC::fromUInt(uint32_t value, int32_t base, mzStringHandle* out) {
    return guarded([&]() -> uint32_t {
        textT digits;
        // When the formatter refuses the base, no text is made and out stays as it was.
        return fallbackText::formatUnsigned(value, base, &digits) ? deliver(digits, out) : 1;
    });
}

uint32_t stringFallbackImplC::trimmed(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] { return deliver(fallbackText::trimmed(readText(text)), out); });
}

// Whatever position fallbackText::indexOf gives goes to out with code 0, so callers must look at
// out, not at the code, to learn whether the pattern was found.
uint32_t stringFallbackImplC::indexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                                      int32_t caseMode, int32_t* out) {
    return guarded([&] {
        return answer(fallbackText::indexOf(readText(text), readText(pattern), from, caseMode),
                      out);
    });
}

uint32_t stringFallbackImplC::lastIndexOf(mzStringHandle text, mzStringHandle pattern, int32_t from,
                                          int32_t caseMode, int32_t* out) {
    return guarded([&] {
        return answer(fallbackText::lastIndexOf(readText(text), readText(pattern), from, caseMode),
                      out);
    });
}

uint32_t stringFallbackImplC::remove(mzStringHandle text, int32_t index, int32_t count) {
    return editText(text, [&](textT& t) {
        // Only -1 stands for "to the end" here; lower counts are refused, whereas mid and
        // replaceRange take any negative count that way. An index equal to the size is valid and
        // removes nothing. From "abcdef", index 1 and count 2 leave "adef".
        if (index < 0 || static_cast<std::size_t>(index) > t.size() || count < -1) {
            return false;
        }
        const std::size_t take = count < 0 ? textT::npos : static_cast<std::size_t>(count);
        t.erase(static_cast<std::size_t>(index), take);
        return true;
    });
}

uint32_t stringFallbackImplC::resize(mzStringHandle text, int32_t length) {
    return editText(text, [&](textT& t) {
        if (length < 0) {
            return false;
        }
        // Growth adds zero units that count towards the length: "ab" resized to 4 has two zero
        // units at its end. A smaller length cuts the tail off.
        t.resize(static_cast<std::size_t>(length), u'\0');
        return true;
    });
}

uint32_t stringFallbackImplC::reserve(mzStringHandle text, int32_t capacity) {
    return editText(text, [&](textT& t) {
        if (capacity < 0) {
            return false;
        }
        // Affects capacity only; the units and the length stay as they are.
        t.reserve(static_cast<std::size_t>(capacity));
        return true;
    });
}

uint32_t stringFallbackImplC::toDouble(mzStringHandle text, double* out, bool* ok) {
    return parseInto(text, out, ok, fallbackText::parseDouble);
}

uint32_t stringFallbackImplC::toInt(mzStringHandle text, int32_t* out, bool* ok) {
    return parseSigned(text, out, ok);
}

// Works on 32 bits exactly as toInt does, with the same bounds.
uint32_t stringFallbackImplC::toLong(mzStringHandle text, int32_t* out, bool* ok) {
    return parseSigned(text, out, ok);
}

uint32_t stringFallbackImplC::toUShort(mzStringHandle text, uint16_t* out, bool* ok) {
    return parseLowBits(text, out, ok);
}

uint32_t stringFallbackImplC::toUInt(mzStringHandle text, uint32_t* out, bool* ok) {
    return parseLowBits(text, out, ok);
}

// unit is input and output at once. The converted unit is computed before answer writes it back.
uint32_t stringFallbackImplC::charToUpper(char16_t* unit) {
    return unit == nullptr ? 1 : answer(osCharToUpper(*unit), unit);
}

// Goes through fallbackText's own case routine and not through osCharToUpper, so a change to
// charToUpper does not reach whole texts. makeLower and charToLower are split the same way.
uint32_t stringFallbackImplC::makeUpper(mzStringHandle text) {
    return editText(text, [](textT& t) {
        fallbackText::makeAsciiUpper(t);
        return true;
    });
}

uint32_t stringFallbackImplC::charToLower(char16_t* unit) {
    return unit == nullptr ? 1 : answer(osCharToLower(*unit), unit);
}

uint32_t stringFallbackImplC::makeLower(mzStringHandle text) {
    return editText(text, [](textT& t) {
        fallbackText::makeAsciiLower(t);
        return true;
    });
}

uint32_t stringFallbackImplC::toUpper(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] {
        textT copy(readText(text));
        fallbackText::makeAsciiUpper(copy);
        // The conversion ran on a copy, so the source keeps its case; the move hands that copy's
        // buffer over instead of copying it again.
        return deliver(std::move(copy), out);
    });
}

uint32_t stringFallbackImplC::toLower(mzStringHandle text, mzStringHandle* out) {
    return guarded([&] {
        textT copy(readText(text));
        fallbackText::makeAsciiLower(copy);
        return deliver(std::move(copy), out);
    });
}

// Only existing units can be read: an index equal to the length fails, and so does any index into
// a null handle. On failure out is left alone.
uint32_t stringFallbackImplC::charAt(mzStringHandle text, uint32_t index, char16_t* out) {
    const textT& t = readText(text);
    return index < t.size() ? answer(t[index], out) : 1;
}

uint32_t stringFallbackImplC::setCharAt(mzStringHandle text, uint32_t index, char16_t unit) {
    return editText(text, [&](textT& t) {
        // The text never grows here, so the index must name an existing unit.
        if (index >= t.size()) {
            return false;
        }
        t[index] = unit;
        return true;
    });
}

// The character classes, as the core library's service answers them: white space, letters,
// punctuation, upper and lower case by the Unicode character data; a name keeps the units that
// are letters (61) or digits (66).
uint32_t stringFallbackImplC::isSpace(char16_t unit, bool* out) {
    return classify(osIsSpace(unit), out);
}

uint32_t stringFallbackImplC::isLetter(char16_t unit, bool* out) {
    return classify(osIsLetter(unit), out);
}

uint32_t stringFallbackImplC::isPunct(char16_t unit, bool* out) {
    return classify(osIsPunct(unit), out);
}

uint32_t stringFallbackImplC::isUpper(char16_t unit, bool* out) {
    return classify(osIsUpper(unit), out);
}

// Gives 7 for u'7' and -1 for a unit outside u'0' to u'9'. The -1 is an ordinary answer with code
// 0. isDigit asks osIsDigit instead, so the two tests are separate.
uint32_t stringFallbackImplC::characterValue(char16_t unit, int32_t* out) {
    return answer(unit >= u'0' && unit <= u'9' ? int32_t{unit - u'0'} : int32_t{-1}, out);
}

uint32_t stringFallbackImplC::isLower(char16_t unit, bool* out) {
    return classify(osIsLower(unit), out);
}

uint32_t stringFallbackImplC::isDigit(char16_t unit, bool* out) {
    return classify(osIsDigit(unit), out);
}

// No translation catalogue is reachable without the core library: a text is its own
// translation in every domain.
uint32_t stringFallbackImplC::convertLegacyText(mzStringHandle text, mzStringHandle* out) {
    // Even an unchanged text comes back as a new handle that the caller has to destroy.
    return copy(text, out);
}

uint32_t stringFallbackImplC::translate(mzStringHandle text, mzStringHandle* out) {
    return copy(text, out);
}

// The unnamed handle is never read, so its value has no influence on the result.
uint32_t stringFallbackImplC::translate(mzStringHandle text, mzStringHandle, mzStringHandle* out) {
    return copy(text, out);
}

uint32_t stringFallbackImplC::translate(mzStringHandle text, mzStringHandle, mzStringHandle,
                                        mzStringHandle* out) {
    return copy(text, out);
}

uint32_t stringFallbackImplC::replaceRegExp(mzStringHandle text, mzStringHandle expression,
                                            mzStringHandle replacement) {
    return editText(text, [&](textT& t) {
        // The expression and the replacement are copied first, as either may be the text under
        // edit. A false from fallbackText::replaceRegExp becomes code 1.
        const textT pattern(readText(expression));
        const textT with(readText(replacement));
        return fallbackText::replaceRegExp(t, pattern, with);
    });
}

// The int32_t overload ends here too, so signed numbers of both widths are formatted and placed
// alike.
uint32_t stringFallbackImplC::arg(mzStringHandle text, int64_t argument, int32_t fieldWidth,
                                  int32_t base, char16_t fill, mzStringHandle* out) {
    return guarded([&] {
        textT digits;
        const bool good = signedText(argument, base, &digits) == 0;
        return numberArg(text, good ? &digits : nullptr, fieldWidth, fill, out);
    });
}

uint32_t stringFallbackImplC::toInt64(mzStringHandle text, int64_t* out, bool* ok) {
    // The bounds are those of int64_t itself, so the cast in parseSigned changes nothing here.
    return parseSigned(text, out, ok);
}

// Also serves fromInt. A refused base gives 1, with no text made and out untouched.
uint32_t stringFallbackImplC::fromInt64(int64_t value, int32_t base, mzStringHandle* out) {
    return guarded([&]() -> uint32_t {
        textT digits;
        return signedText(value, base, &digits) == 0 ? deliver(digits, out) : 1;
    });
}
