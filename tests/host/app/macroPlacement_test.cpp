// Tests of the placement macro: the placeholders of the file-system and the Teamcenter mode as
// the played macro shows them, a template played unchanged, and the refusals (a value with a
// control character, a name that cannot be decoded, a missing template or macro player) with
// nothing played; the whole-file helpers.

#include "placementFixture.h"

#include "placement/native/macroPlacement.h"

#include "kivocat/Driver.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"

#include <string>
#include <vector>

namespace {

using namespace hostTest;

// Takes UTF-8 text for file paths and for Teamcenter names such as "@DB/000123/B" alike.
mzComPathC pathOf(const std::string& utf8) {
    return mzComPathC(comText(utf8));
}

// Each placeholder stands beside a label of its own, so the played text shows for every one
// whether it was replaced, emptied or left as it was.
const char kAllPlaceholders[] =
    "file <<QTR_FILENAME>>\ndir <<QTR_DIRNAME>>\nshort <<QTR_SHORTFILENAME>>\n"
    "item <<QTR_ITEM_NUMBER>> rev <<QTR_ITEM_REV>> set <<QTR_DSET_NAME>>\n"
    "revindex <<QTR_ITEMREVINDEX>> altrep <<QTR_ALTREPINDEX>>\n"
    "rule <<QTR_REVISIONRULEINDEX>> <<QTR_REVISIONRULE>>\n";

class macroPlacementTest : public placementFixtureC {
protected:
    int place(const std::string& documentName, int teamcenter, const std::string& templateText) {
        // Cleared for each call, so a message checked afterwards belongs to this placement and not
        // to an earlier one. The return value is 1 when the macro was played and 0 when it was
        // refused.
        m_errors = mzComStringC();
        return placeDocumentWithMacro(pathOf(documentName), pathOf(writeTemplate(templateText)),
                                      teamcenter, m_errors);
    }
    // A Teamcenter item 000123 with revisions A, B (holding the alternative representation
    // "alt1") and AA, and the revision rules of NX.
    static void makeTeamcenterItem() {
        nxstandin::testctl::setTeamcenterActive(true);
        (void)nxstandin::testctl::makePdmItem("000123", "A", {});
        (void)nxstandin::testctl::addPdmRevision("000123", "B", {"alt1"});
        (void)nxstandin::testctl::addPdmRevision("000123", "AA");
        // The current rule differs from the listed "Any Status" only in case. It is still found,
        // at index 1 counted from 0, and the macro gets the current rule's own spelling: "rule 1
        // any status".
        nxstandin::testctl::setConfigRules({"Latest Working", "Any Status"}, "any status");
    }
    bool warned(const std::string& part) const {
        for (const std::string& line : linesAt(5000)) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    mzComStringC m_errors;
};

TEST_F(macroPlacementTest, theFileSystemModeReplacesOnlyTheFileNames) {
    // The part must really exist, because the short name is asked for an existing file. Here it
    // comes out equal to the full path.
    const std::string part = makePartFile("bolt.prt");
    const std::string folder = m_setup.path().string();
    ASSERT_EQ(place(part, 0, kAllPlaceholders), 1) << m_errors.toUtf8();
    // Item, revision, data set and rule placeholders stay in the text as written: the file-system
    // mode does not empty what it does not know.
    EXPECT_EQ(lastPlayedMacro(),
              "file " + part + "\ndir " + folder + "\nshort " + part +
                  "\nitem <<QTR_ITEM_NUMBER>> rev <<QTR_ITEM_REV>> set <<QTR_DSET_NAME>>\n"
                  "revindex <<QTR_ITEMREVINDEX>> altrep <<QTR_ALTREPINDEX>>\n"
                  "rule <<QTR_REVISIONRULEINDEX>> <<QTR_REVISIONRULE>>\n");
    // The filled macro is played from the user folder, not from the place of the template.
    EXPECT_EQ(nxstandin::inspect::playedMacros().front().path,
              (m_user.path() / "qtr_place.macro").string());
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(macroPlacementTest, aFileThatIsNotThereHasNoShortNameAndIsSaid) {
    const std::string missing = (m_setup.path() / "missing.prt").string();
    // A missing file is no reason to refuse: the macro is played with the full path in place of
    // the short name, and the log carries the two messages checked below.
    ASSERT_EQ(place(missing, 0, "<<QTR_SHORTFILENAME>>|<<QTR_FILENAME>>"), 1);
    EXPECT_EQ(lastPlayedMacro(), missing + "|" + missing);
    EXPECT_TRUE(warned("Failed to open part file '" + missing + "'"));
    EXPECT_TRUE(warned("convert short name error: 2"));
}

TEST_F(macroPlacementTest, theTeamcenterModeReplacesTheItemsNames) {
    makeTeamcenterItem();
    const std::string placed = (m_setup.path() / "catalogue.kv3").string();
    ASSERT_TRUE(testSupport::writeFileBytes(
        placed, "PART(NAME(\"p\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"TC_ITEMALTREPIDX\") "
                "VAL(\"4\")))))"));
    // The open placement supplies the 4 from TC_ITEMALTREPIDX, so it has to be opened before the
    // placements below.
    ASSERT_EQ(kivocat::driver::openPlacementOnFile(kivocat::fromUtf8(placed), {}).status, 0u);
    struct caseS {
        const char* name;
        const char* expected;
    };
    // The revision indices fit the text order A, AA, B counted from 1: AA gives 2 and B gives 3,
    // though B was added before AA. C, which the item does not have, gives 1. The 4 appears only
    // for B with alt1, since AA does not hold alt1 and the other names ask for none. The data set
    // name comes from the name alone, so AA still gets alt1.
    const caseS cases[] = {
        {"@DB/000123/B/altrep/alt1",
         "file <<QTR_FILENAME>>\ndir <<QTR_DIRNAME>>\nshort <<QTR_SHORTFILENAME>>\n"
         "item 000123 rev B set alt1\nrevindex 3 altrep 4\nrule 1 any status\n"},
        {"@DB/000123/B", "file <<QTR_FILENAME>>\ndir <<QTR_DIRNAME>>\nshort <<QTR_SHORTFILENAME>>\n"
                         "item 000123 rev B set 000123\nrevindex 3 altrep \nrule 1 any status\n"},
        {"@DB/000123/AA/altrep/alt1",
         "file <<QTR_FILENAME>>\ndir <<QTR_DIRNAME>>\nshort <<QTR_SHORTFILENAME>>\n"
         "item 000123 rev AA set alt1\nrevindex 2 altrep \nrule 1 any status\n"},
        {"@DB/000123/C", "file <<QTR_FILENAME>>\ndir <<QTR_DIRNAME>>\nshort <<QTR_SHORTFILENAME>>\n"
                         "item 000123 rev C set 000123\nrevindex 1 altrep \nrule 1 any status\n"},
    };
    for (const caseS& c : cases) {
        ASSERT_EQ(place(c.name, 1, kAllPlaceholders), 1) << c.name << ": " << m_errors.toUtf8();
        EXPECT_EQ(lastPlayedMacro(), std::string(c.expected)) << c.name;
    }
}

TEST_F(macroPlacementTest, aRuleMissingFromNXsListLeavesBothRulePlaceholdersEmpty) {
    makeTeamcenterItem();
    // Replaces the rules set by makeTeamcenterItem. The current rule is now absent from the list,
    // so even its known name is not put in, yet the macro is still played.
    nxstandin::testctl::setConfigRules({"Latest Working"}, "Precise Only");
    ASSERT_EQ(place("@DB/000123/A", 1, "[<<QTR_REVISIONRULEINDEX>>][<<QTR_REVISIONRULE>>]"), 1);
    EXPECT_EQ(lastPlayedMacro(), "[][]");
}

TEST_F(macroPlacementTest, theDataSetNameIsTheAlternativeRepresentationsOnlyWhenItHasOne) {
    struct caseS {
        const char* fileType;
        const char* fileName;
        const char* expected;
    };
    // The type is compared ignoring case. An empty file name or another type falls back to the
    // item number, so "master" with "m" gives 000123.
    const caseS cases[] = {
        {"altrep", "alt1", "alt1"}, {"ALTREP", "alt1", "alt1"}, {"altrep", "", "000123"},
        {"", "", "000123"},         {"master", "m", "000123"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(teamcenterDataSetName("000123", c.fileType, c.fileName).toUtf8(), c.expected)
            << c.fileType << "/" << c.fileName;
    }
}

TEST_F(macroPlacementTest, aTemplateWithoutPlaceholdersIsPlayedUnchanged) {
    const std::string part = makePartFile("bolt.prt");
    // An unknown placeholder and one in small letters both stay, so names are matched exactly. The
    // CR LF line ends must also come through unchanged.
    const std::string macro = "NX macro\r\nclick OK\r\n<<QTR_UNKNOWN>> <<qtr_filename>>\r\n";
    ASSERT_EQ(place(part, 0, macro), 1);
    EXPECT_EQ(lastPlayedMacro(), macro);
}

TEST_F(macroPlacementTest, aValueWithAControlCharacterIsRefusedAndNothingPlayed) {
    // A macro is read line by line. With the first name put in as it is, "RUN evil.prt" would
    // stand on a line of its own and no longer be part of the file name.
    const std::string cases[] = {"bolt\nRUN evil.prt", "bolt\r.prt", "bolt\t.prt"};
    for (const std::string& name : cases) {
        const std::string document = (m_setup.path() / name).string();
        EXPECT_EQ(place(document, 0, "open <<QTR_FILENAME>>"), 0) << name;
        EXPECT_NE(m_errors.toUtf8().find("<<QTR_FILENAME>> holds a control character"),
                  std::string::npos)
            << m_errors.toUtf8();
    }
    EXPECT_TRUE(nxstandin::inspect::playedMacros().empty());
    // No macro file exists either, so the values are checked before anything is written.
    EXPECT_FALSE(std::filesystem::exists(m_user.path() / "qtr_place.macro"));
}

TEST_F(macroPlacementTest, aNameThatCannotBeDecodedPlaysNothing) {
    makeTeamcenterItem();
    // In Teamcenter mode the name has to have the "@DB/item/revision" form; a plain file name
    // gives no item number to put in.
    EXPECT_EQ(place("plain.prt", 1, "<<QTR_ITEM_NUMBER>>"), 0);
    EXPECT_NE(m_errors.toUtf8().find("'plain.prt' cannot be decoded"), std::string::npos);
    EXPECT_TRUE(nxstandin::inspect::playedMacros().empty());
}

TEST_F(macroPlacementTest, withoutTemplateOrPlayerNothingIsPlayed) {
    const std::string part = makePartFile("bolt.prt");
    // Calls the function directly because place() would first write a template, and so clears the
    // messages itself.
    m_errors = mzComStringC();
    EXPECT_EQ(placeDocumentWithMacro(pathOf(part), pathOf((m_setup.path() / "none").string()), 0,
                                     m_errors),
              0);
    EXPECT_NE(m_errors.toUtf8().find("cannot be read"), std::string::npos);

    const testSupport::tempFolderC emptyBase;
    // The macro player is looked for as NXBIN/libugui.dll below UGII_BASE_DIR. An empty folder
    // there makes the template readable but the player missing, and the reason goes both to the
    // log and to m_errors.
    nxstandin::testctl::setVariable("UGII_BASE_DIR", emptyBase.path().string());
    EXPECT_EQ(place(part, 0, "x"), 0);
    EXPECT_TRUE(warned("Library file '" + (emptyBase.path() / "NXBIN" / "libugui.dll").string() +
                       "' was not found. Native placement aborted."));
    EXPECT_NE(m_errors.toUtf8().find("was not found"), std::string::npos);

    // The log already holds such a line from the step before, so finding one proves nothing. The
    // count before and after the next placement shows that a new line was added.
    const auto notFound = [this] {
        size_t lines = 0;
        for (const std::string& line : linesAt(5000)) {
            lines += line.find("libugui.dll' was not found.") != std::string::npos ? 1 : 0;
        }
        return lines;
    };
    const size_t before = notFound();
    nxstandin::testctl::setVariable("UGII_BASE_DIR", "nxbase");
    EXPECT_EQ(place(part, 0, "x"), 0) << "a relative base is not looked for";
    EXPECT_GT(notFound(), before);
    EXPECT_TRUE(nxstandin::inspect::playedMacros().empty());
}

TEST_F(macroPlacementTest, theMacroFileIsReplacedWholeAndLeavesNoTemporaryFile) {
    const std::string part = makePartFile("bolt.prt");
    // The old macro is far longer than the new one, so bytes left over from writing into the old
    // file would show in the comparison.
    ASSERT_TRUE(
        testSupport::writeFileBytes(m_user.path() / "qtr_place.macro", std::string(4096, 'x')));
    ASSERT_EQ(place(part, 0, "short"), 1);
    EXPECT_EQ(testSupport::readFileBytes(m_user.path() / "qtr_place.macro"), "short");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_user.path())) {
        names.push_back(entry.path().filename().string());
    }
    // The macro must be the only entry; a temporary file left behind would be a second name in the
    // list.
    EXPECT_EQ(names, std::vector<std::string>{"qtr_place.macro"});
}

TEST_F(macroPlacementTest, theWholeFileHelpersReadAndWriteUtf8) {
    const std::filesystem::path file = m_user.path() / "text.txt";
    // A failed read has to leave the caller's string as it was, hence the text put in beforehand.
    mzComStringC read(u"kept");
    EXPECT_EQ(swDumpFileToString(pathOf(file.string()), read), 0) << "no file";
    EXPECT_EQ(read.toUtf8(), "kept");
    EXPECT_EQ(swDumpStringToFile(pathOf(file.string()), comText("Maß 1\n")), 1);
    // The ß becomes the two bytes C3 9F. The comparison of all bytes also shows that no byte order
    // mark is written and that the line feed is not turned into CR LF.
    EXPECT_EQ(testSupport::readFileBytes(file), "Ma\xC3\x9F 1\n");
    EXPECT_EQ(swDumpFileToString(pathOf(file.string()), read), 1);
    EXPECT_EQ(read.toUtf8(), "Maß 1\n");
    // The folder "no" does not exist, and the helper answers 0 instead of creating it.
    EXPECT_EQ(
        swDumpStringToFile(pathOf((m_user.path() / "no" / "folder.txt").string()), comText("x")),
        0);
}

} // namespace
