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

#include <nettle/md5.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace {

constexpr const char16_t* kCatalogueToolsSource = u"qtrtools.helpfu";
constexpr int32_t kMaxLength = 64;

std::atomic<kivoHelpfuModeE> g_mode{kivoHelpfuModeE::Normal};
std::atomic<uint64_t> g_created{0};
std::atomic<uint64_t> g_calls{0};

std::string utf8OfText(const std::u16string& text) {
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

// The MD5 digest of the bytes (RFC 1321), computed by nettle.
std::array<uint8_t, MD5_DIGEST_SIZE> md5(const std::string& bytes) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    std::array<uint8_t, MD5_DIGEST_SIZE> digest{};
    md5_digest(&context, digest.size(), digest.data());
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
            return kivoCallFailed(error, kCatalogueToolsSource,
                                  u"'" + member + u"' is not a member", 4);
        }
        const std::vector<kivoValueC> values = kivoCallArguments(arguments);
        std::u16string text;
        std::u16string alphabet;
        int32_t length = 0;
        if (values.size() != 3 || !values[0].toText(&text) || !values[1].toText(&alphabet) ||
            !values[2].toInt(&length)) {
            return kivoCallFailed(error, kCatalogueToolsSource,
                                  u"MD5Calculate takes (text, alphabet, length)", 1);
        }
        if (alphabet.empty() || length < 1 || length > kMaxLength) {
            return kivoCallFailed(error, kCatalogueToolsSource,
                                  u"MD5Calculate: bad alphabet or length", 1);
        }
        ++g_calls;
        if (g_mode.load() == kivoHelpfuModeE::Failing) {
            return kivoCallFailed(error, kCatalogueToolsSource,
                                  u"MD5Calculate failed (test switch)", 1);
        }
        if (g_mode.load() == kivoHelpfuModeE::Empty) {
            return kivoSetCallResult(result, kivoValueC::ofText(u"")) ? 0 : 1;
        }
        const std::array<uint8_t, MD5_DIGEST_SIZE> digest = md5(utf8OfText(text));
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
    ++g_created;
    return new kivoCatalogueToolsC;
}

extern "C" __attribute__((visibility("default"))) kivoHelpfuModeE
kivoTestHelpfuMode(kivoHelpfuModeE mode) {
    return g_mode.exchange(mode);
}

extern "C" __attribute__((visibility("default"))) void kivoTestHelpfuStats(kivoHelpfuStatsS* out) {
    if (out != nullptr) {
        out->created = g_created.load();
        out->calls = g_calls.load();
    }
}
