// Tests of the text value and its character types, run against the core library's string
// service (the test binary's QUENTAR names the build's product tree), whose test controls
// count handles and can make every operation fail.

#include "runtime/com/mzComStringC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "runtime/com/stringFallbackImplC.h"

namespace {

using kivoCoreTestAccess::stringStats;

// The tests read the core library's counters and make its operations fail, which affects the text
// values only if they run on that same service.
class mzComStringCTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test reports results from
    // another service.
    void SetUp() override {
        ASSERT_EQ(getStringService(), kivoCoreTestAccess::stringService())
            << "the text values must run on the core library's service";
    }
};

TEST_F(mzComStringCTest, movedFromValueHoldsNoHandleAndDestroysNothing) {
    // The counters cover the whole process, so only the difference from this snapshot counts.
    const kivoStringStatsS before = stringStats();
    {
        mzComStringC source("text");
        mzComStringC target(std::move(source));
        EXPECT_EQ(source.handle(), 0U);
        EXPECT_EQ(target.toStdWString(), u"text");
        EXPECT_EQ(source.length(), 0) << "no handle reads as the empty text";
    }
    const kivoStringStatsS after = stringStats();
    EXPECT_EQ(after.destroyCalls - before.destroyCalls, 1U)
        << "only the target's text is destroyed, nothing for the moved-from value";
    EXPECT_EQ(after.live, before.live);
    EXPECT_EQ(after.misuses, before.misuses);
}

TEST_F(mzComStringCTest, assignmentToMovedFromValueMakesANewText) {
    mzComStringC source("abc");
    mzComStringC moved(std::move(source));
    // source has no handle at this point. The assignment must create one and copy the text,
    // because sharing the handle of moved would have both values destroy it.
    source = moved;
    EXPECT_NE(source.handle(), 0U);
    EXPECT_NE(source.handle(), moved.handle());
    EXPECT_EQ(source, moved);

    mzComStringC other(std::move(moved));
    moved += "x";
    EXPECT_EQ(moved, mzComStringC("x")) << "an edit of a moved-from value starts from empty";
    mzComStringC& sameValue = source; // through a reference, so the compiler allows the self-move
    source = std::move(sameValue);
    EXPECT_EQ(source, mzComStringC("abc")) << "self-move keeps the text";
}

TEST_F(mzComStringCTest, operationsLeaveNoTextBehind) {
    const uint64_t liveBefore = stringStats().live;
    {
        // trimmed() gives "a,b;c", mid(1, 3) takes ",b;" from it, and the two additions make
        // ",b;xy". Each step returns a new value, so text keeps its blanks.
        mzComStringC text(u"  a,b;c  ");
        mzComStringC part = text.trimmed().mid(1, 3) + "x" + u"y";
        // These calls edit part itself and return it, so they can be chained: "<,b;xy", then
        // "<,bb;xy", then "<,bb#xy".
        part.prepend("<").replace("b", "bb").replaceRegExp("[;]", "#");
        EXPECT_EQ(part, mzComStringC(",bb#xy").prepend("<"));
        EXPECT_TRUE(text.contains(';'));
        EXPECT_TRUE(text.endsWith(mzComCharC(u' ')));
        EXPECT_EQ(text.toUtf8(), "  a,b;c  ");
        mzComStringC list("1,2");
        EXPECT_EQ(list.splitFirst(","), mzComStringC("1"));
    }
    // Counts the unnamed values inside the expressions as well, so a temporary that kept its
    // handle would show here.
    EXPECT_EQ(stringStats().live, liveBefore);
}

