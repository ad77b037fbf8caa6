// Tests of the file, path and environment utilities on the core library stand-in, and of the
// path questions with the plug-in's local path service.

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/base/modulesGlobal.h"
#include "runtime/com/mzComFileC.h"
#include "runtime/com/mzComPathC.h"
#include "runtime/com/pathFallbackImplC.h"

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The path's narrow string is read as UTF-8. On Linux path.string() hands over the stored bytes
// unchanged, so a folder name outside ASCII survives as long as it is UTF-8 itself.
mzComStringC text(const std::filesystem::path& path) {
    return mzComStringC::fromUtf8(path.string().c_str());
}

// UTF-16 units let results be compared by value with u"" literals.
std::u16string units(const mzComStringC& value) {
    return value.toStdWString();
}

// The trace records (level 5000) written while it lives, on the program's channel with the
// given threshold.
class traceRecordsC {
public:
    // m_level is declared before m_capture, so the threshold is in force before capturing starts
    // and is given up after capturing has ended. Keep that order of the members.
    explicit traceRecordsC(int32_t threshold = 5000) : m_level("quentar.codetrack", threshold) {}

    // Lines of other levels are dropped and the order of writing is kept, so comparing the result
    // with a whole list also proves that no further trace record was written.
    std::vector<std::string> texts() const {
        std::vector<std::string> found;
        for (const kivoCoreTestAccess::logLineS& line : m_capture.lines()) {
            if (line.m_level == 5000) {
                found.push_back(line.m_text);
            }
        }
        return found;
    }
    // Unfiltered, for tests that need more of a line than its text, such as its signature.
    std::vector<kivoCoreTestAccess::logLineS> lines() const { return m_capture.lines(); }

private:
    kivoCoreTestAccess::logLevelGuardC m_level;
    kivoCoreTestAccess::logCaptureC m_capture;
};

// A file, a folder with an entry, an empty folder and a missing path in a fresh folder.
class KivoCadSystemFiles : public testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on half a folder.
    void SetUp() override {
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("f.txt"), "content"));
        // Creates both levels, "full" and "full/inner", and has to come before the file that is
        // written into them. With "g" one level further down, removing "full" takes a real
        // recursion.
        std::filesystem::create_directories(m_folder.file("full/inner"));
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("full/inner/g"), "x"));
        std::filesystem::create_directory(m_folder.file("empty"));
    }

    // fileExists and pathExists of each entry.
    void expectTheQuestionsAnswered() {
        struct caseS {
            const char* name;
            bool file;
            bool folder;
        };
        // The folder column is what pathExists must answer: it is false for "f.txt" although that
        // path exists. "f.txt/below" uses a regular file as if it were a folder, which the system
        // reports with another error than a plain missing name; both questions must still answer
        // no.
        const caseS cases[] = {
            {"f.txt", true, false},    {"full", false, true},         {"empty", false, true},
            {"missing", false, false}, {"f.txt/below", false, false},
        };
        for (const caseS& c : cases) {
            const mzComStringC path = text(m_folder.file(c.name));
            EXPECT_EQ(KivoCadSystem::fileExists(path), c.file) << c.name;
            EXPECT_EQ(KivoCadSystem::pathExists(path), c.folder) << c.name;
        }
    }

    // Every yes/no utility on a path whose last component is longer than any file system
    // takes answers no, and nothing throws.
    void expectATooLongComponentGivesNo() {
        // Linux file systems commonly end a name at 255 bytes, so 300 makes the lookup itself fail
        // instead of finding nothing.
        const mzComStringC tooLong = text(m_folder.file(std::string(300, 'n')));
        // An existing file on the other side of each copy leaves the long name as the sole reason
        // for the failure.
        const mzComStringC file = text(m_folder.file("f.txt"));
        EXPECT_NO_THROW({
            EXPECT_FALSE(KivoCadSystem::fileExists(tooLong));
            EXPECT_FALSE(KivoCadSystem::pathExists(tooLong));
            EXPECT_FALSE(KivoCadSystem::deleteFile(tooLong));
            EXPECT_FALSE(KivoCadSystem::copyFile(tooLong, file));
            EXPECT_FALSE(KivoCadSystem::copyFile(file, tooLong));
            mzComStringC content;
            EXPECT_FALSE(readWholeTextFile(mzComPathC(tooLong), &content));
        });
        // "f.txt" was the target of one failed copy: a copy that opened and emptied its target
        // before looking at the source would show up here.
        EXPECT_EQ(testSupport::readFileBytes(m_folder.file("f.txt")), "content");
    }

    // GoogleTest builds a new fixture object for each test, so a test may delete or add entries
    // without disturbing the next one.
    testSupport::tempFolderC m_folder;
};

