// Tests of the code-page conversions and the unit classification: lenient decoding, one
// sequence per code point, and answers that do not depend on the process locale.

#include "os/osText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(osText, decodesUtf8AndReplacesIllFormedBytes) {
    struct caseS {
        const char* m_label;
        std::string m_bytes;
        // A cut sequence becomes one U+FFFD for all its valid bytes: in "\xE2\x82z" the first two
        // are replaced together and "z" is decoded by itself. Bytes that cannot belong to any
        // valid sequence are replaced singly. After ED only 80 to 9F may follow, so ED A0 80 gives
        // three replacements.
        std::u16string m_units;
    };
    // clang-format off
    const caseS cases[] = {
        {"ASCII",                     "abc",                  u"abc"},
        {"two and three bytes",       "\xC3\xA9\xE2\x82\xAC", u"\u00e9\u20ac"},
        {"four bytes as a pair",      "\xF0\x9F\x98\x80",     u"\U0001F600"},
        {"a stray continuation",      "a\x80z",               u"a\ufffdz"},
        {"a cut sequence at the end", "a\xE2\x82",            u"a\ufffd"},
        {"a cut sequence inside",     "\xE2\x82z",            u"\ufffdz"},
        {"an overlong form",          "\xC0\xAF",             u"\ufffd\ufffd"},
        {"an encoded surrogate",      "\xED\xA0\x80",         u"\ufffd\ufffd\ufffd"},
        {"beyond U+10FFFF",           "\xF4\x90\x80\x80",     u"\ufffd\ufffd\ufffd\ufffd"},
        {"a byte that never starts",  "\xFF",                 u"\ufffd"},
        {"a zero byte is a unit",     std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(osMultiByteToWide(osCodePage::Utf8, c.m_bytes), c.m_units) << c.m_label;
        // The system code page has to behave as UTF-8, down to the replacements.
        EXPECT_EQ(osMultiByteToWide(osCodePage::System, c.m_bytes), c.m_units) << c.m_label;
    }
}

TEST(osText, encodesEachCodePointAsOneSequence) {
    struct caseS {
        const char* m_label;
        std::u16string m_units;
        std::string m_utf8;
        // Code points above U+00FF become "?", one for each code point, so a surrogate pair gives
        // a single mark. The literals are split after "\xF6" because the "c" that follows would
        // otherwise be read as part of the hex escape.
        std::string m_latin1;
    };
    // clang-format off
    const caseS cases[] = {
        {"German letters",  u"M\u00f6chten \u00df", "M\xC3\xB6" "chten \xC3\x9F", "M\xF6" "chten \xDF"},
        {"a pair",          u"\U0001F600",          "\xF0\x9F\x98\x80",           "?"},
        {"a lone high",     u"\xD83Dx",             "\xEF\xBF\xBDx",              "?x"},
        {"a lone low",      u"\xDE00",              "\xEF\xBF\xBD",               "?"},
        {"the euro sign",   u"\u20ac",              "\xE2\x82\xAC",               "?"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(osWideToMultiByte(osCodePage::Utf8, c.m_units), c.m_utf8) << c.m_label;
        EXPECT_EQ(osWideToMultiByte(osCodePage::Latin1, c.m_units), c.m_latin1) << c.m_label;
    }
    EXPECT_EQ(osMultiByteToWide(osCodePage::Latin1, "\xE4\xF6\xFC\xDF"),
              u"\u00e4\u00f6\u00fc\u00df");
}

TEST(osText, convertsToWholeCodePointsForWideFunctions) {
    // On Linux wchar_t holds a whole code point, so four units become three characters: the pair
    // D83D DE00 joins to 0x1F600, and the lone surrogate turns into 0xFFFD.
    EXPECT_EQ(osUtf16ToWchar(u"a\U0001F600\xD800"),
              (std::wstring{L'a', wchar_t(0x1F600), wchar_t(0xFFFD)}));
    EXPECT_EQ(osWcharToUtf16(std::wstring{wchar_t(0x1F600), L'b'}), u"\U0001F600b");
}

TEST(osText, classifiesUnitsWhateverTheProcessLocale) {
    // A null locale only asks for the current one. The answer is copied because the next setlocale
    // call may overwrite the text it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The "C" locale is set so that a classification relying on the process locale would be likely
    // to fail on the letters beyond ASCII below.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(osCharToUpper(u'\u00e4'), u'\u00c4');
    EXPECT_EQ(osCharToLower(u'\u00c4'), u'\u00e4');
    // Its usual upper case is the two letters "SS", which one unit cannot hold, so it stays as it
    // is.
    EXPECT_EQ(osCharToUpper(u'\u00df'), u'\u00df') << "no single-unit upper case";
    EXPECT_EQ(osCharToUpper(u'\xD800'), u'\xD800') << "a surrogate maps to itself";
    EXPECT_TRUE(osIsLetter(u'\u00e4'));
    EXPECT_TRUE(osIsLetter(u'\u4e00'));
    EXPECT_FALSE(osIsLetter(u'5'));
    EXPECT_TRUE(osIsDigit(u'5'));
    EXPECT_TRUE(osIsSpace(u'\u3000'));
    EXPECT_FALSE(osIsSpace(u'x'));
    EXPECT_TRUE(osIsPunct(u'.'));
    EXPECT_TRUE(osIsUpper(u'\u00c4'));
    EXPECT_TRUE(osIsLower(u'a'));
    EXPECT_FALSE(osIsLetter(u'\xDC00'));
    // The locale applies to the whole process and would otherwise stay changed for later tests.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