TEST_F(mzComStringCTest, comparesInExactUnitOrder) {
    struct caseS {
        const char* m_a;
        const char* m_b;
        bool m_equal;
        bool m_less;
    };
    // The order is that of the code units and not of a dictionary: B is 0x42 and comes before a,
    // which is 0x61. The byte 0xE4 widens to 228 and comes after z, which is 122.
    const caseS cases[] = {
        {"B", "a", false, true},    {"a", "B", false, false}, {"abc", "abc", true, false},
        {"ab", "abc", false, true}, {"", "", true, false},    {"\xE4", "z", false, false},
    };
    for (const caseS& c : cases) {
        const mzComStringC a(c.m_a);
        const mzComStringC b(c.m_b);
        const std::string label = std::string("'") + c.m_a + "' vs '" + c.m_b + "'";
        EXPECT_EQ(a == b, c.m_equal) << label;
        EXPECT_EQ(a != b, !c.m_equal) << label;
        EXPECT_EQ(a < b, c.m_less) << label;
        EXPECT_EQ(a <= b, c.m_less || c.m_equal) << label;
        EXPECT_EQ(a > b, !c.m_less && !c.m_equal) << label;
        EXPECT_EQ(a >= b, !c.m_less) << label;
    }
    // The second argument 1 compares exactly, so a (0x61) is greater than A (0x41). With 0 case is
    // ignored, the first two letters match and c comes before d.
    EXPECT_EQ(mzComStringC("abc").compare("ABD", 1), 1);
    EXPECT_EQ(mzComStringC("abc").compare("ABD", 0), -1);
}

TEST_F(mzComStringCTest, failedComparisonIsNotEqual) {
    const mzComStringC a("same");
    const mzComStringC b("same");
    // Created after both texts, since making them needs a service that works.
    kivoCoreTestAccess::stringFailureGuardC failing;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    // When the service fails, both < and >= answer false, so one must not be replaced by the
    // negation of the other.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a >= b);
    EXPECT_NE(a.compare(b, 1), 0);
    EXPECT_EQ(a.length(), 0) << "a failed length reads 0";
    EXPECT_EQ(a.mid(1).handle(), 0U) << "a failed sub-text holds no handle";
}

