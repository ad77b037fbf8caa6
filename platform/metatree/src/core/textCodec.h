// Conversions between the UTF-16 texts of the tree store and the UTF-8 of files, consoles and
// the neutral text, with a strict decoder of single UTF-8 sequences for the parser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace metatree {

// UTF-16 to UTF-8. A lone surrogate is encoded on its own in three bytes, a form strict UTF-8
// readers (the parser among them) reject, so it never passes for a valid character.
std::string toUtf8(std::u16string_view text);

// UTF-8 to UTF-16; each invalid byte becomes U+FFFD.
std::u16string fromUtf8(std::string_view text);

// Decodes one UTF-8 sequence at `text[0]` (at most `available` bytes); returns its length in
// bytes and stores the code point, or returns 0 for an invalid, overlong, surrogate or truncated
// sequence.
std::size_t decodeUtf8(const char* text, std::size_t available, char32_t* codePoint);

// Appends the code point as UTF-16 (a pair above U+FFFF).
void appendUtf16(std::u16string& text, char32_t codePoint);

} // namespace metatree
