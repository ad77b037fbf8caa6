// Tests of the core library stand-in's translation table file: what it reads, the errors it
// names by line, and that the shipped English table reads cleanly.

#include <gtest/gtest.h>

#include <string>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace {

using kivoCoreTestAccess::translationTableErrors;

TEST(kivoTranslations, tableFilesReadByLineAndNameEveryBadLine) {
    struct caseS {
        const char* label;
        const char* content;
        uint32_t entries;
        const char* errors;
    };
    // Entries count per section: "Zeile " stands in both [a] and [b], which with the quoted "Sag"
    // entry makes 3. A repeated source within one section is an error and adds nothing to the
    // count.
    const caseS cases[] = {
        {"sections, comments, escapes",
         "# comment\n\n[a]\n\"Zeile \" = \"Line \"\n  \"Sag \\\"%1\\\"\" = \"Say \\\"%1\\\"\"\n"
         "[b]\n\"Zeile \" = \"Row \"\n",
         3, ""},
        {"no equals sign", "[a]\n\"x\" \"y\"\n\"z\" = \"w\"\n", 1,
         "t.txt:2: expected \"source\" = \"translation\", found \"x\" \"y\"\n"},
        {"unquoted text", "[a]\nx = y\n", 0,
         "t.txt:2: expected \"source\" = \"translation\", found x = y\n"},
        {"unterminated quote", "[a]\n\"x\" = \"y\n", 0,
         "t.txt:2: expected \"source\" = \"translation\", found \"x\" = \"y\n"},
        {"trailing text", "[a]\n\"x\" = \"y\" z\n", 0,
         "t.txt:2: expected \"source\" = \"translation\", found \"x\" = \"y\" z\n"},
        {"outside a section", "\"x\" = \"y\"\n[a]\n\"x\" = \"y\"\n", 1,
         "t.txt:1: an entry outside any [domain] section\n"},
        {"a second entry", "[a]\n\"x\" = \"y\"\n\"x\" = \"z\"\n", 1,
         "t.txt:3: a second entry for \"x\"\n"},
    };
    for (const caseS& c : cases) {
        testSupport::tempFolderC folder;
        ASSERT_TRUE(testSupport::writeFileBytes(folder.file("t.txt"), c.content));
        // Starting at 99 proves that the count is written even when it is 0.
        uint32_t entries = 99;
        EXPECT_EQ(translationTableErrors(folder.file("t.txt").string(), &entries), c.errors)
            << c.label;
        EXPECT_EQ(entries, c.entries) << c.label;
    }
    uint32_t entries = 99;
    // A file that cannot be read gives a message without a line number, and a count of 0.
    EXPECT_EQ(translationTableErrors("/nonexistent/t.txt", &entries), "t.txt: cannot be read\n");
    EXPECT_EQ(entries, 0u);
}

TEST(kivoTranslations, theShippedEnglishTableReadsCleanly) {
    uint32_t entries = 0;
    EXPECT_EQ(translationTableErrors(kivoCoreTestAccess::shippedTranslationTablePath(), &entries),
              "");
    // A lower bound only, so that adding entries to the table does not break the test.
    EXPECT_GT(entries, 50u);
    // The trailing space belongs to the source text and is kept in the translation.
    EXPECT_EQ(kivoCoreTestAccess::shippedTranslation(u"vormnx1926_64", u"Fehler in "),
              std::u16string(u"Error in "));
    EXPECT_EQ(kivoCoreTestAccess::shippedTranslation(u"RurEvoZurido_md", u"Fehler in "),
              std::nullopt)
        << "each domain has its own texts";
}

} // namespace
