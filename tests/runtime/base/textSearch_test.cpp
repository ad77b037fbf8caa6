// Tests of the text functions: search and replace with and without letter case, comparison.

#include "runtime/base/textSearch.h"

#include <gtest/gtest.h>

// Tables and single checks pin down the results of the text functions for edge cases: an empty
// search text, a replacement containing the searched text, a start offset, a limited count and
// letter case.
TEST(textSearch, replacesWithoutSearchingTheInsertedText) {
    struct caseS {
        const char* label;
        std::u16string text, from, to;
        size_t start, count;
        bool caseSensitive;
        std::u16string expected;
    };
    // Converting -1 gives the largest size_t, so the count sets no limit.
    constexpr size_t kAll = static_cast<size_t>(-1);
    // clang-format off
    const caseS cases[] = {
        {"all",                   u"a\\b\\c", u"\\",  u"/",  0, kAll, true,  u"a/b/c"},
        {"replacement holds from", u"aXa",    u"a",   u"aa", 0, kAll, true,  u"aaXaa"},
        {"first only",            u"$A$A",    u"$A",  u"v",  0, 1,    true,  u"v$A"},
        {"from a start position", u"\\\\srv\\x", u"\\", u"/", 2, kAll, true, u"\\\\srv/x"},
        {"ignoring case",         u"Path PATH path", u"path", u"p", 0, kAll, false, u"p p p"},
        {"case kept",             u"Path PATH path", u"path", u"p", 0, kAll, true,  u"Path PATH p"},
        {"empty from",            u"abc",     u"",    u"x",  0, kAll, true,  u"abc"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // In the second case each "a" of "aXa" becomes "aa" and the search goes on behind it,
        // which gives "aaXaa". With start 2, the two leading backslashes lie before the search and
        // stay.
        EXPECT_EQ(replaceText(c.text, c.from, c.to, c.start, c.count, c.caseSensitive), c.expected)
            << c.label;
    }
}

TEST(textSearch, findsAndComparesWithAndWithoutCase) {
    EXPECT_EQ(findText(u"[Environs]", u"[environs]", false), 0u);
    EXPECT_EQ(findText(u"[Environs]", u"[environs]", true), std::u16string::npos);
    // The flag has the opposite sense to findText's: true ignores case here, while it respects
    // case there.
    EXPECT_EQ(compareText(u"abc", u"ABC", true), 0);
    EXPECT_EQ(compareText(u"abc", u"ABC", false), 1);
    // A text that is a prefix of the other sorts before it.
    EXPECT_EQ(compareText(u"ab", u"abc", false), -1);
    EXPECT_TRUE(endsWithText(u"amd64", u"64"));
    EXPECT_FALSE(endsWithText(u"64", u"amd64"));
    EXPECT_TRUE(startsWithText(u"x86", u"x"));
    EXPECT_TRUE(containsText(u"a/bin/b", u"/bin/"));
    std::u16string text = u"QUENTAR_Dir";
    lowerCaseText(&text);
    EXPECT_EQ(text, u"quentar_dir");
}
