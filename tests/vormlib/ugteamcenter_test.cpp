// Tests of Teamcenter folders and items: the folder-path walk that sets the default folder, its
// errors and warning, the folder search, and the item, revision and dataset test with its byte
// limits and its failure answer.
#include "vormlib/ugteamcenter.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vormlibFixture.h"

namespace {

using vormlibTest::text;

// Fixture for tests that run with Teamcenter switched on, with a reader for the three trace lines
// that make up a warning.
class ugteamcenterTest : public vormlibTest::vormlibTestC {
protected:
    void SetUp() override {
        vormlibTestC::SetUp();
        nxstandin::testctl::setTeamcenterActive(true);
    }

    std::vector<std::string> warningLines() const {
        std::vector<std::string> out;
        for (const vormlibTest::lineS& line : lines()) {
            if (line.text.rfind("Level =", 0) == 0 || line.text.rfind("Source=", 0) == 0 ||
                line.text.rfind("Msg   =", 0) == 0) {
                out.push_back(line.text);
            }
        }
        return out;
    }
};

// The walk goes level by level and its message names the level that failed, not the whole path:
// "Projects/P9" reports "P9." and "projects/P1" reports "projects.". A leading slash makes an
// empty first level, so the name in the message is empty, while a trailing slash does no harm. An
// empty path answers 0 and leaves the error text as it was.
TEST_F(ugteamcenterTest, theFolderPathIsWalkedFromTheRootOrTheUsersHome) {
    const std::string missing = "Der folgende Teamcenter Ordner existiert nicht: ";
    // With an empty user the walk starts at the root, otherwise at that user's home. So "Projects"
    // is found in the first case and reported missing for nxuser, whose home holds just "Work".
    struct caseS {
        const char* label;
        const char* user;
        const char* path;
        int32_t expected;
        std::string folder; // the default folder afterwards ("" none)
        std::string error;  // the error text afterwards ("old" when untouched)
    };
    // clang-format off
    const caseS cases[] = {
        {"slash",             "",       "Projects/P1",       1, "Projects/P1",      "old"},
        {"backslash",         "",       "Projects\\P1",      1, "Projects/P1",      "old"},
        {"mixed",             "",       "Projects\\P2/Deep", 1, "Projects/P2/Deep", "old"},
        {"trailing slash",    "",       "Projects/P1/",      1, "Projects/P1",      "old"},
        {"leading slash",     "",       "/Projects",         0, "",                 missing + "."},
        {"other case",        "",       "projects/P1",       0, "",                 missing + "projects."},
        {"missing level",     "",       "Projects/P9",       0, "",                 missing + "P9."},
        {"empty path",        "",       "",                  0, "",                 "old"},
        {"home folder",       "nxuser", "Work",              1, "Home/nxuser/Work", "old"},
        {"not in the home",   "nxuser", "Projects",          0, "",                 missing + "Projects."},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // Each row starts from a fresh session, because a default folder set by the row before
        // would hide a walk that set none. The mode and the folders have to be set up again after
        // the reset.
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setTeamcenterActive(true);
        nxstandin::testctl::makeFolder("Projects/P1");
        nxstandin::testctl::makeFolder("Projects/P2/Deep");
        nxstandin::testctl::makeFolder("Home/nxuser/Work");
        markLog();
        // Starts with a text of its own, so that "untouched" can be told from "emptied": success
        // must leave "old" standing.
        mzComStringC error = text("old");
        EXPECT_EQ(setTeamcenterDefaultFolder(text(c.user), text(c.path), error), c.expected)
            << c.label;
        EXPECT_EQ(error.toUtf8(), c.error) << c.label;
        EXPECT_EQ(nxstandin::inspect::pdm().defaultFolder, c.folder) << c.label;
        // The warning is derived from the expected error: a text that begins with the
        // missing-folder message must also appear as a warning of level 50 with the same wording.
        // Rows that keep "old" expect no warning.
        const std::vector<std::string> warning =
            c.error.rfind(missing, 0) == 0
                ? std::vector<std::string>{"Level =50", "Source=Teamcenter integration",
                                           "Msg   =" + c.error}
                : std::vector<std::string>{};
        EXPECT_EQ(warningLines(), warning) << c.label;
    }
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

// Of two folders with one name the walk takes the first: only the first P1 holds "First", the
// empty second one comes after it.
TEST_F(ugteamcenterTest, ofTwoFoldersWithOneNameTheFirstWins) {
    nxstandin::testctl::makeFolder("Projects/P1/First");
    ASSERT_NE(nxstandin::testctl::makeFolderTwin("Projects/P1"), NULL_TAG);
    mzComStringC error = text("old");
    // The second P1 is empty, so a walk that took it would fail at "First" and answer 0.
    EXPECT_EQ(setTeamcenterDefaultFolder(text(""), text("Projects/P1/First"), error), 1);
    EXPECT_EQ(error.toUtf8(), "old");
    EXPECT_EQ(nxstandin::inspect::pdm().defaultFolder, "Projects/P1/First");
}

// When an NX call fails, the caller gets NX's own message for the code in place of the
// missing-folder text. The three rows break the walk at its start, for the root and for a user,
// and at its end, after the path has been found.
TEST_F(ugteamcenterTest, nxFailuresOfTheWalkGiveNxsMessage) {
    nxstandin::testctl::makeFolder("Projects/P1");
    struct caseS {
        const char* label;
        const char* user;
        const char* failing;
    };
    const caseS cases[] = {
        {"root folder", "", "UF_UGMGR_ask_root_folder"},
        {"user folder", "nxuser", "UF_UGMGR_ask_user_folder"},
        {"default folder", "", "UF_UGMGR_set_default_folder"},
    };
    for (const caseS& c : cases) {
        nxstandin::testctl::failNext(c.failing, 990705);
        mzComStringC error = text("old");
        // For a user the walk breaks before any level is looked up, so the path may be empty. The
        // rows without a user need a path that exists, or the row "default folder" would stop at a
        // missing level before reaching the call that is to fail.
        const char* path = *c.user != '\0' ? "" : "Projects/P1";
        EXPECT_EQ(setTeamcenterDefaultFolder(text(c.user), text(path), error), 0) << c.label;
        EXPECT_EQ(error.toUtf8(), "Teamcenter database file is not valid") << c.label;
        EXPECT_EQ(nxstandin::inspect::pdm().defaultFolder, "") << c.label;
    }
}

// The search covers the direct contents of the given folder and compares names with case. From
// "Projects" it finds "P1", but neither "p1" nor "Inner", which lies one level further down.
TEST_F(ugteamcenterTest, theFolderSearchLooksOneLevelDownAtFoldersOnly) {
    const tag_t p1 = nxstandin::testctl::makeFolder("Projects/P1");
    nxstandin::testctl::makeFolder("Projects/P1/Inner");
    // The folder exists already as the parent of P1; the call is made for its tag, which the
    // search needs as its base.
    const tag_t projects = nxstandin::testctl::makeFolder("Projects");
    nxstandin::testctl::makePdmItem("000123", "A", {});
    struct caseS {
        const char* label;
        tag_t base;
        const char* name;
        tag_t expected;
    };
    const caseS cases[] = {
        {"direct child", projects, "P1", p1},
        {"grandchild", projects, "Inner", NULL_TAG},
        {"case differs", projects, "p1", NULL_TAG},
        {"no folder", p1, "P1", NULL_TAG},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(findTeamcenterFolderByName(c.base, text(c.name)), c.expected) << c.label;
    }
    // A failed listing finds nothing and is not reported.
    nxstandin::testctl::failNext("UF_UGMGR_list_folder_contents", 990705);
    EXPECT_EQ(findTeamcenterFolderByName(projects, text("P1")), NULL_TAG);
    // An entry whose name NX cannot give is skipped, not taken.
    nxstandin::testctl::failNext("UF_UGMGR_ask_folder_name", 990705);
    EXPECT_EQ(findTeamcenterFolderByName(projects, text("P1")), NULL_TAG);
    // Covers both failures above: the caller gets NULL_TAG and cannot tell a failed call from a
    // folder that is not there.
    EXPECT_EQ(nxstandin::inspect::listing(), "");
    // Also holds after the failures, so the lists that NX allocated are released on those ways out
    // too.
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(ugteamcenterTest, tcItemExistsTellsItemsRevisionsAndDatasetsApart) {
    // The lengths lie at the edge of the byte limits. 95 bytes of revision fit, but the two bytes
    // of an added accented letter do not; the dataset has the same edge at 383 bytes. Half a
    // letter left at the end would spoil the comparison.
    const std::string longRevision(95, 'R');
    const std::string longDataset(383, 'd');
    nxstandin::testctl::makePdmItem("000123", "A", {}, {"lod"});
    // Stored with the longest texts that fit, so a longer text from the table matches only if it
    // is cut back to exactly these.
    nxstandin::testctl::makePdmItem("000124", longRevision, {}, {longDataset});
    struct caseS {
        const char* label;
        std::string number, revision, dataset;
        int32_t expected;
    };
    // clang-format off
    const caseS cases[] = {
        {"master",             "000123", "A", "",    1},
        {"no such revision",   "000123", "B", "",    -2},
        {"no such item",       "000999", "A", "",    0},
        {"altrep",             "000123", "A", "lod", 1},
        {"no such dataset",    "000123", "A", "hi",  -2},
        // A character that does not fit is left out whole, so the cut text still matches.
        {"revision cut",       "000124", longRevision + "\xC3\xA9",  "",                   1},
        {"dataset cut",        "000124", longRevision, longDataset + "\xC3\xBC",           1},
        {"cut keeps the rest", "000124", longRevision.substr(1) + "\xC3\xA9\xC3\xA9", "",  -2},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // -2 covers both a missing revision and a missing dataset, 0 an unknown item number. In
        // the row "cut keeps the rest" the revision has 94 R before its accents, so it cannot
        // equal the stored 95, however it is cut.
        EXPECT_EQ(tcItemExists(text(c.number), text(c.revision), text(c.dataset)), c.expected)
            << c.label;
    }
    EXPECT_EQ(nxstandin::inspect::listing(), "") << "no failure among them";
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

// Two failures with different answers: if the resolution fails, the result is kTcItemQueryFailed
// and NX's message is echoed; if the question for the part tag fails, the item counts as missing.
// A caller must therefore test for the failure value before taking an answer as "exists".
TEST_F(ugteamcenterTest, aFailedResolutionIsAFailureNotAnExistingItem) {
    nxstandin::testctl::makePdmItem("000123", "A", {});
    nxstandin::testctl::failNext("UF_UGMGR_resolve_part_file_infos", 990705);
    EXPECT_EQ(tcItemExists(text("000123"), text("A"), text("")), kTcItemQueryFailed);
    EXPECT_NE(nxstandin::inspect::listing().find("Teamcenter database file is not valid"),
              std::string::npos)
        << "reported with echo";
    nxstandin::testctl::failNext("UF_UGMGR_ask_part_tag", 990705);
    EXPECT_EQ(tcItemExists(text("000123"), text("A"), text("")), kTcItemMissing);
    // The same question without an injected failure. It shows that the item was there all along
    // and that the answer before came from the failed call.
    EXPECT_EQ(tcItemExists(text("000123"), text("A"), text("")), kTcItemExists);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

} // namespace
