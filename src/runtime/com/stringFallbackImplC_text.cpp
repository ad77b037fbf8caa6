// Text operations of the local string service (see internal/fallbackText.h): case modes,
// search, replacement, escapes, placeholders, number forms, parses and regular expressions.

#include "runtime/com/internal/fallbackText.h"

#include "os/osText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <regex>

namespace fallbackText {

namespace {

// Serves the searches and comparisons that ignore case. The copy has the same length as the
// original, since only a to z change, one unit for one unit, so a position found in the copy is
// also valid in the original text.
std::u16string upperCopy(std::u16string_view text) {
    std::u16string copy(text);
    makeAsciiUpper(copy);
    return copy;
}

bool isDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// The number of the placeholder "%1" ... "%99" at position i (0 when there is none) and the
// units it takes.
int placeholderAt(std::u16string_view text, std::size_t i, std::size_t* units) {
    // A digit 1 to 9 must follow the percent sign, so "%0" and a "%" at the end are plain text.
    // units is left as it was when the answer is 0.
    if (text[i] != u'%' || i + 1 >= text.size() || text[i + 1] < u'1' || text[i + 1] > u'9') {
        return 0;
    }
    // Two digits win over one: "%12" is placeholder 12, not placeholder 1 followed by a 2.
    if (i + 2 < text.size() && isDigit(text[i + 2])) {
        *units = 3;
        return (text[i + 1] - u'0') * 10 + (text[i + 2] - u'0');
    }
    *units = 2;
    return text[i + 1] - u'0';
}

int lowestPlaceholder(std::u16string_view text) {
    int lowest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t units = 0;
        const int number = placeholderAt(text, i, &units);
        if (number > 0 && (lowest == 0 || number < lowest)) {
            lowest = number;
        }
    }
    return lowest;
}

// The number must be above 0. With 0, ordinary units would match while units stays 0, and the loop
// would never advance; fillPlaceholder returns early for that case. The filled text is appended
// without being scanned, so a "%2" inside an argument survives this pass as text.
std::u16string replacePlaceholder(std::u16string_view text, int number,
                                  std::u16string_view filled) {
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t units = 0;
        if (placeholderAt(text, i, &units) == number) {
            out.append(filled);
            i += units;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

// A positive width pads on the left, a negative one on the right: "7" with width 3 and fill '.'
// gives "..7", with width -3 "7..". An argument at least that wide is kept whole, never cut.
std::u16string padded(std::u16string_view argument, std::int32_t fieldWidth, char16_t fill) {
    // Widened before the negation, because the lowest int32_t has no positive counterpart in 32
    // bits.
    const std::int64_t width = fieldWidth < 0 ? -std::int64_t{fieldWidth} : fieldWidth;
    if (static_cast<std::int64_t>(argument.size()) >= width) {
        return std::u16string(argument);
    }
    const std::u16string padding(static_cast<std::size_t>(width) - argument.size(), fill);
    return fieldWidth < 0 ? std::u16string(argument) + padding : padding + std::u16string(argument);
}

std::u16string asciiToText(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

// The number at the start of the text after white space, as ASCII (a non-ASCII unit can never
// continue a number, so the copy stops there).
std::string numberPrefix(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && osIsSpace(text[i])) {
        ++i;
    }
    std::string ascii;
    // Trailing ASCII such as the "px" of "12px" is copied too; the from_chars call in the parsers
    // stops at it by itself.
    for (; i < text.size() && text[i] < 0x80; ++i) {
        ascii.push_back(static_cast<char>(text[i]));
    }
    return ascii;
}

// Splits an optional sign off; from_chars takes neither '+' nor a sign before unsigned digits.
std::string_view stripSign(std::string_view ascii, bool* negative) {
    *negative = !ascii.empty() && ascii.front() == '-';
    if (!ascii.empty() && (ascii.front() == '-' || ascii.front() == '+')) {
        ascii.remove_prefix(1);
    }
    return ascii;
}

template <class Integer> bool formatInteger(Integer value, std::int32_t base, std::u16string* out) {
    // std::to_chars requires a base from 2 to 36, so other bases are refused here and out stays
    // untouched.
    if (base < 2 || base > 36) {
        return false;
    }
    // The longest result is a negative 64-bit value in base 2: 64 digits and a sign, 65
    // characters, so to_chars cannot run out of room.
    char buffer[72];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    *out = asciiToText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    return true;
}

} // namespace

char16_t asciiUpper(char16_t unit) {
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
}

char16_t asciiLower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
}

void makeAsciiUpper(std::u16string& text) {
    std::transform(text.begin(), text.end(), text.begin(), asciiUpper);
}

void makeAsciiLower(std::u16string& text) {
    std::transform(text.begin(), text.end(), text.begin(), asciiLower);
}

// The order is that of the UTF-16 unit values, not of a language. Any mode other than kExactCase
// folds both sides to upper case first, ASCII letters only, then compares those exactly; the
// result is reduced to -1, 0 or 1.
std::int32_t compare(std::u16string_view a, std::u16string_view b, std::int32_t caseMode) {
    if (caseMode != kExactCase) {
        return compare(upperCopy(a), upperCopy(b), kExactCase);
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::int32_t indexOf(std::u16string_view text, std::u16string_view pattern, std::int32_t from,
                     std::int32_t caseMode) {
    if (caseMode != kExactCase) {
        return indexOf(upperCopy(text), upperCopy(pattern), from, kExactCase);
    }
    // A negative from searches from the beginning. One past the end finds nothing and gives -1.
    const std::size_t start = from < 0 ? 0 : static_cast<std::size_t>(from);
    const std::size_t found = text.find(pattern, start);
    return found == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

std::int32_t lastIndexOf(std::u16string_view text, std::u16string_view pattern, std::int32_t from,
                         std::int32_t caseMode) {
    if (caseMode != kExactCase) {
        return lastIndexOf(upperCopy(text), upperCopy(pattern), from, kExactCase);
    }
    // from is the last position at which a match may begin, not where it must end: in "abcabc",
    // "abc" is found at 3 from 3, but at 0 from 2. A negative from means the whole text.
    const std::size_t start = from < 0 ? std::u16string_view::npos : static_cast<std::size_t>(from);
    const std::size_t found = text.rfind(pattern, start);
    return found == std::u16string_view::npos ? -1 : static_cast<std::int32_t>(found);
}

void replaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement,
                std::int32_t caseMode) {
    // An empty pattern matches at every position, so without this return the loop would keep
    // inserting the replacement.
    if (pattern.empty()) {
        return;
    }
    std::int32_t at = indexOf(text, pattern, 0, caseMode);
    while (at >= 0) {
        text.replace(static_cast<std::size_t>(at), pattern.size(), replacement);
        // The search resumes behind the inserted text, so a replacement that contains the pattern
        // ends: "a" replaced by "aa" turns "aba" into "aabaa".
        at = indexOf(text, pattern, at + static_cast<std::int32_t>(replacement.size()), caseMode);
    }
}

// Only line feed, double quote and backslash are changed; unescape turns the result back into the
// same text.
std::u16string escape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        if (u == u'\n') {
            out += u"\\n";
        } else if (u == u'"' || u == u'\\') {
            out.push_back(u'\\');
            out.push_back(u);
        } else {
            out.push_back(u);
        }
    }
    return out;
}

std::u16string unescape(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out.push_back(text[i]);
            continue;
        }
        // A single backslash at the very end has nothing to escape and is dropped.
        if (++i == text.size()) {
            break;
        }
        // Only "n" has a meaning of its own; after a backslash any other unit stands for itself,
        // which covers the quote and the backslash, and makes "\t" a plain "t".
        out.push_back(text[i] == u'n' ? u'\n' : text[i]);
    }
    return out;
}

