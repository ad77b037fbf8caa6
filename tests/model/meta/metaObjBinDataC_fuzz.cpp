// Fuzz target of the six-bit regrouping behind binary payloads: any bytes encode into text of
// (8n + 5) / 6 characters of the alphabet that decodes back into the same bytes, and any text
// decodes within the buffer it is given, whatever widths the first input byte selects.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/meta/metaObjBinDataC.h"

namespace {

const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;";

struct mapsS {
    uint8_t m_identity[256];
    uint8_t m_reverse[256];
    mapsS() {
        for (uint32_t i = 0; i < 256; ++i) {
            m_identity[i] = uint8_t(i);
            m_reverse[i] = 0;
        }
        for (uint32_t i = 0; i < 64; ++i) {
            m_reverse[uint8_t(kAlphabet[i])] = uint8_t(i);
        }
    }
};

const mapsS kMaps;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t count = static_cast<uint32_t>(size);
    std::vector<uint8_t> text((uint64_t(count) * 8 + 5) / 6 + 1);
    uint32_t characters = 0;
    if (!metaObjBinDataC::regroupBits(data, count, 8, kMaps.m_identity, text.data(),
                                      uint32_t(text.size()), 6,
                                      reinterpret_cast<const uint8_t*>(kAlphabet), &characters) ||
        characters != (uint64_t(count) * 8 + 5) / 6) {
        std::abort();
    }
    std::vector<uint8_t> bytes(count + 1);
    uint32_t decoded = 0;
    if (!metaObjBinDataC::regroupBits(text.data(), characters, 6, kMaps.m_reverse, bytes.data(),
                                      uint32_t(bytes.size()), 8, kMaps.m_identity, &decoded) ||
        decoded != count || (count > 0 && std::memcmp(bytes.data(), data, count) != 0)) {
        std::abort();
    }
    if (size > 0) {
        // Other widths over the rest of the input, into a buffer of exactly the promised size.
        const uint32_t inputBits = 1 + data[0] % 8;
        const uint32_t outputBits = 1 + (data[0] / 8) % 8;
        const uint64_t bits = uint64_t(inputBits) * (count - 1);
        const uint64_t expected =
            outputBits < inputBits ? (bits + outputBits - 1) / outputBits : bits / outputBits;
        std::vector<uint8_t> output(expected);
        uint32_t written = 0;
        if (!metaObjBinDataC::regroupBits(data + 1, count - 1, inputBits, kMaps.m_identity,
                                          output.data(), uint32_t(output.size()), outputBits,
                                          kMaps.m_identity, &written) ||
            written != expected) {
            std::abort();
        }
    }
    return 0;
}
