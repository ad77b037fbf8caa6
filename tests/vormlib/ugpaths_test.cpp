// Model texts joined to a folder: relative names that stay inside are joined, everything that
// could reach outside (absolute names, drive letters, "..", links out of the folder) is refused.

#include "vormlib/ugpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testSupport.h"

#include <string>

namespace {

namespace fs = std::filesystem;

// One text with the depth it is tried at. The same text can be allowed at one depth and refused at
// the other: "sub/a.prt" passes for belowFolder and fails for fileInFolder.
struct pathCaseS {
    std::string text;
    modelPathDepthE depth;
    bool allowed;
};

// Builds a folder "pool" beside a folder "outside", with links in the pool that lead to both, so
// that a name can look harmless as text and still end outside.
class joinInsideFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_base.path() / "pool" / "sub");
        fs::create_directories(m_base.path() / "outside");
        // The file has to exist so that "linked.prt" is a link with a real target outside the
        // pool.
        std::ofstream(m_base.path() / "outside" / "victim.prt") << "x";
        fs::create_symlink(m_base.path() / "outside", pool() / "linkedDir");
        fs::create_symlink(m_base.path() / "outside" / "victim.prt", pool() / "linked.prt");
        // The counterpart to the two links above: its target lies within the pool, so names
        // through it must stay allowed.
        fs::create_symlink(pool() / "sub", pool() / "innerLink");
    }
    fs::path pool() const { return m_base.path() / "pool"; }

    testSupport::tempFolderC m_base;
};

TEST_F(joinInsideFolderTest, allowsRelativeNamesInsideAndRefusesEveryWayOut) {
    using enum modelPathDepthE;
    // Some rows go against intuition. "sub/../a.prt" would end inside the pool and is refused all
    // the same, because of its "..". "new/deeper/a.prt" is allowed although those folders do not
    // exist. Backslashes count as separators, so "a\..\..\b" is caught on every platform. Names of
    // 260 and 5000 characters pass: length is no reason for refusal.
    const pathCaseS cases[] = {
        {"a.prt", fileInFolder, true},
        {"Flansch DN 50.prt", fileInFolder, true},
        {"Größe.v2.prt", fileInFolder, true},
        {"sub/a.prt", belowFolder, true},
        {"sub\\a.prt", belowFolder, true},
        {"new/deeper/a.prt", belowFolder, true},
        {"innerLink/a.prt", belowFolder, true},
        {"sub/a.prt", fileInFolder, false},
        {"../a.prt", fileInFolder, false},
        {"../a.prt", belowFolder, false},
        {"a/../../b.prt", belowFolder, false},
        {"sub/../a.prt", belowFolder, false},
        {"/etc/a.prt", belowFolder, false},
        {"\\\\server\\a.prt", belowFolder, false},
        {"\\a.prt", fileInFolder, false},
        {"C:\\a.prt", belowFolder, false},
        {"c:a.prt", fileInFolder, false},
        {"a\\..\\..\\b", belowFolder, false},
        {"..", belowFolder, false},
        {".", belowFolder, false},
        {"", fileInFolder, false},
        {"linkedDir/a.prt", belowFolder, false},
        {"linked.prt", fileInFolder, false},
        {std::string(256, 'n') + ".prt", fileInFolder, true},
        {std::string(5000, 'n'), fileInFolder, true},
    };
    for (const pathCaseS& pathCase : cases) {
        const auto joined = joinInsideFolder(pool(), pathCase.text, pathCase.depth);
        EXPECT_EQ(joined.has_value(), pathCase.allowed) << "'" << pathCase.text << "'";
    }
}

// The result is the folder plus the text with its separators turned round. A link on the way is
// checked but not replaced by its target: "innerLink/a.prt" stays as it is and does not become
// "sub/a.prt".
TEST_F(joinInsideFolderTest, answersThePlainJoinWithForwardSlashes) {
    const auto joined =
        joinInsideFolder(pool(), "sub\\Flansch DN 50.prt", modelPathDepthE::belowFolder);
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(*joined, pool() / "sub/Flansch DN 50.prt");
    const auto throughLink =
        joinInsideFolder(pool(), "innerLink/a.prt", modelPathDepthE::belowFolder);
    ASSERT_TRUE(throughLink.has_value());
    EXPECT_EQ(*throughLink, pool() / "innerLink/a.prt");
}

TEST_F(joinInsideFolderTest, aFolderReachedThroughALinkKeepsItsInsideNames) {
    // Here the folder itself is given through a link. Names inside must not be taken for outside
    // ones because the resolved path starts differently, while a link leading out is still
    // refused.
    fs::create_symlink(pool(), m_base.path() / "poolLink");
    EXPECT_TRUE(joinInsideFolder(m_base.path() / "poolLink", "a.prt", modelPathDepthE::fileInFolder)
                    .has_value());
    EXPECT_FALSE(
        joinInsideFolder(m_base.path() / "poolLink", "linked.prt", modelPathDepthE::fileInFolder)
            .has_value());
}

TEST(leavesFolderMessage, namesTheTextAndTheFolder) {
    EXPECT_EQ(leavesFolderMessage("file name", "../x.prt", "target", "/tmp/pool"),
              "file name '../x.prt' leaves the target folder '/tmp/pool'");
}

TEST(quotedModelText, quotesAtMostTheFirst200Characters) {
    // 300 characters of two bytes each, 600 bytes in all. The limit counts characters, so the cut
    // comes after 400 bytes; a cut after 200 bytes would keep just 100 characters.
    const std::string umlauts = [] {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            text += "\xc3\xa4"; // two bytes each
        }
        return text;
    }();
    struct caseS {
        const char* label;
        std::string text;
        std::string quoted;
    };
    const caseS cases[] = {
        {"short", "x.prt", "x.prt"},
        {"exactly 200", std::string(200, 'a'), std::string(200, 'a')},
        {"201", std::string(201, 'a'), std::string(200, 'a') + "..."},
        {"multi-byte characters", umlauts, umlauts.substr(0, 400) + "..."},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(quotedModelText(c.text), c.quoted) << c.label;
    }
    // The message cuts its text in the same way: "../" takes three of the 200 characters, so 197
    // of the 300 x remain before the dots.
    EXPECT_EQ(leavesFolderMessage("file name", "../" + std::string(300, 'x'), "target", "/p"),
              "file name '../" + std::string(197, 'x') + "...' leaves the target folder '/p'");
}

} // namespace
