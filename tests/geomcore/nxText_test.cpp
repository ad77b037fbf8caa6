// Texts at the border to NX: UTF-8 both ways for characters beyond the 8-bit code page (also
// outside the basic plane), NX's C strings, and the builders' translation.
#include "buildercommon/nxText.h"

#include <gtest/gtest.h>

#include <string>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace {

TEST(nxText, textsSurviveTheWayToNxAndBack) {
    const std::string utf8 = "Flansch Ω€𝄞 ä";
    const mzComStringC original = mzComStringC::fromUtf8(utf8.c_str());
    const NXOpen::NXString nx = Str2NXStr(original);
    EXPECT_EQ(std::string(nx.GetUTF8Text()), utf8) << "NX gets the UTF-8 bytes";
    EXPECT_EQ(NXStr2Str(nx), original);
    EXPECT_EQ(utf8ToString(utf8.c_str()), original);
    EXPECT_TRUE(Str2NXStr(mzComStringC("")).empty());
    EXPECT_EQ(utf8ToString(nullptr).toUtf8(), "");
}

TEST(nxText, zTRTranslatesInTheBuildersDomainOrKeepsTheText) {
    EXPECT_EQ(zTR("Es wurde als Anzeigeteil festgelegt.").toUtf8(),
              "Es wurde als Anzeigeteil festgelegt.")
        << "no translation";
    const kivoCoreTestAccess::translationEntryC entry(u"vormnx1926_64", u"Zeile ", u"Line ");
    EXPECT_EQ(zTR("Zeile ").toUtf8(), "Line ");
    const kivoCoreTestAccess::translationEntryC other(u"another_domain", u"Fehler", u"Error");
    EXPECT_EQ(zTR("Fehler").toUtf8(), "Fehler") << "another domain's translation is not used";
}

TEST(nxText, zTRKeepsTheUtf8OfItsLiteralWhole) {
    // The sources are UTF-8: a literal's "ü" is two bytes, which must come out as one "ü".
    const char* const literal = "Standardeinstellungen für STP werden angewendet.";
    const mzComStringC text = zTR(literal);
    EXPECT_EQ(text.toUtf8(), literal);
    EXPECT_EQ(text.length(), 48) << "one unit for the umlaut, not two";
    EXPECT_EQ(Str2NXStr(text).GetUTF8Text(), std::string(literal)) << "and so on the screen";
}

TEST(nxText, zTRAnswersInTheUsersLanguage) {
    struct caseS {
        const char* language;
        const char* expected;
    };
    const caseS cases[] = {
        {"en_US.UTF-8", "Error in "},  {"fr_FR.UTF-8", "Error in "}, {"C.UTF-8", "Error in "},
        {"de_DE.UTF-8", "Fehler in "}, {"de_CH", "Fehler in "},
    };
    for (const caseS& c : cases) {
        testSupport::scopedEnvironmentC language("LC_ALL", c.language);
        EXPECT_EQ(zTR("Fehler in ").toUtf8(), c.expected) << c.language;
    }
}

} // namespace