TEST_F(KivoCadSystemFiles, tellsFilesFromFolders) {
    expectTheQuestionsAnswered();
}

// The local path service stands in for the whole process: this needs a process of its own
// (as CTest runs it) in which nothing has bound the core library yet.
TEST_F(KivoCadSystemFiles, tellsFilesFromFoldersWithTheLocalPathService) {
    // Asked before the environment is touched. GTEST_SKIP leaves the test at once, so a run of
    // several tests in one process reports a skip here and no false failure.
    if (KivoStartupLoader::existing() != nullptr) {
        GTEST_SKIP() << "the process's loader exists already";
    }
    // Both variables must be in place before getPathService is called below, as the choice of the
    // service is made from them.
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    testSupport::scopedEnvironmentC noQuentar("QUENTAR", std::nullopt);
    // Proves which implementation answers. Without this check the expectations below could pass on
    // the core library's service and say nothing about the local one.
    ASSERT_NE(dynamic_cast<pathFallbackImplC*>(getPathService()), nullptr);
    expectTheQuestionsAnswered();
    EXPECT_TRUE(KivoCadSystem::copyFile(text(m_folder.file("f.txt")), text(m_folder.file("c"))));
    EXPECT_TRUE(KivoCadSystem::deleteFile(text(m_folder.file("c"))));
    // The refusal has to leave the contents whole, hence the look at the innermost file
    // afterwards.
    EXPECT_FALSE(KivoCadSystem::deleteFile(text(m_folder.file("full"))));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("full/inner/g")));
    expectATooLongComponentGivesNo();
}

TEST_F(KivoCadSystemFiles, aTooLongComponentGivesNoFromEveryUtility) {
    expectATooLongComponentGivesNo();
}

TEST_F(KivoCadSystemFiles, tracesEveryFileDecisionWithItsArgumentsAndResult) {
    const std::string folder = m_folder.file("full").string();
    const std::string missing = m_folder.file("missing").string();
    const std::string target = m_folder.file("target").string();
    traceRecordsC records;
    EXPECT_FALSE(KivoCadSystem::fileExists(text(folder)));
    EXPECT_TRUE(KivoCadSystem::pathExists(text(folder)));
    EXPECT_FALSE(KivoCadSystem::copyFile(text(missing), text(target)));
    EXPECT_FALSE(KivoCadSystem::deleteFile(text(missing)));
    // Comparing the whole list fixes one record per call, in the order of the calls, with the
    // result written as 1 or 0. The spelling counts too: "deleteFile" starts with a small letter,
    // the other three do not.
    EXPECT_EQ(records.texts(), (std::vector<std::string>{
                                   "FileExists:" + folder + "=0",
                                   "PathExists:" + folder + "=1",
                                   "CopyFile:" + missing + "->" + target + "=0",
                                   "deleteFile:" + missing + "=0",
                               }));
    const std::vector<kivoCoreTestAccess::logLineS> lines = records.lines();
    // front() on an empty vector is undefined, so the test must stop here when nothing was
    // captured.
    ASSERT_FALSE(lines.empty());
    // A substring is enough, since the text around the qualified name may differ between
    // compilers.
    EXPECT_NE(lines.front().m_signature.find("KivoCadSystem::fileExists"), std::string::npos)
        << lines.front().m_signature;
}

