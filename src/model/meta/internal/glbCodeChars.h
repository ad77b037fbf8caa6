// glbCodeChars, the code tables of the six-bit text of binary payloads: the character of each
// six-bit value, the value of each character and the identity map of bytes. One per process.
#pragma once

#include "runtime/base/mzSingletonT.h"

#include <array>
#include <cstdint>

/// Built on first use (singleton protocol, traced to the base log) and destroyed by the process
/// clean-up list at priority 0; read-only once built, so any thread may read it.
class glbCodeChars : public mzSingletonT<glbCodeChars, 0> {
public:
    /// The table the six-bit values index; only its first 64 characters are ever written.
    static constexpr char kCodeChars[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;.:-_#'+*~!$%&/(){}=?";
    static constexpr uint32_t kAlphabetSize = 64;
    /// What the reverse map holds for a byte that is no character of the table.
    static constexpr uint8_t kNoValue = 0xFF;

    /// The table's characters as bytes (84 of them, then a zero).
    const uint8_t* codeChars() const { return reinterpret_cast<const uint8_t*>(kCodeChars); }
    /// For each byte its index in the table, kNoValue when it is none of the table's characters.
    const uint8_t* reverseMap() const { return m_reverse.data(); }
    /// i -> i.
    const uint8_t* identityMap() const { return m_identity.data(); }
    /// True when the byte is one of the 64 characters of the alphabet.
    bool isAlphabetChar(uint8_t byte) const { return m_reverse[byte] < kAlphabetSize; }

private:
    friend mzSingletonT<glbCodeChars, 0>;
    glbCodeChars();

    std::array<uint8_t, 256> m_reverse{};
    std::array<uint8_t, 256> m_identity{};
};
