// The identity record of the component runtime: the binary layout in which interface, class
// and object identities pass between the plug-in and the core library.
// Only the layout and the two ways of filling it live here; comparison and text forms belong
// to the users of the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/// An identity: a name of at most 31 characters, or a binary id of 1 to 32 bytes.
/// length 0 marks a name (NUL-terminated, the remaining bytes zero); 1 to 32 is the byte count
/// of a binary id (the bytes behind it zero; no terminator when all 32 are used).
/// A plain value, copied freely; safe to use from any thread.
struct mzIIDS {
    uint32_t length;
    char name[32];

    /// The empty name.
    constexpr mzIIDS() : length(0), name{} {}

    /// A name record: copies at most the first 31 characters; null gives the empty name.
    constexpr explicit mzIIDS(const char* text) : length(0), name{} {
        for (uint32_t i = 0; text != nullptr && i < kNameCapacity && text[i] != '\0'; ++i) {
            name[i] = text[i];
        }
    }

    /// A binary id of the first min(count, 32) bytes of data. Null data gives the empty name.
    mzIIDS(const void* data, uint32_t count) : length(0), name{} {
        if (data == nullptr || count == 0) {
            return;
        }
        length = count < sizeof(name) ? count : static_cast<uint32_t>(sizeof(name));
        std::memcpy(name, data, length);
    }

    /// Longest name a record holds; the 32nd byte always stays NUL for names.
    static constexpr uint32_t kNameCapacity = 31;
};

static_assert(sizeof(mzIIDS) == 36, "an identity is a 32-bit length and 32 bytes");
static_assert(offsetof(mzIIDS, name) == 4, "the bytes follow the length directly");
