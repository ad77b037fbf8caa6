// Tests of the path value on the core library's path service: value semantics with and
// without the service's extended interface, values without handle, temporary names.

#include "runtime/com/mzComPathC.h"

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Widens the path byte by byte, one unit for each byte. This is right for ASCII paths only: a
// letter stored as two UTF-8 bytes would become two units.
std::u16string pathUnits16(const std::filesystem::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

// Only the pointer is passed on, so the text ends at the first zero unit.
mzComStringC pathText(const std::u16string& units) {
    return mzComStringC(units.c_str());
}

// The number covers the whole process, so the tests compare it with a value taken at their own
// start and not with 0.
uint64_t livePaths() {
    return kivoCoreTestAccess::pathStats().live;
}

// GoogleTest builds a new fixture for each test, so no test sees files that another one left in
// m_folder.
class mzComPathCTest : public testing::Test {
protected:
    // The live count comes from the core library, so it says something about these values only if
    // they use the library's own path service. The getter is looked up by name; if it is not
    // found, standIn stays null and a process that has another service skips the test.
    void SetUp() override {
        mzIPathService* standIn = nullptr;
        if (auto getter =
                reinterpret_cast<getPathServiceFn>(kivoCoreTestAccess::symbol("getPathService"))) {
            getter(&standIn);
        }
        if (getPathService() != standIn) {
            GTEST_SKIP() << "the process's paths are not the core library's";
        }
    }

    testSupport::tempFolderC m_folder;
};

TEST_F(mzComPathCTest, aCopyOutlivesItsSourceAndNothingLeaks) {
    const uint64_t before = livePaths();
    {
        // Declared outside the inner block so that it is still there when source and constructed
        // are gone. Its text can then be right only if it does not depend on the handle of source.
        mzComPathC copy;
        {
            mzComPathC source(pathText(u"C:\\temp\\a.txt"));
            copy = source;
            mzComPathC constructed(source);
            // Different handles show that a copy is a path of its own and not a second user of the
            // same handle, which two destructors would then release.
            EXPECT_NE(constructed.handle(), source.handle());
        }
        EXPECT_EQ(copy.toString().toStdWString(), u"C:\\temp\\a.txt");
        EXPECT_EQ(copy.parentPath().toString().toStdWString(), u"C:\\temp");
        // The move hands the handle over and leaves 0 behind, so only moved has a path to release
        // at the end of the block.
        mzComPathC moved(std::move(copy));
        EXPECT_EQ(copy.handle(), 0U);
        EXPECT_EQ(moved.fileName().toStdWString(), u"a.txt");
    }
    EXPECT_EQ(livePaths(), before);
}

// canonical() fails for a file that does not exist and yields a value with handle 0. Everything
// derived from it has handle 0 as well, texts read as empty and questions are answered with false.
TEST_F(mzComPathCTest, aValueWithoutHandleStaysWithoutThroughLaterOperations) {
    const mzComPathC missing =
        mzComPathC(pathText(pathUnits16(m_folder.file("missing")))).canonical();
    EXPECT_EQ(missing.handle(), 0U);
    EXPECT_EQ(missing.appended("a.txt").handle(), 0U);
    EXPECT_EQ(missing.parentPath().handle(), 0U);
    EXPECT_TRUE(missing.toString().isEmpty());
    EXPECT_TRUE(missing.extension().isEmpty());
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.remove());
    EXPECT_FALSE(missing.removeTree());
    const mzComPathC copy(missing);
    EXPECT_EQ(copy.handle(), 0U);
    // Starts with a real handle, so the assignments cover both directions: a held path replaced by
    // none, and none replaced by a new path.
    mzComPathC assigned(pathText(u"x"));
    assigned = missing;
    EXPECT_EQ(assigned.handle(), 0U);
    assigned = mzComPathC(pathText(u"y"));
    EXPECT_EQ(assigned.toString().toStdWString(), u"y");
}

// The empty path is a real path with a handle, unlike the result of a failed operation. Appending
// to it puts no separator in front, so the result is a.txt alone.
TEST_F(mzComPathCTest, theDefaultIsTheEmptyPathAndAppendsTheComponentAlone) {
    const mzComPathC empty;
    EXPECT_NE(empty.handle(), 0U);
    EXPECT_TRUE(empty.toString().isEmpty());
    EXPECT_EQ(empty.appended("a.txt").toString().toStdWString(), u"a.txt");
}

