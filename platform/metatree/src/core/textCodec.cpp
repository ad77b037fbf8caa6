// UTF-8 and UTF-16 conversions of the tree store.
#include "core/textCodec.h"

#include <type_traits>

namespace metatree {

namespace {

// Converts whole texts between UTF-16 and UTF-8, and single code points for both directions. Each
// converter alternates between copying a run of ASCII in blocks and handling one character beyond
// ASCII, until the text ends. Malformed input never stops a conversion: toUtf8 writes a lone
// surrogate as three bytes, while fromUtf8 relies on the strict decoder and substitutes what it
// refuses. No state is kept between calls.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
        return;
    }
    if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        return;
    }
    if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        return;
    }
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Copies the run of ASCII characters at text[i] onward to out, through a small buffer so that
// the text grows by whole blocks instead of by one character at a time; answers the index
// after the run. Model texts are mostly ASCII, so this carries most of the conversion.
template <class To, class From, class Out>
std::size_t copyAsciiRun(std::basic_string_view<From> text, std::size_t i, Out& out) {
    constexpr std::size_t kBlock = 256;
    To block[kBlock];
    while (i < text.size()) {
        std::size_t count = 0;
        // The unsigned cast matters where char is signed: byte 0xC3 would be -61 there and pass as
        // below 0x80.
        while (count < kBlock && i + count < text.size() &&
               static_cast<std::make_unsigned_t<From>>(text[i + count]) < 0x80) {
            block[count] = static_cast<To>(text[i + count]);
            ++count;
        }
        out.append(block, count);
        i += count;
        // A block that is not full means the run or the text ended; after exactly 256 characters
        // the loop looks for more.
        if (count < kBlock) {
            break;
        }
    }
    return i;
}

} // namespace

std::string toUtf8(std::u16string_view text) {
    std::string out;
    // A lower bound, as every unit yields at least one byte; other texts may still reallocate.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        i = copyAsciiRun<char>(text, i, out);
        if (i == text.size()) {
            break;
        }
        char32_t unit = text[i];
        bool isHigh = unit >= 0xD800 && unit <= 0xDBFF;
        if (isHigh && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::u16string fromUtf8(std::string_view text) {
    std::u16string out;
    // Always enough: no sequence yields more units than it has bytes, four bytes giving two.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        i = copyAsciiRun<char16_t>(text, i, out);
        if (i == text.size()) {
            break;
        }
        char32_t cp = 0;
        std::size_t length = decodeUtf8(text.data() + i, text.size() - i, &cp);
        if (length == 0) {
            out.push_back(u'\uFFFD');
            // Skipping a single byte lets decoding resume at the next valid start: E2 82 41
            // becomes two U+FFFD and then "A".
            ++i;
            continue;
        }
        appendUtf16(out, cp);
        i += length;
    }
    return out;
}

// Writes the code point only on success. Example: E2 82 AC starts with 2, becomes 0x82 after the
// second byte and 0x20AC after the third.
std::size_t decodeUtf8(const char* text, std::size_t available, char32_t* codePoint) {
    if (available == 0) {
        return 0;
    }
    auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) {
        *codePoint = b0;
        return 1;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // Bounds for the second byte alone; some lead bytes narrow them below, while later bytes take
    // the full continuation range.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only encode values below 0x80, which fit in one
    // byte.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        cp = b0 & 0x0F;
        low = b0 == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = b0 == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        cp = b0 & 0x07;
        // After F0 a second byte below 0x90 would encode a value under 0x10000, an overlong form.
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below, which rely on the whole sequence being available.
    if (available < length) {
        return 0;
    }
    auto b1 = static_cast<unsigned char>(text[1]);
    if (b1 < low || b1 > high) {
        return 0;
    }
    cp = (cp << 6) | (b1 & 0x3F);
    for (std::size_t k = 2; k < length; ++k) {
        auto b = static_cast<unsigned char>(text[k]);
        if (!isContinuation(b)) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    *codePoint = cp;
    return length;
}

void appendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint < 0x10000) {
        text.push_back(static_cast<char16_t>(codePoint));
        return;
    }
    // Leaves 20 bits to split in two: 0x1F600 becomes 0xF600, giving D83D and DE00. The code point
    // must not exceed 0x10FFFF.
    codePoint -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

} // namespace metatree
