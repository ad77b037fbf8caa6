// The string service contract, run against both services the plug-in may end up with: its own
// local service and the core library's. Both must give the same answers.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kivocore/mzIStringService.h"
#include "stringServiceProbe.h"

namespace {

// Holds nothing, because the tests build their own probe from the parameter.
class mzIStringServiceContract : public testing::TestWithParam<std::string> {};

using stringProbeT = stringServiceProbeC;

struct stringCaseS {
    const char* m_label;
    std::u16string (*m_run)(stringProbeT& s);
    // A string object and not a pointer, so that an expected text may contain a zero unit, as the
    // row for resize needs.
    std::u16string m_expected;
};

// Mode 1 compares exactly and mode 0 folds the case of a to z. For abc and ABD mode 1 gives 1,
// since 'a' (97) lies behind 'A' (65), and mode 0 gives -1, since c comes before d.
std::u16string compared(stringProbeT& s, const char16_t* a, const char16_t* b, int32_t mode) {
    int32_t order = 7;
    return s->compare(s.text(a), s.text(b), mode, &order) == 0 ? asText(order) : u"<fail>";
}

// A miss is the position -1 with status 0, not a failure. In abcabc a forward search for b from 2
// finds 4; a backward search starts at the end for -1 and finds 1 when started from 3.
std::u16string found(stringProbeT& s, const char16_t* text, const char16_t* pattern, int32_t from,
                     int32_t mode, bool last = false) {
    int32_t at = 7;
    const uint32_t status = last ? s->lastIndexOf(s.text(text), s.text(pattern), from, mode, &at)
                                 : s->indexOf(s.text(text), s.text(pattern), from, mode, &at);
    return status == 0 ? asText(at) : u"<fail>";
}

std::u16string replacedAll(stringProbeT& s, const char16_t* text, const char16_t* from,
                           const char16_t* to, int32_t mode) {
    const mzStringHandle target = s.text(text);
    // The edit happens while the arguments are evaluated, and edited then reads the target through
    // its handle. Replacements are not searched again: a to aa turns banana into baanaanaa and
    // stops.
    return s.edited(s->replaceAll(target, s.text(from), s.text(to), mode), target);
}

template <class Value> std::u16string parsedAs(stringProbeT& s, const char16_t* text) {
    // The start values are chosen so that a failing call has to show its work: ok must turn false,
    // and value must still be 7.
    Value value = 7;
    bool ok = true;
    uint32_t status = 0;
    const mzStringHandle h = s.text(text);
    // Branches for other types are discarded at compile time; otherwise the address of value would
    // not fit their calls. The last branch takes what is left, which here is double.
    if constexpr (std::is_same_v<Value, int32_t>) {
        // Leading blanks are skipped and parsing stops at the first unit that is no digit, so "
        // 42abc" gives 42, while abc has no digits and fails.
        status = s->toInt(h, &value, &ok);
    } else if constexpr (std::is_same_v<Value, uint32_t>) {
        status = s->toUInt(h, &value, &ok);
    } else if constexpr (std::is_same_v<Value, uint16_t>) {
        // 70000 is 65536 + 4464, so its low 16 bits give 4464, and 65537 gives 1. 3000000000 lies
        // above 2147483647 and fails before any bits are cut off.
        status = s->toUShort(h, &value, &ok);
    } else if constexpr (std::is_same_v<Value, int64_t>) {
        status = s->toInt64(h, &value, &ok);
    } else {
        status = s->toDouble(h, &value, &ok);
    }
    if (status != 0) {
        // The three texts separate a proper failure from one that left ok true and one that wrote
        // a value; the table expects only the plain "<fail>".
        return ok ? u"<fail, ok true>" : (value == 7 ? u"<fail>" : u"<fail, value written>");
    }
    return ok ? asText(value) : u"<ok false>";
}

// The type of value picks the overload of arg, which is why the rows write int32_t{-5} or
// uint32_t{5} and not a bare number.
std::u16string argNumber(stringProbeT& s, const char16_t* text, auto value, int32_t width,
                         int32_t base, char16_t fill) {
    mzStringHandle out = 0;
    // made gets the address of out and not its value: C++ leaves the order of the two arguments
    // open, so a value could be read before arg has filled it. The rows below rely on the same
    // form.
    return s.made(s->arg(s.text(text), value, width, base, fill, &out), &out);
}

// clang-format off
const stringCaseS kStringCases[] = {
    // comparison and search
    {"compare abc ABD exactly", [](stringProbeT& s) { return compared(s, u"abc", u"ABD", 1); }, u"1"},
    {"compare abc ABD ignoring case", [](stringProbeT& s) { return compared(s, u"abc", u"ABD", 0); }, u"-1"},
    {"compare ab abc", [](stringProbeT& s) { return compared(s, u"ab", u"abc", 0); }, u"-1"},
    {"compare two empty texts", [](stringProbeT& s) { return compared(s, u"", u"", 1); }, u"0"},
    {"compare B before a", [](stringProbeT& s) { return compared(s, u"B", u"a", 1); }, u"-1"},
    {"compare ignores case of a-z only", [](stringProbeT& s) { return compared(s, u"\u00e4", u"\u00c4", 0); }, u"1"},
    {"compare a null text as empty", [](stringProbeT& s) {
        int32_t order = 7;
        // Handle 0 is no text at all, yet it must compare equal to a real empty text.
        return s->compare(0, s.text(u""), 1, &order) == 0 ? asText(order) : u"<fail>"; }, u"0"},
    {"indexOf B ignoring case", [](stringProbeT& s) { return found(s, u"abc", u"B", 0, 0); }, u"1"},
    {"indexOf B exactly", [](stringProbeT& s) { return found(s, u"abc", u"B", 0, 1); }, u"-1"},
    {"indexOf from behind a hit", [](stringProbeT& s) { return found(s, u"abcabc", u"b", 2, 1); }, u"4"},
    {"indexOf the empty text at the end", [](stringProbeT& s) { return found(s, u"abc", u"", 3, 1); }, u"3"},
    {"lastIndexOf from the end", [](stringProbeT& s) { return found(s, u"abcabc", u"B", -1, 0, true); }, u"4"},
    {"lastIndexOf before a position", [](stringProbeT& s) { return found(s, u"abcabc", u"b", 3, 1, true); }, u"1"},
    // replacement
    {"replaceAll banana a to b", [](stringProbeT& s) { return replacedAll(s, u"banana", u"a", u"b", 1); }, u"bbnbnb"},
    {"replaceAll a to aa terminates", [](stringProbeT& s) { return replacedAll(s, u"banana", u"a", u"aa", 1); }, u"baanaanaa"},
    {"replaceAll ignoring case", [](stringProbeT& s) { return replacedAll(s, u"aAa", u"A", u"x", 0); }, u"xxx"},
    {"replaceAll of the empty pattern", [](stringProbeT& s) { return replacedAll(s, u"ab", u"", u"x", 1); }, u"ab"},
    {"replaceRegExp a1b22", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"a1b22");
        // A match takes the whole run of digits, so 22 becomes one # and not two.
        return s.edited(s->replaceRegExp(t, s.text(u"[0-9]+"), s.text(u"#")), t); }, u"a#b#"},
    {"replaceRegExp with groups", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"x=1;y=2");
        // The groups change places in both matches, x=1 to 1:x and y=2 to 2:y; the semicolon lies
        // outside the matches and stays.
        return s.edited(s->replaceRegExp(t, s.text(u"(\\w)=(\\d)"), s.text(u"$2:$1")), t); }, u"1:x;2:y"},
    {"replaceRegExp refuses a bad expression", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"a(b");
        const std::u16string edited = s.edited(s->replaceRegExp(t, s.text(u"("), s.text(u"#")), t);
        // The text is read once more after the refusal, so the expected value also proves that a(b
        // was left unchanged.
        return edited + s.read(t); }, u"<fail>a(b"},
    {"replaceRange in the text", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abcdef");
        // Takes out three units from index 1, bcd, and puts X in their place.
        return s.edited(s->replaceRange(t, 1, 3, s.text(u"X")), t); }, u"aXef"},
    {"replaceRange clips the count", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abc");
        return s.edited(s->replaceRange(t, 1, 99, s.text(u"X")), t); }, u"aX"},
    {"replaceRange beyond the end", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abc");
        // Only the count is clipped. An index of 4 in a text of 3 units is refused, and remove
        // below follows the same rule.
        return s.edited(s->replaceRange(t, 4, 1, s.text(u"X")), t); }, u"<fail>"},
    {"remove clips the count", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abcdef");
        return s.edited(s->remove(t, 2, 99), t); }, u"ab"},
    {"remove beyond the end", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abc");
        return s.edited(s->remove(t, 4, 1), t); }, u"<fail>"},
    // escapes and trimming
    {"escape line feed, quote, backslash", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // Four units become seven: the line feed, the quote and the backslash each turn into a
        // pair that starts with a backslash.
        return s.made(s->escape(s.text(u"a\n\"\\"), &out), &out); }, u"a\\n\\\"\\\\"},
    {"unescape reverses escape", [](stringProbeT& s) {
        mzStringHandle escaped = 0, back = 0;
        (void)s->escape(s.text(u"x\ny\"z\\"), &escaped);
        return s.made(s->unescape(s.keep(escaped), &back), &back); }, u"x\ny\"z\\"},
    {"unescape takes other units literally", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The escaped t is a plain t and not a tab, and the single backslash at the end, with
        // nothing behind it, is dropped.
        return s.made(s->unescape(s.text(u"a\\tb\\"), &out), &out); }, u"atb"},
    {"trimmed of blanks only", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->trimmed(s.text(u" \t \n "), &out), &out); }, u""},
    {"trimmed at both ends", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The ideographic space U+3000 counts as white space like the line end does, while the
        // blank inside the text stays.
        return s.made(s->trimmed(s.text(u"\u3000 a b\r\n"), &out), &out); }, u"a b"},
    // sub-texts
    {"left beyond the length", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->left(s.text(u"abc"), 5, &out), &out); }, u"abc"},
    {"left with a negative count", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // A negative count means the whole text, as a count beyond the length does.
        return s.made(s->left(s.text(u"abc"), -1, &out), &out); }, u"abc"},
    {"right beyond the length", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->right(s.text(u"abc"), 3, &out), &out); }, u"abc"},
    {"right of two", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->right(s.text(u"abc"), 2, &out), &out); }, u"bc"},
    {"mid to the end", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // A count of -1 runs to the end of the text.
        return s.made(s->mid(s.text(u"abc"), 1, -1, &out), &out); }, u"bc"},
    {"mid at the length", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->mid(s.text(u"abc"), 3, -1, &out), &out); }, u""},
    {"mid beyond the end", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // Starting at or behind the end gives an empty text with status 0; only a negative index,
        // in the next row, is a failure.
        return s.made(s->mid(s.text(u"abc"), 9, 2, &out), &out); }, u""},
    {"mid at a negative index", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->mid(s.text(u"abc"), -1, 2, &out), &out); }, u"<fail>"},
    {"charAt inside", [](stringProbeT& s) {
        char16_t unit = u'?';
        return s->charAt(s.text(u"abc"), 2, &unit) == 0 ? std::u16string(1, unit) : u"<fail>"; }, u"c"},
    {"charAt outside", [](stringProbeT& s) {
        char16_t unit = u'?';
        // The branches are turned round here: the call must be refused, and the returned unit
        // shows that the cell still holds its question mark.
        return s->charAt(s.text(u"abc"), 3, &unit) == 0 ? u"<read>" : std::u16string(1, unit); }, u"?"},
    {"setCharAt", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abc");
        return s.edited(s->setCharAt(t, 1, u'X'), t); }, u"aXc"},
    {"resize pads with zero units", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"ab");
        // The expected text is built with its length of 3, because a bare literal would end at the
        // zero unit.
        return s.edited(s->resize(t, 3), t); }, std::u16string(u"ab\0", 3)},
    {"fill", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"abc");
        // The count sets the new length: abc becomes two dashes, not two dashes followed by c.
        return s.edited(s->fill(t, u'-', 2), t); }, u"--"},
    // numbers
    {"toInt of blank 42abc", [](stringProbeT& s) { return parsedAs<int32_t>(s, u" 42abc"); }, u"42"},
    {"toInt of abc", [](stringProbeT& s) { return parsedAs<int32_t>(s, u"abc"); }, u"<fail>"},
    {"toInt of 3000000000", [](stringProbeT& s) { return parsedAs<int32_t>(s, u"3000000000"); }, u"<fail>"},
    {"toInt of the lowest value", [](stringProbeT& s) { return parsedAs<int32_t>(s, u"-2147483648"); }, u"-2147483648"},
    // toUInt and toUShort parse as toInt, keeping the low 32 or 16 bits of the number.
    {"toUInt of 70000", [](stringProbeT& s) { return parsedAs<uint32_t>(s, u"70000"); }, u"70000"},
    {"toUInt of -1", [](stringProbeT& s) { return parsedAs<uint32_t>(s, u"-1"); }, u"4294967295"},
    {"toUInt of 3000000000", [](stringProbeT& s) { return parsedAs<uint32_t>(s, u"3000000000"); }, u"<fail>"},
    {"toUInt of 65537", [](stringProbeT& s) { return parsedAs<uint32_t>(s, u"65537"); }, u"65537"},
    {"toUShort of 70000", [](stringProbeT& s) { return parsedAs<uint16_t>(s, u"70000"); }, u"4464"},
    {"toUShort of -1", [](stringProbeT& s) { return parsedAs<uint16_t>(s, u"-1"); }, u"65535"},
    {"toUShort of 3000000000", [](stringProbeT& s) { return parsedAs<uint16_t>(s, u"3000000000"); }, u"<fail>"},
    {"toUShort of 65537", [](stringProbeT& s) { return parsedAs<uint16_t>(s, u"65537"); }, u"1"},
    {"toInt64 beyond 32 bits", [](stringProbeT& s) { return parsedAs<int64_t>(s, u"+9000000000x"); }, u"9000000000"},
    {"toDouble of 1.5e3", [](stringProbeT& s) { return parsedAs<double>(s, u"1.5e3"); }, u"1500"},
    {"toDouble of a sign without digits", [](stringProbeT& s) { return parsedAs<double>(s, u"-x"); }, u"<fail>"},
    {"toDouble out of range", [](stringProbeT& s) { return parsedAs<double>(s, u"1e999"); }, u"<fail>"},
    {"fromInt of -5", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromInt(-5, 10, &out), &out); }, u"-5"},
    {"fromUInt in base 16", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromUInt(255, 16, &out), &out); }, u"ff"},
    {"fromInt64 of the lowest value", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The magnitude of the lowest value is one more than int64_t can hold, so simply negating
        // it before writing the digits would overflow.
        return s.made(s->fromInt64(INT64_MIN, 10, &out), &out); }, u"-9223372036854775808"},
    {"fromInt in base 1", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromInt(5, 1, &out), &out); }, u"<fail>"},
    {"fromDouble of 3.14159265 with precision 3", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // In 'g' notation the precision counts significant digits, giving 3.14; in 'f' notation,
        // in the next row, it counts decimals, giving 3.142.
        return s.made(s->fromDouble(3.14159265, 'g', 3, &out), &out); }, u"3.14"},
    {"fromDouble in fixed notation", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromDouble(3.14159265, 'f', 3, &out), &out); }, u"3.142"},
    {"fromDouble with 14 digits", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromDouble(1.0 / 3.0, 'g', 14, &out), &out); }, u"0.33333333333333"},
    {"fromDouble of 1e20", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The exponent 20 is not below the precision of 14, so 'g' changes to scientific notation.
        return s.made(s->fromDouble(1e20, 'g', 14, &out), &out); }, u"1e+20"},
    // placeholders
    {"arg QTR_%1 with 5 in ten zero-filled digits", [](stringProbeT& s) {
        return argNumber(s, u"QTR_%1", uint32_t{5}, 10, 10, u'0'); }, u"QTR_0000000005"},
    {"arg keeps the sign before zeros", [](stringProbeT& s) {
        // The width of 4 includes the sign: minus, two zeros and 5. Filling without regard to the
        // sign would give 00-5.
        return argNumber(s, u"[%1]", int32_t{-5}, 4, 10, u'0'); }, u"[-005]"},
    {"arg of a 64-bit number", [](stringProbeT& s) {
        return argNumber(s, u"%1", int64_t{-9000000000}, 0, 10, u' '); }, u"-9000000000"},
    {"arg in base 16", [](stringProbeT& s) { return argNumber(s, u"%1", int32_t{255}, 0, 16, u' '); }, u"ff"},
    {"arg fills the lowest number everywhere", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The lowest number present is 1, so both its places are filled in one call, %2 waits for
        // a later call, and the percent sign without a number stays.
        return s.made(s->arg(s.text(u"%2 %1 %1%"), s.text(u"x"), 0, u' ', &out), &out); }, u"%2 x x%"},
    {"arg right-aligned", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->arg(s.text(u"<%1>"), s.text(u"ab"), 4, u'.', &out), &out); }, u"<..ab>"},
    {"arg left-aligned", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // A negative width pads behind the text and a positive one in front of it, both to four
        // units.
        return s.made(s->arg(s.text(u"<%1>"), s.text(u"ab"), -4, u'.', &out), &out); }, u"<ab..>"},
    {"arg two successive fills", [](stringProbeT& s) {
        mzStringHandle first = 0, second = 0;
        (void)s->arg(s.text(u"name=%1,flags=%2"), s.text(u"f"), 0, u' ', &first);
        // After the first fill %2 is the lowest number left, so the second call finds it without
        // being told which one to take.
        return s.made(s->arg(s.keep(first), int32_t{3}, 0, 10, u' ', &second), &second); }, u"name=f,flags=3"},
    {"arg %10 is not %1", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // Two digits are read as one number, so %10 is ten and the lowest placeholder is %2.
        return s.made(s->arg(s.text(u"%10 %2"), s.text(u"x"), 0, u' ', &out), &out); }, u"%10 x"},
    {"arg of a double", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // 2.50 has four units, so a width of 6 puts two blanks in front.
        return s.made(s->arg(s.text(u"v=%1"), 2.5, 6, 'f', 2, u' ', &out), &out); }, u"v=  2.50"},
    {"arg without placeholder", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->arg(s.text(u"plain"), s.text(u"x"), 0, u' ', &out), &out); }, u"plain"},
    // 8-bit forms
    {"fromLatin1 of German letters", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The literal is split behind \xF6 because the c that follows is itself a hex digit and
        // would be read into the escape. The length -1 means up to the terminator.
        return s.made(s->fromLatin1("M\xF6" "chten f\xFCllen \xDF", -1, &out), &out); }, u"M\u00f6chten f\u00fcllen \u00df"},
    {"fromLatin1 of a null pointer", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromLatin1(nullptr, -1, &out), &out); }, u""},
    {"fromUtf8 replaces bad bytes", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The byte FF cannot occur in UTF-8, and C3 opens a two-byte sequence that the given
        // length of 4 cuts off; each becomes one U+FFFD.
        return s.made(s->fromUtf8("a\xFF" "b\xC3", 4, &out), &out); }, u"a\ufffdb\ufffd"},
    {"fromUtf8 of an emoji", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromUtf8("\xF0\x9F\x98\x80", -1, &out), &out); }, u"\U0001F600"},
    {"fromLocal8Bit as UTF-8", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->fromLocal8Bit("\xC3\xA9", 2, &out), &out); }, u"\u00e9"},
    // case and characters
    {"makeUpper keeps sharp s", [](stringProbeT& s) {
        const mzStringHandle t = s.text(u"stra\u00dfe");
        // The capital form of sharp s would be two letters; leaving it alone keeps the text at six
        // units.
        return s.edited(s->makeUpper(t), t); }, u"STRA\u00dfE"},
    {"toLower leaves other letters", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // Only A to Z change here, whereas charToUpper in the next row does map a letter outside
        // ASCII.
        return s.made(s->toLower(s.text(u"ABC\u00c4"), &out), &out); }, u"abc\u00c4"},
    {"charToUpper maps one letter", [](stringProbeT& s) {
        char16_t unit = u'\u00e4';
        return s->charToUpper(&unit) == 0 ? std::u16string(1, unit) : u"<fail>"; }, u"\u00c4"},
    {"character classes of a, 5, space, dot", [](stringProbeT& s) {
        std::u16string flags;
        for (const char16_t unit : {u'\u00e4', u'5', u' ', u'.'}) {
            bool letter = false, digit = false, space = false, punct = false;
            (void)s->isLetter(unit, &letter);
            (void)s->isDigit(unit, &digit);
            (void)s->isSpace(unit, &space);
            (void)s->isPunct(unit, &punct);
            // The flags of a unit are strung together before the comma, so a unit that fell into
            // two classes would show two letters and fail the row.
            flags += std::u16string(letter ? u"L" : u"") + (digit ? u"D" : u"") +
                     (space ? u"S" : u"") + (punct ? u"P" : u"") + u",";
        }
        return flags; }, u"L,D,S,P,"},
    {"characterValue of 7 and x", [](stringProbeT& s) {
        int32_t seven = 0, none = 0;
        (void)s->characterValue(u'7', &seven);
        (void)s->characterValue(u'x', &none);
        return asText(seven) + u"," + asText(none); }, u"7,-1"},
    {"translate gives the text back", [](stringProbeT& s) {
        mzStringHandle out = 0;
        // The second text must not show in the answer: the first one comes back unchanged.
        return s.made(s->translate(s.text(u"Fehler"), s.text(u"RurEvoZurido_md"), &out), &out); }, u"Fehler"},
    {"positions without caller answer 1", [](stringProbeT& s) {
        mzStringHandle out = 0;
        return s.made(s->reservedUnary75(s.text(u"x"), &out), &out); }, u"<fail>"},
};
// clang-format on