TEST_F(mzComPathCTest, answersTheFileSystemsQuestionsAsYesOrNo) {
    // m_folder.file() only forms the name; the directory appears with createDirectory() below.
    mzComPathC folder(pathText(pathUnits16(m_folder.file("d"))));
    EXPECT_FALSE(folder.exists());
    EXPECT_TRUE(folder.createDirectory());
    EXPECT_FALSE(folder.createDirectory()) << "it exists already";
    EXPECT_TRUE(folder.exists() && folder.isDirectory() && folder.isFolder());
    EXPECT_FALSE(folder.isFile());
    const mzComPathC file = folder.appended("f.txt");
    // Writes the file that folder.appended("f.txt") names, reached here through the test folder
    // instead of the path value.
    ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("d/f.txt"), "x"));
    EXPECT_TRUE(file.isFile());
    // The copy lands beside d and not in it, so f.txt is the one entry that makes remove() refuse
    // below.
    EXPECT_TRUE(file.copyTo(pathText(pathUnits16(m_folder.file("g.txt")))));
    EXPECT_FALSE(mzComPathC(pathText(pathUnits16(m_folder.file("none")))).copyTo(pathText(u"h")));
    EXPECT_FALSE(folder.remove()) << "a folder with an entry stays";
    EXPECT_TRUE(file.exists());
    EXPECT_TRUE(folder.removeTree()) << "the tree goes only when asked by name";
    EXPECT_FALSE(file.exists() || folder.exists());
    EXPECT_FALSE(folder.removeTree());
}

TEST_F(mzComPathCTest, temporaryNamesAreNewPrivateFiles) {
    // The guard must live through the whole test, because both makeTempFileName and tempDirectory
    // are expected to answer with the folder TMP names.
    testSupport::scopedEnvironmentC tmp("TMP", m_folder.path().string());
    mzComPathC name;
    // The extension is given without its dot here and with it in the test without the extended
    // service; both must end in .prt.
    name.makeTempFileName("nx", "prt");
    const std::filesystem::path made(name.toString().toUtf8());
    EXPECT_EQ(made.parent_path(), m_folder.path());
    EXPECT_EQ(made.extension(), ".prt");
    // The word struct is needed because the function stat has the same name and hides the type.
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission bits; 0600 lets the owner read and
    // write and gives others nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    mzComPathC folder;
    folder.tempDirectory();
    EXPECT_EQ(folder.toString().toStdWString(), pathUnits16(m_folder.path()));
}

TEST_F(mzComPathCTest, withoutTheExtendedServiceCopiesGoThroughTheText) {
    // Must come before the first path value, so that each one in this test is made, copied and
    // destroyed without the extended interface.
    kivoCoreTestAccess::pathServiceWithoutExtensionC withoutExtension;
    const uint64_t before = livePaths();
    {
        const mzComPathC source(pathText(u"C:\\temp\\a.txt"));
        const mzComPathC copy(source);
        EXPECT_NE(copy.handle(), source.handle());
        EXPECT_EQ(copy.toString().toStdWString(), u"C:\\temp\\a.txt");
        mzComPathC assigned;
        assigned = source;
        EXPECT_EQ(assigned.toString().toStdWString(), u"C:\\temp\\a.txt");
    }
    // The count stays raised after this test, one more reason why the other tests measure from
    // their own start.
    EXPECT_GT(livePaths(), before) << "such a service offers no release: handles live on";
}

TEST_F(mzComPathCTest, withoutTheExtendedServiceTemporaryNamesAreStillMadeAtomically) {
    kivoCoreTestAccess::pathServiceWithoutExtensionC withoutExtension;
    testSupport::scopedEnvironmentC tmp("TMP", m_folder.path().string());
    mzComPathC name;
    name.makeTempFileName("nx", ".prt");
    const std::filesystem::path made(name.toString().toUtf8());
    EXPECT_EQ(made.parent_path(), m_folder.path());
    EXPECT_EQ(made.extension(), ".prt");
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0) << "the file exists when its name is given";
    EXPECT_EQ(status.st_mode & 0777, 0600U);
}

// The folders in the table need not exist, since only the text taken from the environment is
// compared.
TEST_F(mzComPathCTest, withoutTheExtendedServiceTheTemporaryFolderIsTmpThenTemp) {
    kivoCoreTestAccess::pathServiceWithoutExtensionC withoutExtension;
    struct caseS {
        const char* label;
        // No value stands for a variable that is not set, which differs from one set to an empty
        // text.
        std::optional<std::string> tmp;
        std::optional<std::string> temp;
        const char16_t* folder;
    };
    const caseS cases[] = {
        {"TMP first", "/t/tmp", "/t/temp", u"/t/tmp"},
        {"TEMP without TMP", std::nullopt, "/t/temp", u"/t/temp"},
        {"neither", std::nullopt, std::nullopt, u""},
    };
    for (const caseS& c : cases) {
        testSupport::scopedEnvironmentC tmpCase("TMP", c.tmp);
        testSupport::scopedEnvironmentC tempCase("TEMP", c.temp);
        // Starts with a text of its own, so the case with neither variable shows that the path was
        // emptied and not just left as it was.
        mzComPathC folder(pathText(u"before"));
        folder.tempDirectory();
        EXPECT_EQ(folder.toString().toStdWString(), c.folder) << c.label;
    }
}

} // namespace