TEST_F(KivoCadSystemFiles, writesNoTraceRecordAboveTheTraceLevel) {
    // 5001 is one above the level of the trace records, the nearest threshold that must hold them
    // back. The calls below still have to do their work.
    traceRecordsC records(5001);
    EXPECT_TRUE(KivoCadSystem::fileExists(text(m_folder.file("f.txt"))));
    (void)KivoCadSystem::resolveEnvironment(u"%QUENTAR_SETUP%");
    (void)KivoCadSystem::currentModulPath();
    EXPECT_TRUE(records.texts().empty());
}

TEST_F(KivoCadSystemFiles, copiesFilesAndNothingFromAMissingSource) {
    EXPECT_TRUE(KivoCadSystem::copyFile(text(m_folder.file("f.txt")), text(m_folder.file("c"))));
    EXPECT_EQ(testSupport::readFileBytes(m_folder.file("c")), "content");
    EXPECT_FALSE(KivoCadSystem::copyFile(text(m_folder.file("missing")), text(m_folder.file("d"))));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("d")));
}

TEST_F(KivoCadSystemFiles, deletesFilesAndEmptyFoldersButNeverAFoldersContents) {
    EXPECT_FALSE(KivoCadSystem::deleteFile(text(m_folder.file("full"))));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("full/inner/g")));
    EXPECT_TRUE(KivoCadSystem::deleteFile(text(m_folder.file("empty"))));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("empty")));
    EXPECT_TRUE(KivoCadSystem::deleteFile(text(m_folder.file("f.txt"))));
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("f.txt")));
    // The same call succeeded two lines earlier; a path that is already gone counts as not
    // deleted.
    EXPECT_FALSE(KivoCadSystem::deleteFile(text(m_folder.file("f.txt"))));
}

// deleteFile never asks whether the path is a folder: a folder with entries survives also when
// that question fails. Only the explicitly named removal of a tree takes it.
TEST_F(KivoCadSystemFiles, aFolderWithEntriesSurvivesDeleteFileEvenWhenTheFolderQuestionFails) {
    const mzComStringC full = text(m_folder.file("full"));
    {
        // The failure lasts to the end of this block, so the same deletion is tried again
        // afterwards with the folder question working.
        const kivoCoreTestAccess::pathFolderQuestionFailureC cannotTell;
        // Makes sure that the question really fails for an existing folder; otherwise the block
        // would only repeat the ordinary case.
        ASSERT_FALSE(mzComPathC(full).isFolder()) << "the folder question fails";
        EXPECT_FALSE(KivoCadSystem::deleteFile(full));
        EXPECT_TRUE(std::filesystem::exists(m_folder.file("full/inner/g")));
        // An empty folder still goes, which shows that the refusal above came from the entries and
        // not from the failing question.
        EXPECT_TRUE(KivoCadSystem::deleteFile(text(m_folder.file("empty"))));
        EXPECT_FALSE(std::filesystem::exists(m_folder.file("empty")));
    }
    EXPECT_FALSE(KivoCadSystem::deleteFile(full));
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("full/inner/g")));

    EXPECT_TRUE(mzComPathC(full).removeTree());
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("full")));
    EXPECT_FALSE(mzComPathC(full).removeTree()) << "nothing left to remove";
    EXPECT_TRUE(std::filesystem::exists(m_folder.file("f.txt"))) << "its neighbours stay";
}

TEST(KivoCadSystem, resolvesTheValuesImportedIntoTheEnvironment) {
    testSupport::scopedEnvironmentC setup("QUENTAR_SETUP", "/opt/quentar/setup");
    testSupport::scopedEnvironmentC user("QUENTAR_USER", "/home/u/quentar");
    struct caseS {
        const char16_t* input;
        const char16_t* output;
    };
    // Covers a reference that is the whole text, one followed by more text, the $NAME form, and
    // text without a reference, which must come back unchanged.
    const caseS cases[] = {
        {u"%QUENTAR_SETUP%", u"/opt/quentar/setup"},
        {u"%QUENTAR_USER%/seamless_CAD_32x32.bmp", u"/home/u/quentar/seamless_CAD_32x32.bmp"},
        {u"$QUENTAR_USER", u"/home/u/quentar"},
        {u"no references", u"no references"},
    };
    for (const caseS& c : cases) {
        // Narrowing the input unit by unit for the message works because these inputs are ASCII.
        EXPECT_EQ(units(KivoCadSystem::resolveEnvironment(c.input)), c.output)
            << std::string(c.input, c.input + std::char_traits<char16_t>::length(c.input));
    }
    // Created after the loop, so that the list below holds just the two records of the one call
    // that follows.
    traceRecordsC records;
    (void)KivoCadSystem::resolveEnvironment(u"%QUENTAR_SETUP%\\config");
    // Only the reference is replaced: the backslash after it stays, giving
    // /opt/quentar/setup\config with mixed separators.
    EXPECT_EQ(records.texts(), (std::vector<std::string>{
                                   "Resolve Input =%QUENTAR_SETUP%\\config",
                                   "Resolve Output=/opt/quentar/setup\\config",
                               }));
}

