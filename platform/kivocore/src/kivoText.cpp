// Text algorithms of the core library's string service (see internal/kivoText.h).

#include "internal/kivoText.h"

#include "os/osText.h"

#include <algorithm>
#include <charconv>
#include <regex>

namespace kivoText {

namespace {

// Only the ASCII letters a to z fold, to upper case, and only while caseMode is not 1. So 1
// compares exactly and any other value ignores ASCII case; letters outside ASCII never fold, and
// u'é' and u'É' differ in both modes.
char16_t folded(char16_t u, int32_t caseMode) {
    return caseMode != 1 && u >= u'a' && u <= u'z' ? char16_t(u - u'a' + u'A') : u;
}

// Goes through folded like compare does, so the searches and compare agree on which units are
// equal.
struct foldEqual {
    int32_t caseMode;
    bool operator()(char16_t a, char16_t b) const {
        return folded(a, caseMode) == folded(b, caseMode);
    }
};

bool digit(char16_t u) {
    return u >= u'0' && u <= u'9';
}

// A placeholder starting at pos: its number (0 for none) and its length in units.
std::pair<int, size_t> placeholder(std::u16string_view text, size_t pos) {
    // The first digit must not be 0, so "%0" and "%05" are plain text. The length test comes first
    // because a '%' may be the last unit.
    if (pos + 1 >= text.size() || text[pos] != u'%' || text[pos + 1] == u'0' ||
        !digit(text[pos + 1])) {
        return {0, 0};
    }
    const int first = text[pos + 1] - u'0';
    // A second digit is taken whenever there is one: "%10" is number 10, not number 1 followed by
    // a 0, and "%123" is number 12 followed by a plain 3. The highest number is therefore 99.
    if (pos + 2 < text.size() && digit(text[pos + 2])) {
        return {first * 10 + (text[pos + 2] - u'0'), 3};
    }
    return {first, 2};
}

// The ASCII run that may hold the number, after leading white space, with its sign split off.
struct numberRun {
    // May hold more than digits: everything up to the first unit outside ASCII. The parsers stop
    // by themselves at the first character that does not belong to the number.
    std::string digits;
    bool negative = false;
};

// std::from_chars accepts neither leading white space nor a '+', so both are taken off here. Only
// one sign is removed: "+-5" leaves "-5" in digits, which both parsers then refuse.
numberRun numberAtStart(std::u16string_view text) {
    auto it = std::find_if_not(text.begin(), text.end(), osIsSpace);
    numberRun run;
    if (it != text.end() && (*it == u'+' || *it == u'-')) {
        run.negative = *it++ == u'-';
    }
    // Stopping at 0x80 keeps the cast to char free of loss; a wider unit could otherwise turn into
    // a false digit.
    for (; it != text.end() && *it < 0x80; ++it) {
        run.digits.push_back(static_cast<char>(*it));
    }
    return run;
}

template <class Value> bool integerDigits(Value value, int32_t base, std::u16string* out) {
    // std::to_chars requires a base from 2 to 36, so the test must come before the call. On
    // failure *out keeps its old text.
    if (base < 2 || base > 36) {
        return false;
    }
    // The longest result is 64 binary digits and a minus sign, 65 characters, so to_chars cannot
    // run out of room and its error code needs no check.
    char buffer[80];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    *out = widened(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    return true;
}

} // namespace

// Turns each char into one unit without decoding, which is right for ASCII only; UTF-8 text must
// not come through here.
std::u16string widened(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Orders by code unit, not by the rules of a language, and answers -1, 0 or 1. Because folding
// goes to upper case, the mode can change the order: "a" sorts before "_" when case is ignored
// (0x41 < 0x5F) but after it with caseMode 1 (0x61 > 0x5F).
int32_t compare(std::u16string_view a, std::u16string_view b, int32_t caseMode) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char16_t x = folded(a[i], caseMode);
        const char16_t y = folded(b[i], caseMode);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // With equal common parts the shorter text comes first: "ab" against "abc" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A negative from means the beginning. A from equal to the length is still valid, while one beyond
// it answers -1 before an iterator past the end could be formed.
int32_t find(std::u16string_view text, std::u16string_view pattern, int32_t from,
             int32_t caseMode) {
    const size_t start = from < 0 ? 0 : size_t(from);
    if (start > text.size()) {
        return -1;
    }
    const auto hit = std::search(text.begin() + long(start), text.end(), pattern.begin(),
                                 pattern.end(), foldEqual{caseMode});
    // std::search answers the end both for a miss and for an empty pattern searched from the end.
    // Only the first is a failure: an empty pattern in "abc" from 3 is found at 3.
    if (hit == text.end() && !pattern.empty()) {
        return -1;
    }
    return int32_t(hit - text.begin());
}

// Here from is the highest position where a match may start, and a negative one sets no limit. The
// match may reach beyond it: "abc" in "abcabc" is found at 3 with from 3, and at 0 with from 2.
int32_t findLast(std::u16string_view text, std::u16string_view pattern, int32_t from,
                 int32_t caseMode) {
    // Without this test the unsigned subtraction below would wrap around.
    if (pattern.size() > text.size()) {
        return -1;
    }
    size_t pos = text.size() - pattern.size();
    if (from >= 0) {
        pos = std::min(pos, size_t(from));
    }
    // Tests i before lowering it, so position 0 is still tried and the unsigned counter ends the
    // loop properly.
    for (size_t i = pos + 1; i-- > 0;) {
        if (std::equal(pattern.begin(), pattern.end(), text.begin() + long(i),
                       foldEqual{caseMode})) {
            return int32_t(i);
        }
    }
    return -1;
}

// Works from left to right and continues behind each match, so inserted text is never searched
// again: "aaa" with "aa" replaced by "b" gives "ba".
std::u16string replaced(std::u16string_view text, std::u16string_view pattern,
                        std::u16string_view replacement, int32_t caseMode) {
    // An empty pattern would be found at done each time without moving it, and the loop would
    // never end.
    if (pattern.empty()) {
        return std::u16string(text);
    }
    std::u16string out;
    size_t done = 0;
    for (int32_t at = find(text, pattern, 0, caseMode); at >= 0;
         at = find(text, pattern, int32_t(done), caseMode)) {
        out.append(text.substr(done, size_t(at) - done)).append(replacement);
        done = size_t(at) + pattern.size();
    }
    return out.append(text.substr(done));
}

std::u16string escaped(std::u16string_view text) {
    std::u16string out;
    for (const char16_t u : text) {
        switch (u) {
        case u'\n':
            out += u"\\n";
            break;
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        default:
            out += u;
        }
    }
    return out;
}

// Undoes escaped. A backslash before n gives a line feed, before any other unit that unit itself;
// a single backslash at the end of the text is dropped.
std::u16string unescaped(std::u16string_view text) {
    std::u16string out;
    bool pending = false;
    for (const char16_t u : text) {
        if (pending) {
            out += u == u'n' ? u'\n' : u;
            pending = false;
        } else if (u == u'\\') {
            pending = true;
        } else {
            out += u;
        }
    }
    return out;
}

std::u16string trimmed(std::u16string_view text) {
    const auto first = std::find_if_not(text.begin(), text.end(), osIsSpace);
    // base() of the reverse iterator points one behind the last unit that is not a space. For a
    // text of spaces only, first is the end and last the beginning, hence the first < last test
    // below.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), osIsSpace).base();
    return first < last ? std::u16string(first, last) : std::u16string();
}

// Fills every occurrence of the lowest placeholder number and leaves the others for later calls:
// "%2 %1 %1" with "x" becomes "%2 x x". The numbers need not start at 1 or be without gaps.
std::u16string withArgument(std::u16string_view text, std::u16string_view argument, int32_t width,
                            char16_t fill, bool numeric) {
    // 100 lies above the highest possible number, 99, so it still stands after the loop only when
    // the text has no placeholder.
    int lowest = 100;
    for (size_t i = 0; i < text.size(); ++i) {
        const int number = placeholder(text, i).first;
        if (number != 0) {
            lowest = std::min(lowest, number);
        }
    }
    if (lowest == 100) {
        return std::u16string(text);
    }
    // Widened to 64 bits before the sign changes, since the lowest int32_t has no positive
    // counterpart in 32 bits.
    const size_t field = size_t(width < 0 ? -int64_t(width) : int64_t(width));
    std::u16string value(argument);
    if (value.size() < field) {
        const size_t missing = field - value.size();
        if (width < 0) {
            value.append(missing, fill);
        } else if (numeric && fill == u'0' && !value.empty() && value[0] == u'-') {
            // Zeros go behind the minus sign: "-5" in a field of 4 becomes "-005", not "00-5".
            value.insert(1, missing, fill);
        } else {
            value.insert(0, missing, fill);
        }
    }
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto [number, units] = placeholder(text, i);
        if (number == lowest) {
            out += value;
            i += units;
        } else {
            // Another placeholder is copied unit by unit; its digits cannot be mistaken for a new
            // one, which has to begin with '%'.
            out += text[i++];
        }
    }
    return out;
}

// Negative values are written as a sign and a magnitude in any base: -255 in base 16 gives "-ff".
bool integerText(int64_t value, int32_t base, std::u16string* out) {
    return integerDigits(value, base, out);
}

bool integerText(uint64_t value, int32_t base, std::u16string* out) {
    return integerDigits(value, base, out);
}

std::u16string doubleText(double value, char format, int32_t precision) {
    // Setting bit 0x20 makes an ASCII letter lower case, so 'F' and 'f' choose the same style; any
    // letter other than e and f gives the general style.
    const char letter = char(format | 0x20);
    const auto style = letter == 'f'   ? std::chars_format::fixed
                       : letter == 'e' ? std::chars_format::scientific
                                       : std::chars_format::general;
    const int digits = precision < 0 ? 6 : std::min(precision, 1000);
    // The largest double has 309 digits before the point, so a sign, a point and the decimals
    // still fit into digits + 400, and the error code needs no check.
    std::string buffer(size_t(digits) + 400, '\0');
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, digits).ptr;
    buffer.resize(size_t(end - buffer.data()));
    // to_chars writes lower case only; this raises the exponent letter as well as "inf" and "nan".
    if (format == 'E' || format == 'F' || format == 'G') {
        for (char& c : buffer) {
            c = char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    return widened(buffer);
}

bool parseSigned(std::u16string_view text, int64_t low, int64_t high, int64_t* out) {
    const numberRun run = numberAtStart(text);
    uint64_t magnitude = 0;
    const char* begin = run.digits.data();
    // Reads decimal digits and ignores what follows them: " -12abc" gives -12. As magnitude is
    // unsigned, a second minus sign is an error here, and so is a number beyond 64 bits.
    const auto [end, error] = std::from_chars(begin, begin + run.digits.size(), magnitude);
    // The magnitudes compare in unsigned arithmetic, so that the lowest value is reachable;
    // callers pass low <= 0 <= high.
    const uint64_t limit = run.negative ? 0 - uint64_t(low) : uint64_t(high);
    if (error != std::errc() || end == begin || magnitude > limit) {
        return false;
    }
    *out = run.negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

bool parseDouble(std::u16string_view text, double* out) {
    const numberRun run = numberAtStart(text);
    double value = 0;
    const char* begin = run.digits.data();
    const auto [end, error] = std::from_chars(begin, begin + run.digits.size(), value);
    // Unlike the unsigned read in parseSigned, from_chars for a double accepts a minus sign
    // itself, so "--5" would pass as 5 without the last test.
    if (error != std::errc() || end == begin || run.digits[0] == '-') {
        return false;
    }
    *out = run.negative ? -value : value;
    return true;
}

bool regexReplaced(std::u16string_view text, std::u16string_view expression,
                   std::u16string_view replacement, std::u16string* out) {
    try {
        // Uses the default ECMAScript grammar, so $1 or $& in the replacement insert matched
        // parts, and every match is replaced. A malformed expression throws here and ends in false
        // with *out unchanged.
        const std::wregex pattern(osUtf16ToWchar(expression));
        *out = osWcharToUtf16(
            std::regex_replace(osUtf16ToWchar(text), pattern, osUtf16ToWchar(replacement)));
        return true;
    } catch (const std::regex_error&) {
        return false;
    }
}

} // namespace kivoText
