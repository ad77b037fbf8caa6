// Conversions between 8-bit code pages and UTF-16, and the classes and case mappings of single
// UTF-16 units: the Linux forms of the Windows code-page conversions and of the C run-time's
// wide-character functions. Nothing here depends on the process locale.
#pragma once

#include <string>
#include <string_view>

// The 8-bit encodings a text can be converted from and to.
enum class osCodePage {
    Utf8,   // UTF-8
    Latin1, // ISO 8859-1: byte value = code point
    System, // the system's 8-bit code page; UTF-8 on this platform
};

// Decodes 8-bit text. Never fails: in UTF-8, every maximal ill-formed subsequence becomes one
// U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string osMultiByteToWide(osCodePage page, std::string_view bytes);

// Encodes UTF-16 text. Never fails: in UTF-8 a surrogate pair becomes one 4-byte sequence and a
// lone surrogate U+FFFD; in Latin-1 a character above U+00FF (a pair counts as one) becomes '?'.
std::string osWideToMultiByte(osCodePage page, std::u16string_view units);

// wchar_t text (whole code points here) for the C library's wide functions; lone surrogates
// become U+FFFD, code points above U+FFFF surrogate pairs again.
std::wstring osUtf16ToWchar(std::u16string_view units);
std::u16string osWcharToUtf16(std::wstring_view wide);

// Case mapping and classification of one unit by the Unicode data of the C library's "C.UTF-8"
// locale, whatever locale the process runs in (plain ASCII rules if that locale is missing).
// Surrogate units are no characters: they map to themselves and belong to no class.
char16_t osCharToUpper(char16_t unit);
char16_t osCharToLower(char16_t unit);
bool osIsSpace(char16_t unit);
bool osIsLetter(char16_t unit);
bool osIsDigit(char16_t unit);
bool osIsPunct(char16_t unit);
bool osIsUpper(char16_t unit);
bool osIsLower(char16_t unit);
