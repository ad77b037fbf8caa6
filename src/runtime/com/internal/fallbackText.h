// The text operations of the plug-in's local string service, on plain UTF-16 strings: ordering
// and search with a case mode, replacement, escapes, placeholders, number forms and parses.
// Every function is total: bad arguments give false or -1, never an exception of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fallbackText {

// Case mode 1 compares code units exactly; every other mode maps the ASCII letters a-z to A-Z
// first (nothing else changes, so lengths and positions stay valid).
constexpr std::int32_t kExactCase = 1;

char16_t asciiUpper(char16_t unit);
char16_t asciiLower(char16_t unit);
void makeAsciiUpper(std::u16string& text);
void makeAsciiLower(std::u16string& text);

// -1, 0 or 1 in code-unit order; the shorter of two texts with a common start is smaller.
std::int32_t compare(std::u16string_view a, std::u16string_view b, std::int32_t caseMode);

// The first position >= from (negative from counts as 0), or -1.
std::int32_t indexOf(std::u16string_view text, std::u16string_view pattern, std::int32_t from,
                     std::int32_t caseMode);
// The last position <= from (negative from: from the end), or -1.
std::int32_t lastIndexOf(std::u16string_view text, std::u16string_view pattern, std::int32_t from,
                         std::int32_t caseMode);

// Replaces every occurrence, searching on behind each inserted text, so a replacement that
// holds the pattern terminates. An empty pattern replaces nothing.
void replaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement,
                std::int32_t caseMode);

// Line feed -> "\n", '"' -> "\"", '\' -> "\\"; unescape reverses it: a backslash takes the
// next unit literally ("n" becomes a line feed) and a backslash at the end is dropped.
std::u16string escape(std::u16string_view text);
std::u16string unescape(std::u16string_view text);

// Without leading and trailing white space.
std::u16string trimmed(std::u16string_view text);

// Fills every occurrence of the lowest-numbered placeholder "%1" ... "%99" with the argument,
// padded with the fill unit to |fieldWidth| units (right-aligned when positive, left-aligned
// when negative). A text without placeholder comes back unchanged.
std::u16string fillPlaceholder(std::u16string_view text, std::u16string_view argument,
                               std::int32_t fieldWidth, char16_t fill);
// The same for a number's digits: with the fill '0' and right alignment a minus sign goes in
// front of the zeros.
std::u16string fillNumberPlaceholder(std::u16string_view text, std::u16string_view digits,
                                     std::int32_t fieldWidth, char16_t fill);

// Number texts in the bases 2 to 36 (lower-case letters); false for another base.
bool formatSigned(std::int64_t value, std::int32_t base, std::u16string* out);
bool formatUnsigned(std::uint64_t value, std::int32_t base, std::u16string* out);
// The format letters of printf: e, E, f, F, g, G (any other letter counts as g); a negative
// precision means 6.
std::u16string formatDouble(double value, char format, std::int32_t precision);

// Decimal parses: leading white space skipped, an optional sign, then digits; what follows the
// digits is ignored. False when there are no digits or the value is outside [low, high].
bool parseInteger(std::u16string_view text, std::int64_t low, std::int64_t high, std::int64_t* out);
// False without digits or when the value is out of the range of double.
bool parseDouble(std::u16string_view text, double* out);

// Replaces every match of the ECMAScript expression; false (text unchanged) for an invalid
// expression or a match the engine gives up on.
bool replaceRegExp(std::u16string& text, std::u16string_view expression,
                   std::u16string_view replacement);

} // namespace fallbackText
