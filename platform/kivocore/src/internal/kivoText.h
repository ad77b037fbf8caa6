// Text algorithms of the core library's string service on UTF-16 strings: ordering and search
// in a case mode, replacement, escapes, placeholders, numbers and regular expressions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kivoText {

// The ASCII text as UTF-16, unit by unit.
std::u16string widened(std::string_view ascii);

// -1, 0 or 1; caseMode 1 compares units exactly, any other folds a-z onto A-Z.
int32_t compare(std::u16string_view a, std::u16string_view b, int32_t caseMode);
// Forward search from `from` (negative: 0) and backward search from `from` (negative: the end).
int32_t find(std::u16string_view text, std::u16string_view pattern, int32_t from, int32_t caseMode);
int32_t findLast(std::u16string_view text, std::u16string_view pattern, int32_t from,
                 int32_t caseMode);
// Every occurrence replaced, scanning on behind each replacement; an empty pattern matches
// nothing.
std::u16string replaced(std::u16string_view text, std::u16string_view pattern,
                        std::u16string_view replacement, int32_t caseMode);

std::u16string escaped(std::u16string_view text);
std::u16string unescaped(std::u16string_view text);
std::u16string trimmed(std::u16string_view text);

// The text with every "%n" of the lowest number n (1-99) replaced by the argument, padded to
// |width| with fill (left-aligned for a negative width). For a number (signed true) with the
// fill '0' and right alignment the sign stays in front of the zeros.
std::u16string withArgument(std::u16string_view text, std::u16string_view argument, int32_t width,
                            char16_t fill, bool numeric);

// Digits of a number in base 2-36; false for another base.
bool integerText(int64_t value, int32_t base, std::u16string* out);
bool integerText(uint64_t value, int32_t base, std::u16string* out);
// printf-like: format e, E, f, F, g or G (anything else: g), precision < 0 means 6.
std::u16string doubleText(double value, char format, int32_t precision);

// Number at the start after white space; the rest is ignored. False without digits or when
// the number is outside [low, high] (outside double's range for parseDouble).
bool parseSigned(std::u16string_view text, int64_t low, int64_t high, int64_t* out);
bool parseDouble(std::u16string_view text, double* out);

// Every match of the ECMAScript expression replaced; false for an invalid expression.
bool regexReplaced(std::u16string_view text, std::u16string_view expression,
                   std::u16string_view replacement, std::u16string* out);

} // namespace kivoText
