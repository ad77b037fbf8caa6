// Text functions of the variable expansion and the start.env reader: search, replace, compare
// and lower-case UTF-16 texts code unit by code unit, with or without letter case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The position of the first occurrence of pattern in text, or npos. Without case sensitivity
// both are lower-cased first.
size_t findText(std::u16string_view text, std::u16string_view pattern, bool caseSensitive);
// Replaces up to maximumCount occurrences of from (all for npos) in the part of text from
// start on; the part before start stays. Each search goes on behind the text just inserted,
// so a replacement that contains from is not replaced again. An empty from replaces nothing.
std::u16string replaceText(std::u16string_view text, std::u16string_view from,
                           std::u16string_view to, size_t start, size_t maximumCount,
                           bool caseSensitive);
void replaceTextInPlace(std::u16string* text, std::u16string_view from, std::u16string_view to,
                        size_t start, size_t maximumCount, bool caseSensitive);
// -1, 0 or 1; a text before every longer text that begins with it.
int compareText(std::u16string_view a, std::u16string_view b, bool ignoreCase);
bool containsText(std::u16string_view text, std::u16string_view part);
bool startsWithText(std::u16string_view text, std::u16string_view start);
bool endsWithText(std::u16string_view text, std::u16string_view end);
void lowerCaseText(std::u16string* text);
// A lower-cased copy of text.
std::u16string loweredText(std::u16string_view text);
