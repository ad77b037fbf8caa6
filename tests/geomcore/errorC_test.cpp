// The builder error: the message kept as given, and the German location text with its line
// breaks, translated where the string service has a translation; what the user is told leaves
// the location out.
#include "buildercommon/errorC.h"

#include "buildercommon/nxText.h"

#include <gtest/gtest.h>

#include "kivoCoreTestAccess.h"

namespace {

TEST(errorC, locationTexts) {
    struct caseS {
        const char* message;
        const char* file;
        uint32_t line;
        const char* expected;
        const char* userText; // without the source location
    };
    const caseS cases[] = {
        {"M", "buildassembly3d", 63, "Fehler in buildassembly3d ,Zeile 63:\nM\n", "M\n"},
        {"", "buildassembly3d", 63, "Fehler in buildassembly3d ,Zeile 63:\n\n", "\n"},
        {"zwei\nZeilen", "buildpart3d", 0, "Fehler in buildpart3d ,Zeile 0:\nzwei\nZeilen\n",
         "zwei\nZeilen\n"},
    };
    for (const caseS& c : cases) {
        const errorC made = makeErrorLocationText(mzComStringC(c.message), c.file, c.line);
        EXPECT_EQ(made.message().toUtf8(), c.expected) << c.message;
        EXPECT_EQ(made.userText().toUtf8(), c.userText) << c.message;
        EXPECT_EQ(errorC(mzComStringC(c.message), c.file, c.line).message().toUtf8(), c.expected);
    }
    const errorC bare(mzComStringC("Stupid curve"));
    EXPECT_EQ(bare.message().toUtf8(), "Stupid curve") << "a bare message stays as it is";
    EXPECT_EQ(bare.userText().toUtf8(), "Stupid curve");
}

TEST(errorC, theLocationWordsAreTranslatedInTheBuildersDomain) {
    const kivoCoreTestAccess::translationEntryC entry(kBuilderTextDomain, u"Fehler in ",
                                                      u"Error in ");
    EXPECT_EQ(makeErrorLocationText(mzComStringC("M"), "buildassembly3d", 63).message().toUtf8(),
              "Error in buildassembly3d ,Zeile 63:\nM\n");
}

} // namespace
