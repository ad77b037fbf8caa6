// Code-page conversions between 8-bit text and UTF-16, and locale-independent classification
// of UTF-16 units (see os/osText.h).

#include "os/osText.h"

#include <clocale>
#include <cstdint>
#include <cwctype>
#include <locale.h>

namespace {

// Converts text between bytes and UTF-16 by way of whole code points, and classifies or case-maps
// single UTF-16 units. Decoders build code points and hand them to appendCodePoint, while encoders
// walk UTF-16 through forEachCodePoint and emit bytes or wchar_t. Malformed input does not stop a
// conversion: it becomes U+FFFD, or '?' where Latin-1 has no such character. The classification
// and case functions share one cached locale and fall back to ASCII rules without it.
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Expects c to be at most U+10FFFF; callers replace bad values first. Above U+FFFF it writes a
// surrogate pair: U+1F600 less 0x10000 is 0xF600, whose top bits 0x3D give 0xD83D and low bits
// 0x200 give 0xDE00.
void appendCodePoint(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

// The number of continuation bytes a lead byte announces and the range its first continuation
// byte must fall in (which excludes overlong forms, surrogates and values above U+10FFFF);
// 0 continuation bytes with an empty range marks a byte that cannot start a sequence.
struct leadRule {
    // 0 means the byte is a whole ASCII character, and -1 means it cannot start a sequence;
    // decodeUtf8 tells the two apart by this value alone.
    int continuations;
    unsigned char low;
    unsigned char high;
};

leadRule ruleOf(unsigned char b) {
    if (b < 0x80) {
        return {0, 1, 0};
    }
    if (b >= 0xC2 && b <= 0xDF) {
        return {1, 0x80, 0xBF};
    }
    if (b == 0xE0) {
        return {2, 0xA0, 0xBF};
    }
    if (b == 0xED) {
        return {2, 0x80, 0x9F};
    }
    if (b >= 0xE1 && b <= 0xEF) {
        return {2, 0x80, 0xBF};
    }
    if (b == 0xF0) {
        return {3, 0x90, 0xBF};
    }
    if (b >= 0xF1 && b <= 0xF3) {
        return {3, 0x80, 0xBF};
    }
    if (b == 0xF4) {
        return {3, 0x80, 0x8F};
    }
    // Reached by stray continuation bytes 0x80 to 0xBF, by 0xC0 and 0xC1, which could only start
    // overlong forms, and by 0xF5 and above, which would pass U+10FFFF.
    return {-1, 1, 0};
}

std::u16string decodeUtf8(std::string_view bytes) {
    std::u16string out;
    // One unit per byte is the upper bound: even a four-byte sequence yields just two units.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        const leadRule rule = ruleOf(lead);
        if (rule.continuations == 0) {
            out.push_back(lead);
            continue;
        }
        if (rule.continuations < 0) {
            out.push_back(static_cast<char16_t>(kReplacement));
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuations. For E2 82 AC, c goes from 0x02 to 0x82 to 0x20AC.
        char32_t c = lead & (0x3F >> rule.continuations);
        bool complete = true;
        for (int k = 0; k < rule.continuations; ++k) {
            // Only the first continuation has a narrowed range; later ones may be anything from
            // 0x80 to 0xBF.
            const unsigned char low = k == 0 ? rule.low : 0x80;
            const unsigned char high = k == 0 ? rule.high : 0xBF;
            if (i >= bytes.size()) {
                complete = false;
                break;
            }
            const auto next = static_cast<unsigned char>(bytes[i]);
            // i has not moved past the failing byte, so E2 82 41 gives U+FFFD followed by 'A'.
            if (next < low || next > high) {
                complete = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++i;
        }
        // An incomplete sequence is replaced as a whole; the byte that broke it is read again.
        appendCodePoint(out, complete ? c : kReplacement);
    }
    return out;
}

// Expects a code point without surrogates, as forEachCodePoint delivers. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Walks the code points of UTF-16 text; a lone surrogate is reported as U+FFFD.
template <class Visit> void forEachCodePoint(std::u16string_view units, Visit visit) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra increment below skips the low half, which would otherwise be reported again as
            // a lone surrogate.
            visit(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
            ++i;
        } else {
            visit(isSurrogate(u) ? kReplacement : char32_t(u));
        }
    }
}

// The one locale whose character data the classification uses; null when the C library has
// no "C.UTF-8", in which case only ASCII rules apply.
locale_t unicodeLocale() {
    // Created once, on first use, and kept for the life of the process; a failed creation is
    // remembered too and not tried again.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

// A surrogate is half a character, so it belongs to no class. The wide callback runs only with a
// locale, the ascii one only without.
template <class Wide, class Ascii> bool classify(char16_t unit, Wide wide, Ascii ascii) {
    if (isSurrogate(unit)) {
        return false;
    }
    if (locale_t locale = unicodeLocale()) {
        return wide(static_cast<wint_t>(unit), locale) != 0;
    }
    // The range test must come before the narrowing cast: U+0141 would otherwise be cut to 0x41
    // and pass for 'A'.
    return unit < 0x80 && ascii(static_cast<unsigned char>(unit));
}

// Surrogates come back unchanged, so mapping text unit by unit keeps its pairs intact. asciiFirst
// and shift serve only the fallback: with u'a' and -32, 0x61 becomes 0x41, and units outside the
// 26 letters stay as they are.
template <class Wide> char16_t mapUnit(char16_t unit, Wide wide, char16_t asciiFirst, int shift) {
    if (isSurrogate(unit)) {
        return unit;
    }
    if (locale_t locale = unicodeLocale()) {
        const wint_t mapped = wide(static_cast<wint_t>(unit), locale);
        // A mapping that leaves the 16-bit range (none does today) keeps the unit.
        return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : unit;
    }
    if (unit >= asciiFirst && unit < asciiFirst + 26) {
        return static_cast<char16_t>(unit + shift);
    }
    return unit;
}

} // namespace

std::u16string osMultiByteToWide(osCodePage page, std::string_view bytes) {
    switch (page) {
    case osCodePage::Latin1: {
        std::u16string out;
        out.reserve(bytes.size());
        for (char b : bytes) {
            // The cast through unsigned char prevents sign extension: where char is signed, byte
            // 0xE9 would otherwise become 0xFFE9 instead of U+00E9.
            out.push_back(static_cast<unsigned char>(b));
        }
        return out;
    }
    case osCodePage::Utf8:
    // The system code page is treated as UTF-8, here and in osWideToMultiByte.
    case osCodePage::System:
        return decodeUtf8(bytes);
    }
    // Reached only by a page value outside the enumerators, which gives empty text.
    return {};
}

std::string osWideToMultiByte(osCodePage page, std::u16string_view units) {
    std::string out;
    // Only a starting size: in UTF-8 one unit can take three bytes, and the string then grows.
    out.reserve(units.size());
    switch (page) {
    case osCodePage::Latin1:
        // Works on code points, so a surrogate pair gives one '?' and not two; a lone surrogate
        // arrives as U+FFFD and also ends as '?'.
        forEachCodePoint(
            units, [&out](char32_t c) { out.push_back(c <= 0xFF ? static_cast<char>(c) : '?'); });
        return out;
    case osCodePage::Utf8:
    case osCodePage::System:
        forEachCodePoint(units, [&out](char32_t c) { appendUtf8(out, c); });
        return out;
    }
    return out;
}

std::wstring osUtf16ToWchar(std::u16string_view units) {
    std::wstring wide;
    wide.reserve(units.size());
    // One wchar_t per code point, so a surrogate pair shrinks to a single element; this relies on
    // a 32-bit wchar_t.
    forEachCodePoint(units, [&wide](char32_t c) { wide.push_back(static_cast<wchar_t>(c)); });
    return wide;
}

std::u16string osWcharToUtf16(std::wstring_view wide) {
    std::u16string units;
    units.reserve(wide.size());
    for (wchar_t c : wide) {
        // A negative wchar_t turns into a huge unsigned value here, so the test against 0x10FFFF
        // catches it as well.
        const auto code = static_cast<char32_t>(c);
        appendCodePoint(units, isSurrogate(code) || code > 0x10FFFF ? kReplacement : code);
    }
    return units;
}

char16_t osCharToUpper(char16_t unit) {
    return mapUnit(
        unit, [](wint_t c, locale_t l) { return towupper_l(c, l); }, u'a', -32);
}

char16_t osCharToLower(char16_t unit) {
    return mapUnit(
        unit, [](wint_t c, locale_t l) { return towlower_l(c, l); }, u'A', 32);
}

bool osIsSpace(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswspace_l(c, l); },
        [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Setting bit 0x20 folds ASCII upper case onto lower, so one range test covers both: 'A' 0x41
// becomes 0x61, while '[' 0x5B becomes 0x7B, just past 'z'.
bool osIsLetter(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswalpha_l(c, l); },
        [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
}

bool osIsDigit(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswdigit_l(c, l); },
        [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The ASCII fallback takes what is left of the printable characters once space, letters and digits
// are removed; 0x7F is a control character and is excluded.
bool osIsPunct(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswpunct_l(c, l); },
        [](unsigned char c) {
            return c > ' ' && c < 0x7F && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') &&
                   !(c >= '0' && c <= '9');
        });
}

bool osIsUpper(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswupper_l(c, l); },
        [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}

bool osIsLower(char16_t unit) {
    return classify(
        unit, [](wint_t c, locale_t l) { return iswlower_l(c, l); },
        [](unsigned char c) { return c >= 'a' && c <= 'z'; });
}