TEST_F(mzComStringCTest, splitFirstTakesTokensApart) {
    struct caseS {
        const char* m_text;
        const char* m_head;
        const char* m_rest;
    };
    // Without a separator the whole text is the head and nothing is left. In "a,,b" only the first
    // comma is used up, so the next token is empty.
    const caseS cases[] = {
        {"a,b", "a", "b"}, {"b", "b", ""}, {",x", "", "x"}, {"", "", ""}, {"a,,b", "a", ",b"},
    };
    for (const caseS& c : cases) {
        mzComStringC text(c.m_text);
        // splitFirst also shortens the text it is called on, which is why the rest is checked
        // after it.
        EXPECT_EQ(text.splitFirst(","), mzComStringC(c.m_head)) << c.m_text;
        EXPECT_EQ(text, mzComStringC(c.m_rest)) << c.m_text;
    }
    mzComStringC list("x;y;z");
    mzComStringC head;
    std::vector<std::string> tokens;
    // This form also stores the token in head. The loop ends because the last token has no
    // separator after it and takes all that is left.
    while (!list.isEmpty()) {
        tokens.push_back(list.splitFirst(head, ";").toStdString());
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(head, mzComStringC("z"));
}

TEST_F(mzComStringCTest, testsStartsEndsAndContains) {
    const mzComStringC abc("abc");
    const mzComStringC empty("");
    EXPECT_TRUE(abc.startsWith(empty));
    EXPECT_TRUE(abc.contains(empty));
    EXPECT_TRUE(abc.endsWith(empty));
    EXPECT_FALSE(empty.endsWith("c"));
    EXPECT_FALSE(empty.endsWith('c'));
    EXPECT_TRUE(abc.endsWith('c'));
    // As with compare, 0 ignores case and 1 does not.
    EXPECT_TRUE(abc.endsWith("BC", 0));
    EXPECT_FALSE(abc.endsWith("BC", 1));
    EXPECT_TRUE(abc.startsWith('a'));
    EXPECT_FALSE(abc.startsWith("b"));
    // The text occurs at 1 and at 3. Only the hit at 3, which is the length 5 minus 2, reaches the
    // end, so a search that stops at the first hit would answer wrongly.
    EXPECT_TRUE(mzComStringC("abcbc").endsWith("bc")) << "an earlier hit does not count";
    EXPECT_EQ(abc.indexOf("c"), 2);
    EXPECT_EQ(mzComStringC("abab").lastIndexOf("ab"), 2);
}

TEST_F(mzComStringCTest, buildsTextsFromNumbersAndPlaceholders) {
    struct caseS {
        const char* m_label;
        // Built as the table is filled, which is inside the test and so after SetUp has checked
        // the service.
        mzComStringC m_actual;
        const char16_t* m_expected;
    };
    // Each arg() fills one placeholder, so Open goes to %1 and 512 to %2. The large numbers catch
    // a narrowing: 1 << 40 does not fit in 32 bits, and 4000000000 would turn negative as a signed
    // 32-bit value.
    const caseS cases[] = {
        {"QTR_%1 in ten zero-filled digits", mzComStringC("QTR_%1").arg(5, 10, 10, '0'),
         u"QTR_0000000005"},
        {"two successive fills",
         mzComStringC("name=%1,flags=%2").arg(mzComStringC("Open")).arg(uint32_t{512}),
         u"name=Open,flags=512"},
        {"a double in fixed notation", mzComStringC("%1 mm").arg(2.5, 'f', 3), u"2.500 mm"},
        {"a 64-bit number", mzComStringC("%1").arg(int64_t{1} << 40), u"1099511627776"},
        {"number g 14", mzComStringC::number(2.0 / 3.0, 'g', 14), u"0.66666666666667"},
        {"number f 3", mzComStringC::number(1.0, 'f', 3), u"1.000"},
        {"number of an unsigned", mzComStringC::number(uint32_t{4000000000}), u"4000000000"},
        {"number in base 2", mzComStringC::number(5, 2), u"101"},
        {"fromInt64", mzComStringC::fromInt64(-42), u"-42"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(c.m_actual.toStdWString(), c.m_expected) << c.m_label;
    }
}

TEST_F(mzComStringCTest, convertsEightBitTextBothWays) {
    // The literal is split after the first escape because a hex escape takes in all hex digits
    // that follow, and the c of the next word is one.
    const mzComStringC literal("M\xF6"
                               "chten Sie das Muster mit Instanzen f\xFCllen?");
    EXPECT_EQ(literal.toStdWString(), u"M\u00f6chten Sie das Muster mit Instanzen f\u00fcllen?");
    EXPECT_EQ(literal.toLatin1(), "M\xF6"
                                  "chten Sie das Muster mit Instanzen f\xFCllen?");
    // Two characters become three bytes, since the second one needs two in UTF-8.
    EXPECT_EQ(literal.left(2).toUtf8(), "M\xC3\xB6");

    const mzComStringC emoji = mzComStringC::fromUtf8("\xF0\x9F\x99\x82");
    EXPECT_EQ(emoji.length(), 2) << "one surrogate pair";
    EXPECT_EQ(emoji.toUtf8(), "\xF0\x9F\x99\x82") << "the pair leaves as one sequence";
    // 0x80 cannot start a UTF-8 sequence. It becomes the replacement character U+FFFD, and the
    // text after it is still read.
    EXPECT_EQ(mzComStringC::fromUtf8("a\x80z").toStdWString(), u"a\ufffdz");
    EXPECT_EQ(mzComStringC::fromLocal8Bit("\xC3\xA9").toLocal8Bit(), "\xC3\xA9");
    // The euro sign has no code in Latin-1, so a question mark takes its place.
    EXPECT_EQ(mzComStringC(u"\u20ac").toStdString(), "?");
    EXPECT_EQ(mzComStringC(u"wide", 2).toWCharArray(), u"wi");
}

// The import with two pointers and a length and the export with one 64-bit argument reach the
// service; it supports neither, so they give the empty text and no bytes, and leave nothing.
TEST_F(mzComStringCTest, theReservedImportAndExportGiveNothing) {
    const uint64_t liveBefore = stringStats().live;
    {
        const char first[] = "abc";
        // The pointers enclose the three letters without the terminating zero, which agrees with
        // the length 3.
        const mzComStringC imported = mzComStringC::fromReservedImport(first, first + 3, 3);
        EXPECT_TRUE(imported.isEmpty());
        EXPECT_EQ(mzComStringC("text").toReservedExport(42), "");
    }
    EXPECT_EQ(stringStats().live, liveBefore);
}

TEST_F(mzComStringCTest, parsesNumbers) {
    bool ok = false;
    EXPECT_EQ(mzComStringC("12").toInt(&ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(mzComStringC("x").toInt(&ok), 0);
    EXPECT_FALSE(ok);
    // 3000000000 is above the largest signed 32-bit value, 2147483647, so the result is 0 and ok
    // turns false instead of the number wrapping.
    EXPECT_EQ(mzComStringC("3000000000").toInt(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(mzComStringC("3000000000").toUInt(&ok), 0U) << "beyond toInt's range";
    EXPECT_FALSE(ok);
    // toUInt accepts the signed range and reinterprets it: -1 becomes 0xFFFFFFFF and counts as a
    // success, while 3000000000 above was refused.
    EXPECT_EQ(mzComStringC("-1").toUInt(&ok), 0xFFFFFFFFU);
    EXPECT_TRUE(ok);
    // 65537 is 0x10001. Its low half is 1, and ok stays true although the upper bits are lost.
    EXPECT_EQ(mzComStringC("65537").toUShort(&ok), 1U) << "the low 16 bits";
    EXPECT_TRUE(ok);
    // The leading blank is skipped and reading stops at the semicolon, so trailing text is no
    // error here.
    EXPECT_EQ(mzComStringC(" 2.5;rest").toDouble(&ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_EQ(mzComStringC("none").toDouble(), 0.0) << "ok may be null";
}

TEST_F(mzComStringCTest, editsInPlace) {
    mzComStringC text("banana");
    // Each of the three letters is doubled once. The inserted text is not searched again, or the
    // replacement would never end.
    text.replace("a", "aa");
    EXPECT_EQ(text, mzComStringC("baanaanaa")) << "a replacement holding the pattern ends";
    // Four characters from index 1, "aana", give way to the dash, and "anaa" stays behind it.
    text.replace(1, 4, "-");
    EXPECT_EQ(text, mzComStringC("b-anaa"));
    // A count beyond the end is cut to what is there. The result is a status and not a number of
    // characters: 0 for success, 1 for an index outside the text.
    EXPECT_EQ(text.remove(1, 99), 0U);
    EXPECT_EQ(text, mzComStringC("b"));
    EXPECT_EQ(text.remove(5, 1), 1U) << "an index beyond the end";
    text.fill('z', 3).makeUpper();
    EXPECT_EQ(text, mzComStringC("ZZZ"));
    // The sharp s has no single capital letter, so it stays and the text keeps its length.
    EXPECT_EQ(mzComStringC(u"stra\u00dfe").toUpper().toStdWString(), u"STRA\u00dfE");
    EXPECT_EQ(mzComStringC("a\nb").escaped().unescaped(), mzComStringC("a\nb"));
    EXPECT_EQ(text.clear(), 0U);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(mzComStringCTest, charactersWidenUnsignedAndWriteBack) {
    // Where char is signed, '\xE4' is negative and a plain conversion would give 0xFFE4. Widening
    // it as unsigned gives 0x00E4.
    EXPECT_EQ(mzComCharC('\xE4').unicode(), u'\u00e4');
    EXPECT_LT(mzComCharC('a'), mzComCharC('b'));
    EXPECT_EQ(mzComCharC(u'\u00e4').toUpper().unicode(), u'\u00c4');
    EXPECT_TRUE(mzComCharC(u'\u00e4').isLetter());
    EXPECT_TRUE(mzComCharC('7').isDigit());
    EXPECT_EQ(mzComCharC('7').characterValue(), 7);
    EXPECT_EQ(mzComStringC(mzComCharC('\xFC')).toStdWString(), u"\u00fc");

    mzComStringC text("abc");
    // On a text that is not constant the subscript stands for the place in the text, so assigning,
    // makeUpper and += change the text itself: abc becomes AXd.
    text[1] = u'X';
    text[0].makeUpper();
    text[2] += 1;
    EXPECT_EQ(text, mzComStringC("AXd"));
    EXPECT_TRUE(text[1] == 'X');
    EXPECT_TRUE(text[1] != '\xE4');
    text[1] = '\xE4';
    EXPECT_EQ(text.toStdWString(), u"A\u00e4d") << "written back widened unsigned";
    EXPECT_TRUE(text[1] == '\xE4');
    // The constant reference selects the reading form of the subscript, which answers an index
    // outside the text with the character 0.
    const mzComStringC& constant = text;
    EXPECT_EQ(constant[0].unicode(), u'A');
    EXPECT_EQ(constant[9].unicode(), 0) << "outside the text";
}

} // namespace
