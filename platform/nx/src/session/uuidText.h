// Identities of parts: 64-bit FNV-1a hashes of where and how a part was made, written in the
// UUID form, so that the same steps give the same identity from run to run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace nxstandin {

inline constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;

/// The 64-bit FNV-1a hash of the text, continuing from seed.
inline uint64_t fnv1a(const std::string& text, uint64_t seed = kFnvOffsetBasis) {
    uint64_t hash = seed;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

/// The two halves in the form "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
inline std::string uuidText(uint64_t high, uint64_t low) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xffff),
                  static_cast<unsigned>(high & 0xffff), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xffffffffffffull));
    return text;
}

} // namespace nxstandin
