// The catalogue's tool class "qtrtools.helpfu", created by name through the engine: the one
// member the plug-in calls, "MD5Calculate"(text, alphabet, length), which answers the MD5 digest
// of the text's UTF-8 bytes written as length characters of the alphabet (character i is the
// alphabet's character at digest byte i mod 16, plus i / 16, modulo the alphabet's length).
// Fails with code 1 for missing or mistyped arguments, an empty alphabet or a length outside
// 1..64; any other name fails with code 4. A test switch makes the class absent, its
// MD5Calculate fail or answer "".

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"

#include "kivocore/kivoTestControls.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace {

constexpr const char16_t* kSource = u"qtrtools.helpfu";
constexpr int32_t kMaxLength = 64;

std::atomic<kivoHelpfuModeE> g_mode{kivoHelpfuModeE::Normal};

std::string utf8Of(const std::u16string& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        const bool pair = code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            bytes += char(code);
        } else if (code < 0x800) {
            bytes += char(0xC0 | (code >> 6));
            bytes += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += char(0xE0 | (code >> 12));
            bytes += char(0x80 | ((code >> 6) & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        } else {
            bytes += char(0xF0 | (code >> 18));
            bytes += char(0x80 | ((code >> 12) & 0x3F));
            bytes += char(0x80 | ((code >> 6) & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

uint32_t rotateLeft(uint32_t value, uint32_t count) {
    return (value << count) | (value >> (32 - count));
}

// The MD5 digest of the bytes (RFC 1321).
std::array<uint8_t, 16> md5(const std::string& bytes) {
    // clang-format off
    static const uint32_t kShift[64] = {
        7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
        5,  9, 14, 20, 5,  9, 14, 20, 5,  9, 14, 20, 5,  9, 14, 20,
        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    static const uint32_t kSine[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
        0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
        0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
        0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
        0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
        0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
        0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
        0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
        0xeb86d391};
    // clang-format on
    std::string message = bytes;
    const uint64_t bitLength = uint64_t(bytes.size()) * 8;
    message += char(0x80);
    while (message.size() % 64 != 56) {
        message += char(0);
    }
    for (uint32_t i = 0; i < 8; ++i) {
        message += char((bitLength >> (8 * i)) & 0xFF);
    }
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t block = 0; block < message.size(); block += 64) {
        uint32_t words[16];
        for (uint32_t i = 0; i < 16; ++i) {
            words[i] = 0;
            for (uint32_t b = 0; b < 4; ++b) {
                words[i] |= uint32_t(uint8_t(message[block + 4 * i + b])) << (8 * b);
            }
        }
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (uint32_t i = 0; i < 64; ++i) {
            uint32_t f = 0;
            uint32_t g = 0;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const uint32_t next = d;
            d = c;
            c = b;
            b += rotateLeft(a + f + kSine[i] + words[g], kShift[i]);
            a = next;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
    }
    std::array<uint8_t, 16> digest{};
    for (uint32_t i = 0; i < 16; ++i) {
        digest[i] = uint8_t(state[i / 4] >> (8 * (i % 4)));
    }
    return digest;
}

class kivoCatalogueToolsC final : public kivoCallableT<mzIDispatch> {
public:
    kivoCatalogueToolsC() : kivoCallableT({"mzIDispatch"}) {}

    uint32_t invokeByName(const mzComStringC& name, uint32_t flags,
                          const mzComVariantArrayC& arguments, mzComVariantC& result,
                          mzComCellS& error) override {
        const std::u16string member = kivoCallName(name);
        if (!kivoIsMember(member, u"MD5Calculate") || (flags & kDispatchMethod) == 0) {
            return kivoCallFailed(error, kSource, u"'" + member + u"' is not a member", 4);
        }
        const std::vector<kivoValueC> values = kivoCallArguments(arguments);
        std::u16string text;
        std::u16string alphabet;
        int32_t length = 0;
        if (values.size() != 3 || !values[0].toText(&text) || !values[1].toText(&alphabet) ||
            !values[2].toInt(&length)) {
            return kivoCallFailed(error, kSource, u"MD5Calculate takes (text, alphabet, length)",
                                  1);
        }
        if (alphabet.empty() || length < 1 || length > kMaxLength) {
            return kivoCallFailed(error, kSource, u"MD5Calculate: bad alphabet or length", 1);
        }
        if (g_mode.load() == kivoHelpfuModeE::Failing) {
            return kivoCallFailed(error, kSource, u"MD5Calculate failed (test switch)", 1);
        }
        if (g_mode.load() == kivoHelpfuModeE::Empty) {
            return kivoSetCallResult(result, kivoValueC::ofText(u"")) ? 0 : 1;
        }
        const std::array<uint8_t, 16> digest = md5(utf8Of(text));
        std::u16string id;
        for (int32_t i = 0; i < length; ++i) {
            const uint32_t value = uint32_t(digest[size_t(i) % 16]) + uint32_t(i) / 16;
            id += alphabet[value % alphabet.size()];
        }
        return kivoSetCallResult(result, kivoValueC::ofText(std::move(id))) ? 0 : 1;
    }
};

} // namespace

mzIUnknown* kivoNewCatalogueTools() {
    if (g_mode.load() == kivoHelpfuModeE::Absent) {
        return nullptr;
    }
    return new kivoCatalogueToolsC;
}

extern "C" __attribute__((visibility("default"))) kivoHelpfuModeE
kivoTestHelpfuMode(kivoHelpfuModeE mode) {
    return g_mode.exchange(mode);
}