std::u16string trimmed(std::u16string_view text) {
    std::size_t end = text.size();
    // The end is trimmed first, so a text of white space alone brings end to 0 and the second
    // loop, bounded by end, does not run.
    while (end > 0 && osIsSpace(text[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && osIsSpace(text[begin])) {
        ++begin;
    }
    return std::u16string(text.substr(begin, end - begin));
}

// Fills every occurrence of the lowest number present and leaves the higher ones for later calls:
// "%2 of %1 (%1)" with "5" becomes "%2 of 5 (5)". The numbers need not start at 1 or be
// contiguous.
std::u16string fillPlaceholder(std::u16string_view text, std::u16string_view argument,
                               std::int32_t fieldWidth, char16_t fill) {
    const int number = lowestPlaceholder(text);
    if (number == 0) {
        return std::u16string(text);
    }
    return replacePlaceholder(text, number, padded(argument, fieldWidth, fill));
}

std::u16string fillNumberPlaceholder(std::u16string_view text, std::u16string_view digits,
                                     std::int32_t fieldWidth, char16_t fill) {
    // Only a negative number padded on the left with zeros needs care, since plain padding would
    // put the zeros before the sign.
    if (fill != u'0' || fieldWidth <= 0 || digits.empty() || digits.front() != u'-') {
        return fillPlaceholder(text, digits, fieldWidth, fill);
    }
    // The sign takes one unit of the width: "-5" in width 4 pads "5" to "005" and gives "-005",
    // not "00-5". The fill below then uses width 0, as the padding is already done.
    const std::u16string magnitude = padded(digits.substr(1), fieldWidth - 1, fill);
    return fillPlaceholder(text, u"-" + magnitude, 0, fill);
}

bool formatUnsigned(std::uint64_t value, std::int32_t base, std::u16string* out) {
    return formatInteger(value, base, out);
}

bool formatSigned(std::int64_t value, std::int32_t base, std::u16string* out) {
    return formatInteger(value, base, out);
}

// Formats other than f and e, in either case, take the general form, where precision counts
// significant digits instead of decimals. A negative precision means 6, and one above 1000 is cut
// to 1000, which bounds the buffer.
std::u16string formatDouble(double value, char format, std::int32_t precision) {
    std::chars_format style = std::chars_format::general;
    if (format == 'f' || format == 'F') {
        style = std::chars_format::fixed;
    } else if (format == 'e' || format == 'E') {
        style = std::chars_format::scientific;
    }
    // Room for the longest fixed form: 309 integer digits and the precision's decimals.
    const int digits = std::min(precision < 0 ? 6 : precision, 1000);
    std::string buffer(static_cast<std::size_t>(digits) + 400, '\0');
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, style, digits);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    // to_chars writes the exponent letter, "inf" and "nan" in lower case, so the capital formats
    // are raised afterwards.
    if (format == 'E' || format == 'G' || format == 'F') {
        std::transform(buffer.begin(), buffer.end(), buffer.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    }
    return asciiToText(buffer);
}

// Reads a decimal number and ignores what follows it, so " 42px" gives 42. It fails without
// touching out when there are no digits or the value lies outside low to high, both of which are
// allowed values.
bool parseInteger(std::u16string_view text, std::int64_t low, std::int64_t high,
                  std::int64_t* out) {
    const std::string ascii = numberPrefix(text);
    bool negative = false;
    const std::string_view digits = stripSign(ascii, &negative);
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (result.ec != std::errc{} || result.ptr == digits.data()) {
        return false;
    }
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
    // The negative side reaches one further than the positive: 2^63 is accepted only with a minus
    // sign.
    if (negative ? magnitude > kMostNegative : magnitude >= kMostNegative) {
        return false;
    }
    // Negating in unsigned arithmetic keeps the lowest value defined: 0 - 2^63 wraps to 2^63,
    // which converts to the lowest int64_t.
    const std::int64_t value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    if (value < low || value > high) {
        return false;
    }
    *out = value;
    return true;
}

bool parseDouble(std::u16string_view text, double* out) {
    const std::string ascii = numberPrefix(text);
    bool negative = false;
    const std::string_view number = stripSign(ascii, &negative);
    // from_chars takes a minus sign for a double, so without this test "+-5" or "--5" would pass
    // once stripSign has removed the first sign.
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) {
        return false;
    }
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value too large for a double, such as "1e999", is an error too and leaves out untouched.
    if (result.ec != std::errc{} || result.ptr == number.data()) {
        return false;
    }
    *out = negative ? -value : value;
    return true;
}

// The replacement follows the rules of std::regex_replace, so "$1" inserts the first group:
// "([0-9])" with "<$1>" turns "a1" into "a<1>". Text is assigned only once the whole replacement
// is made, so a faulty expression leaves it as it was. Exceptions other than regex_error go on to
// the caller.
bool replaceRegExp(std::u16string& text, std::u16string_view expression,
                   std::u16string_view replacement) {
    try {
        const std::wregex pattern(osUtf16ToWchar(expression), std::regex_constants::ECMAScript);
        text = osWcharToUtf16(
            std::regex_replace(osUtf16ToWchar(text), pattern, osUtf16ToWchar(replacement)));
        return true;
    } catch (const std::regex_error&) {
        return false;
    }
}

} // namespace fallbackText
