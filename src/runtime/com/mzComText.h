// The text type that the component runtime's interfaces use for error texts, identity text
// forms, type names and module paths, with the two 8-bit conversions they need.
// Kept in this one place so that the runtime's text value class can take its role.
#pragma once

#include <string>
#include <string_view>

/// UTF-16 text at the interfaces of the component runtime.
using mzComTextC = std::u16string;

/// Widens 8-bit text byte by byte (Latin-1: each byte is the code point of the same value).
inline mzComTextC mzComTextFromLatin1(std::string_view text) {
    mzComTextC result;
    result.reserve(text.size());
    for (const char c : text) {
        result.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
    return result;
}

/// Narrows UTF-16 text to 8-bit text; units above 0xFF become '?'.
inline std::string mzComTextToLatin1(const mzComTextC& text) {
    std::string result;
    result.reserve(text.size());
    for (const char16_t c : text) {
        result.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return result;
}