TEST_P(mzIStringServiceContract, answersTheSharedTable) {
    for (const stringCaseS& c : kStringCases) {
        // A new probe for each row, so texts edited by one row cannot reach the next.
        stringServiceProbeC probe(GetParam());
        EXPECT_EQ(c.m_run(probe), c.m_expected) << c.m_label;
    }
}

TEST_P(mzIStringServiceContract, exportsBytesInOneAppend) {
    struct exportS {
        const char* m_label;
        const char16_t* m_text;
        // A member pointer lets one loop run the three export operations, which share this
        // signature.
        uint32_t (mzIStringService::*m_operation)(mzStringHandle, mzIByteReceiver*);
        // The bytes in hex, separated by blanks. The emoji is two units but one character: toUtf8
        // joins them into four bytes, and toLatin1 writes a single 3F for it, so the euro sign and
        // the emoji give 3F 3F and not three bytes.
        const char* m_hex;
    };
    // clang-format off
    const exportS cases[] = {
        {"toUtf8 of e acute", u"\u00e9", &mzIStringService::toUtf8, "C3 A9"},
        {"toUtf8 of an emoji as one sequence", u"\U0001F600", &mzIStringService::toUtf8, "F0 9F 98 80"},
        {"toUtf8 of a lone surrogate", u"a\xD800", &mzIStringService::toUtf8, "61 EF BF BD"},
        {"toLatin1 of German letters", u"\u00e4\u00df", &mzIStringService::toLatin1, "E4 DF"},
        {"toLatin1 of a wider character", u"\u20ac\U0001F600", &mzIStringService::toLatin1, "3F 3F"},
        {"toLocal8Bit as UTF-8", u"\u00e9", &mzIStringService::toLocal8Bit, "C3 A9"},
        {"toUtf8 of the empty text", u"", &mzIStringService::toUtf8, ""},
    };
    // clang-format on
    stringServiceProbeC probe(GetParam());
    for (const exportS& c : cases) {
        EXPECT_EQ(probe.exportedHex(c.m_operation, probe.text(c.m_text)), c.m_hex) << c.m_label;
    }
}

