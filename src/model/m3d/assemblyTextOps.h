// The text operations the assembly model's containers and records use, under the names they go
// by there: copies, the swapped equality, searches from either end, number texts and lengths.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A new text holding a copy of the other.
inline mzComStringC copyConstructString(const mzComStringC& other) {
    return mzComStringC(other);
}
/// out holds a copy of the text; answers out.
inline mzComStringC& copyStringInto(const mzComStringC& text, mzComStringC& out) {
    out = text;
    return out;
}
/// The equality with the operands swapped (b equals a), case-sensitive.
inline bool stringsEqualSwapped(const mzComStringC& a, const mzComStringC& b) {
    return b == a;
}
/// The position of the first occurrence of sub from the start, case-sensitive; -1 when absent.
inline int32_t findText(const mzComStringC& text, const mzComStringC& sub) {
    return text.indexOf(sub, 0, 1);
}
/// The position of the last occurrence of sub from the end, case-sensitive; -1 when absent.
inline int32_t findLastText(const mzComStringC& text, const mzComStringC& sub) {
    return text.lastIndexOf(sub, -1, 1);
}
/// out holds the text of the integer in the radix; answers out.
inline mzComStringC& numberText(mzComStringC& out, int32_t value, int32_t radix) {
    out = mzComStringC::number(value, radix);
    return out;
}
/// The number of UTF-16 code units.
inline int32_t textLength(const mzComStringC& text) {
    return text.length();
}
/// True when the text holds at least one unit.
inline bool textNotEmpty(const mzComStringC& text) {
    return text.length() > 0;
}