TEST(KivoCadSystem, namesThePluginsOwnModule) {
    traceRecordsC records;
    EXPECT_EQ(units(KivoCadSystem::currentModulPath()), ownModulePath());
    EXPECT_EQ(units(KivoCadSystem::currentModulName()), std::u16string(ownModuleFileName()));
    const std::u16string path = ownModulePath();
    const std::u16string name(ownModuleFileName());
    // The narrowing by iterators is right for ASCII paths; a build folder with other characters in
    // its name would make this comparison fail.
    EXPECT_EQ(records.texts(), (std::vector<std::string>{
                                   "CurrentModulPath=" + std::string(path.begin(), path.end()),
                                   "CurrentModulName=" + std::string(name.begin(), name.end()),
                               }));
    // /proc/self/exe is Linux's link to the running program, and canonical follows it to the real
    // file. This further call comes after the records were compared, so its own record does no
    // harm.
    EXPECT_EQ(std::filesystem::path(KivoCadSystem::currentModulPath().toUtf8()),
              std::filesystem::canonical("/proc/self/exe"))
        << "the utilities are linked into this program";
}

// The library's file name is not its domain: "libvormnx.so" would give "libvormnx", while the
// module registers its catalogues as "vormnx1926_64".
TEST(KivoCadSystem, translatesInTheDomainTheModuleRegisters) {
    // Must outlive the cases, one of which keeps a pointer into this string.
    const std::u16string executable(ownModuleFileName());
    struct caseS {
        const char16_t* domain; // where the catalogue has the translation
        const char16_t* expected;
    };
    // The first case finds the translation; in the other two the entry lies in a domain that is
    // not asked, and the key itself must come back.
    const caseS cases[] = {
        {u"vormnx1926_64", u"Teil nicht gefunden"},
        {u"libvormnx", u"Msg_placement_025"},
        {executable.c_str(), u"Msg_placement_025"},
    };
    for (const caseS& c : cases) {
        // Lives for one round. The later cases count on the first entry being gone by then, since
        // a translation left in "vormnx1926_64" would be found there too.
        kivoCoreTestAccess::translationEntryC entry(c.domain, u"Msg_placement_025",
                                                    u"Teil nicht gefunden");
        traceRecordsC records;
        // One slot for each thread, read after both joins, so the threads share no result.
        std::u16string results[2];
        std::thread first(
            [&] { results[0] = units(KivoCadSystem::translateString("Msg_placement_025")); });
        std::thread second(
            [&] { results[1] = units(KivoCadSystem::translateString("Msg_placement_025")); });
        first.join();
        second.join();
        const std::string label(c.domain, c.domain + std::char_traits<char16_t>::length(c.domain));
        EXPECT_EQ(results[0], c.expected) << label;
        EXPECT_EQ(results[1], c.expected) << label;
        // Each thread's call writes one record. Just the number is checked, as the threads may
        // finish in either order.
        EXPECT_EQ(records.texts().size(), 2U) << label;
    }
    traceRecordsC records;
    EXPECT_EQ(units(KivoCadSystem::translateString("untranslated")), u"untranslated");
    // Stops the test before back() would be called on an empty list.
    ASSERT_EQ(records.texts().size(), 1U);
    EXPECT_EQ(records.texts().back(), "Translate 'untranslated'->'untranslated'");
}

} // namespace