TEST_P(mzIStringServiceContract, failsWithoutOutCellAndWritesNothing) {
    stringServiceProbeC probe(GetParam());
    const mzStringHandle text = probe.text(u"abc");
    // A missing cell or receiver is answered with 1, although the text itself is valid.
    EXPECT_EQ(probe->copy(text, nullptr), 1U);
    EXPECT_EQ(probe->toUtf8(text, nullptr), 1U);
    EXPECT_EQ(probe->destroy(nullptr), 1U);
    EXPECT_EQ(probe->append(0, text), 1U) << "a null text cannot be edited";
    // Starts at -1, so the 0 checked below must have been written by the call.
    int32_t length = -1;
    EXPECT_EQ(probe->length(0, &length), 0U) << "a null text reads as the empty text";
    EXPECT_EQ(length, 0);
    mzStringHandle cell = 0;
    // The cell exists but holds no text, which is fine; only a null pointer in place of the cell
    // is refused above.
    EXPECT_EQ(probe->destroy(&cell), 0U) << "destroying no text";
}

// The forms older releases stored read as they are today in both services, so an older
// identity record reads also where the local service stands in.
TEST_P(mzIStringServiceContract, convertsLegacyTextInBothServices) {
    stringServiceProbeC probe(GetParam());
    mzStringHandle out = 0;
    const std::u16string converted =
        probe.made(probe->convertLegacyText(probe.text(u"PART(MIDENT(\"A\"))"), &out), &out);
    EXPECT_EQ(converted, u"PART(MIDENT(\"A\"))");
}

// Must give a name without blanks, because GoogleTest builds the test name from it.
std::string stringServiceName(const testing::TestParamInfo<std::string>& param) {
    return param.param == "local" ? "local" : "coreLibrary";
}

// Runs the whole contract once per service, so a change to an expected value has to hold for both.
INSTANTIATE_TEST_SUITE_P(bothServices, mzIStringServiceContract,
                         testing::Values(std::string("local"), std::string("core library")),
                         stringServiceName);

} // namespace
