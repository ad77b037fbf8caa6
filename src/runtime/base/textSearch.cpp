// Text functions of the variable expansion and the start.env reader.

#include "runtime/base/textSearch.h"

#include "runtime/base/internal/textConversion.h"

// Searches, replaces and compares UTF-16 text by code unit. Case is ignored by comparing
// lower-cased copies from loweredText, which maps unit for unit, so a position found in a copy
// also holds in the original.
size_t findText(std::u16string_view text, std::u16string_view pattern, bool caseSensitive) {
    if (caseSensitive) {
        return text.find(pattern);
    }
    return loweredText(text).find(loweredText(pattern));
}

std::u16string replaceText(std::u16string_view text, std::u16string_view from,
                           std::u16string_view to, size_t start, size_t maximumCount,
                           bool caseSensitive) {
    if (start > text.size()) {
        start = text.size();
    }
    std::u16string result(text);
    // An empty pattern matches at every position, so the loop below would go on inserting until
    // maximumCount is used up.
    if (from.empty()) {
        return result;
    }
    // Lower-cased twin of result: each replacement is made in both, so at marks the same place in
    // either. Case-sensitive calls leave it empty.
    std::u16string searched = caseSensitive ? std::u16string() : loweredText(result);
    std::u16string pattern = caseSensitive ? std::u16string(from) : loweredText(from);
    std::u16string replacement = caseSensitive ? std::u16string() : loweredText(to);
    size_t at = start;
    for (size_t count = 0; count < maximumCount; ++count) {
        at = (caseSensitive ? result : searched).find(pattern, at);
        if (at == std::u16string::npos) {
            break;
        }
        result.replace(at, from.size(), to);
        if (!caseSensitive) {
            searched.replace(at, from.size(), replacement);
        }
        // With from "a" and to "aa", "aba" gives "aaba", the search resumes at 2, and the result
        // is "aabaa".
        at += to.size();
    }
    return result;
}

void replaceTextInPlace(std::u16string* text, std::u16string_view from, std::u16string_view to,
                        size_t start, size_t maximumCount, bool caseSensitive) {
    *text = replaceText(*text, from, to, start, maximumCount, caseSensitive);
}

int compareText(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    int order = ignoreCase ? loweredText(a).compare(loweredText(b)) : a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool containsText(std::u16string_view text, std::u16string_view part) {
    return text.find(part) != std::u16string_view::npos;
}

bool startsWithText(std::u16string_view text, std::u16string_view start) {
    return text.substr(0, start.size()) == start;
}

bool endsWithText(std::u16string_view text, std::u16string_view end) {
    // The size test must come first: for a longer end the subtraction would wrap and substr would
    // throw.
    return end.size() <= text.size() && text.substr(text.size() - end.size()) == end;
}

void lowerCaseText(std::u16string* text) {
    for (char16_t& unit : *text) {
        unit = baseText::lowerCase(unit);
    }
}

std::u16string loweredText(std::u16string_view text) {
    std::u16string result(text);
    lowerCaseText(&result);
    return result;
}
