// The one place where the base runtime converts between the platform's 8-bit texts (UTF-8
// paths, names and environment values) and the product's UTF-16 texts, and maps letter case.
#pragma once

#include <string>
#include <string_view>

namespace baseText {

// Invalid UTF-8 becomes U+FFFD; code points above U+FFFF become surrogate pairs.
std::u16string fromPlatform(std::string_view bytes);
// A surrogate pair becomes one 4-byte sequence, a lone surrogate U+FFFD.
std::string toPlatform(std::u16string_view units);
// One unit in lower case (the letters A to Z; every other unit maps to itself).
char16_t lowerCase(char16_t unit);

} // namespace baseText
