// Tests of files: exclusive append access, reading with owner and permissions, path queries, a
// program's own files opened without following a link and new ones told before they are made.

#include "os/osFile.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

// Runs the file functions on real entries in a temporary folder that each test makes for itself.
// The opening functions return a descriptor or -1, and a descriptor that was given has to go back
// through osCloseFile; for the exclusive append this is also what lets the next writer in. Reading
// and describing a path fill an osFileInfoS, while opening an own file reports an osEntryKindE. In
// the last test the watcher callback and the test body share one static list, which is cleared
// before use and read once the watcher is gone.
TEST(osFile, exclusiveAppendShutsOutOtherWritersUntilClosed) {
    testSupport::tempFolderC folder;
    std::string path = folder.file("log").string();
    int32_t first = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(first, 0);
    EXPECT_TRUE(osWriteFile(first, "ab", 2));
    // The second open comes from the same process and must still fail, so a lock that only keeps
    // processes apart, such as a classic fcntl record lock, would not do.
    EXPECT_EQ(osOpenExclusiveAppend(path.c_str()), -1);
    osCloseFile(first);
    // The close gave the file free again. The new descriptor writes at the end, so "cd" lands
    // behind "ab" and nothing is emptied on opening.
    int32_t second = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(second, 0);
    EXPECT_TRUE(osWriteFile(second, "cd", 2));
    osCloseFile(second);
    EXPECT_EQ(testSupport::readFileBytes(path), "abcd");
}

TEST(osFile, openInAMissingFolderFails) {
    testSupport::tempFolderC folder;
    // The missing parent folder is not made on the way; the caller has to create it first.
    EXPECT_EQ(osOpenExclusiveAppend(folder.file("missing/log").c_str()), -1);
}

TEST(osFile, readingAFileTellsItsOwnerAndWhetherOthersMayWriteIt) {
    testSupport::tempFolderC folder;
    std::filesystem::path file = folder.file("start.env");
    ASSERT_TRUE(testSupport::writeFileBytes(file, "A=1\n"));
    struct caseS {
        std::filesystem::perms permissions;
        bool writableByOthers;
    };
    using perms = std::filesystem::perms;
    // A write bit for the group or for others is enough to count as writable by others; read bits
    // do not matter. The rows are modes 0644, 0620 and 0402, and the owner's own write bit in the
    // first one leaves the answer false.
    const caseS cases[] = {
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, false},
        {perms::owner_read | perms::owner_write | perms::group_write, true},
        {perms::owner_read | perms::others_write, true},
    };
    for (const caseS& c : cases) {
        // This replaces the whole mode, so no bit of the row before is carried over.
        std::filesystem::permissions(file, c.permissions);
        std::string bytes;
        osFileInfoS info{};
        ASSERT_TRUE(osReadFile(file.c_str(), &bytes, &info));
        EXPECT_EQ(bytes, "A=1\n");
        EXPECT_EQ(info.m_ownerId, osCurrentUserId());
        EXPECT_EQ(info.m_writableByOthers, c.writableByOthers)
            << "permissions " << static_cast<int>(c.permissions);
    }
}

// What is no regular file is refused at once (a FIFO without a writer would block an ordinary
// open for ever), and the caller can tell it from a missing file.
TEST(osFile, readingRefusesWhatIsNoRegularFileWithoutBlocking) {
    testSupport::tempFolderC folder;
    const std::filesystem::path fifo = folder.file("start.env");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct caseS {
        std::filesystem::path path;
        bool exists;
    };
    // All three paths fail to read and are not regular, so m_exists is the one field that
    // separates a wrong kind of entry from a missing one.
    const caseS cases[] = {{fifo, true}, {folder.path(), true}, {folder.file("missing"), false}};
    for (const caseS& c : cases) {
        std::string bytes = "old";
        osFileInfoS info{};
        EXPECT_FALSE(osReadFile(c.path.c_str(), &bytes, &info)) << c.path;
        EXPECT_EQ(info.m_exists, c.exists) << c.path;
        EXPECT_FALSE(info.m_isRegular) << c.path;
    }
}

TEST(osFile, describingAPathTellsItsKindAndTheStickyBitOfFolders) {
    testSupport::tempFolderC folder;
    const std::filesystem::path file = folder.file("lib.so");
    ASSERT_TRUE(testSupport::writeFileBytes(file, "x"));
    // The mode is 01777, as /tmp commonly has: everyone may write, but the sticky bit keeps users
    // from removing each other's entries. That is why a caller needs both flags to judge a folder.
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    osFileInfoS info{};
    ASSERT_TRUE(osDescribePath(folder.path().c_str(), &info));
    EXPECT_TRUE(info.m_writableByOthers);
    EXPECT_TRUE(info.m_isSticky);
    EXPECT_FALSE(info.m_isRegular);
    // The same info is used again on purpose: the sticky flag set by the folder has to be cleared
    // for the file, and m_exists for the missing path below.
    ASSERT_TRUE(osDescribePath(file.c_str(), &info));
    EXPECT_TRUE(info.m_isRegular);
    EXPECT_FALSE(info.m_isSticky);
    EXPECT_EQ(info.m_ownerId, osCurrentUserId());
    EXPECT_FALSE(osDescribePath(folder.file("missing").c_str(), &info));
    EXPECT_FALSE(info.m_exists);
}

TEST(osFile, canonicalPathResolvesDotsAndLinks) {
    testSupport::tempFolderC folder;
    std::filesystem::create_directory(folder.file("real"));
    std::filesystem::create_directory_symlink(folder.file("real"), folder.file("link"));
    std::string canonical = osCanonicalPath(folder.file("real").c_str());
    // The link leads to "real", whose parent is the temporary folder, so "link/../real" ends at
    // "real" again. The expected text comes from the function itself because the temporary folder
    // may lie below a link of its own.
    EXPECT_EQ(osCanonicalPath((folder.path() / "link" / ".." / "real").c_str()), canonical);
    EXPECT_EQ(osCanonicalPath(folder.file("link").c_str()), canonical);
    EXPECT_TRUE(osPathExists(folder.file("link").c_str()));
    // A path that does not resolve gives an empty text here, whereas osCanonicalPathText throws.
    EXPECT_EQ(osCanonicalPath(folder.file("missing").c_str()), "");
    EXPECT_FALSE(osPathExists(folder.file("missing").c_str()));
}

// A program's own file is taken only where a regular file (or, to be written, nothing) stands:
// a link, dangling or not, a FIFO (with or without a reader), a folder, and a second name of a
// file elsewhere are refused at once with what stands there, and what they lead to keeps its
// bytes and gets no new file.
TEST(osFile, ownFilesAreTakenOnlyWhereARegularFileOrNothingStands) {
    namespace fs = std::filesystem;
    testSupport::tempFolderC folder;
    const fs::path outside = folder.file("outside");
    ASSERT_TRUE(testSupport::writeFileBytes(outside, "precious"));
    struct caseS {
        const char* label;
        std::function<void(const fs::path&)> plant; // null: nothing stands there
        // What osEntryKind tells about the entry itself: a link to a regular file is a Link, not a
        // Regular.
        osEntryKindE kind;
        bool readable;
        // Differs from readable in two rows. Where nothing stands, a rewrite may make the file but
        // a read has nothing to open. A second name may be read, but writing through it would
        // change the bytes of the file elsewhere.
        bool rewritable;
    };
    const caseS cases[] = {
        {"nothing", nullptr, osEntryKindE::None, false, true},
        {"a file", [](const fs::path& at) { ASSERT_TRUE(testSupport::writeFileBytes(at, "old")); },
         osEntryKindE::Regular, true, true},
        {"a link to a file", [&](const fs::path& at) { fs::create_symlink(outside, at); },
         osEntryKindE::Link, false, false},
        {"a dangling link",
         [&](const fs::path& at) { fs::create_symlink(folder.file("made"), at); },
         osEntryKindE::Link, false, false},
        {"a second name of a file", [&](const fs::path& at) { fs::create_hard_link(outside, at); },
         osEntryKindE::Regular, true, false},
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         osEntryKindE::Fifo, false, false},
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, osEntryKindE::Folder,
         false, false},
    };
    for (const caseS& c : cases) {
        // Each row runs once per mode and is planted afresh for each, because a rewrite that
        // succeeds changes or creates the entry.
        for (const osOwnOpenE mode : {osOwnOpenE::Read, osOwnOpenE::Rewrite}) {
            const bool write = mode == osOwnOpenE::Rewrite;
            const std::string label = std::string(c.label) + (write ? ", rewrite" : ", read");
            const fs::path at = folder.file("own");
            // Removing a link or a second name leaves its target alone, so "outside" survives the
            // cleaning between rounds and can be checked in every one.
            fs::remove_all(at);
            if (c.plant) {
                c.plant(at);
            }
            EXPECT_EQ(osEntryKind(at.c_str()), c.kind) << label;
            osEntryKindE found = osEntryKindE::None;
            const int32_t file = osOpenOwnFile(at.c_str(), mode, &found);
            const bool taken = write ? c.rewritable : c.readable;
            EXPECT_EQ(file >= 0, taken) << label;
            if (file >= 0) {
                EXPECT_EQ(found, osEntryKindE::Regular) << label;
                if (write) {
                    EXPECT_TRUE(osWriteFile(file, "mine", 4)) << label;
                }
                osCloseFile(file);
            } else if (c.kind != osEntryKindE::None) {
                // A regular file with a second name is reported as Link when a rewrite refuses it,
                // though osEntryKind calls it Regular. In the other refused cases the kind found
                // is the kind planted.
                const osEntryKindE told =
                    write && c.kind == osEntryKindE::Regular ? osEntryKindE::Link : c.kind;
                EXPECT_EQ(found, told) << label;
            }
            // Checked after every round, refused or not, since a wrongly followed link would show
            // only in the file it leads to.
            EXPECT_EQ(testSupport::readFileBytes(outside), "precious") << label;
            // "made" is the target of the dangling link; an open that follows the link and creates
            // files would bring it into being.
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder.file("made")))) << label;
        }
    }
    fs::remove_all(folder.file("own"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("own"), "old text"));
    std::string bytes;
    osEntryKindE found = osEntryKindE::None;
    ASSERT_TRUE(osReadOwnFile(folder.file("own").c_str(), &bytes, &found));
    EXPECT_EQ(bytes, "old text");
    // The new text is shorter than the old on purpose: writing "new" over "old text" without
    // emptying the file first would leave "new text".
    const int32_t rewritten =
        osOpenOwnFile(folder.file("own").c_str(), osOwnOpenE::Rewrite, &found);
    ASSERT_GE(rewritten, 0);
    EXPECT_TRUE(osWriteFile(rewritten, "new", 3));
    osCloseFile(rewritten);
    EXPECT_EQ(testSupport::readFileBytes(folder.file("own")), "new") << "emptied, then written";
}

namespace {

// One call of the watcher, with a snapshot of whether the path was already there at that moment,
// which could not be found out afterwards.
struct toldS {
    std::string path;
    bool withdrawn;
    bool existedWhenTold;
};

// The list lives as long as the program and keeps the entries of earlier use, so a test clears it
// before it sets the watcher.
std::vector<toldS>& toldEntries() {
    static std::vector<toldS> told;
    return told;
}

void rememberTold(const char* path, bool withdrawn) {
    // The status of the entry itself is asked, so even a dangling link at the path would count as
    // existing.
    toldEntries().push_back(
        {path, withdrawn, std::filesystem::exists(std::filesystem::symlink_status(path))});
}

} // namespace

// Each new file and folder is told to the watcher before it is made, under the name it gets;
// one that cannot be made is told again as withdrawn. Names are new each time.
TEST(osFile, newEntriesAreToldToTheWatcherBeforeTheyAreMade) {
    testSupport::tempFolderC folder;
    toldEntries().clear();
    osSetCreationWatcher(rememberTold);
    std::string file;
    std::string second;
    std::string made;
    const int32_t first = osCreateNewFile(folder.path().string(), "part.prt.", ".tmp", &file);
    const int32_t another = osCreateNewFile(folder.path().string(), "part.prt.", ".tmp", &second);
    const bool madeFolder = osMakeNewFolder(folder.path().string(), ".rebuild-", &made);
    std::string missing;
    const int32_t none = osCreateNewFile(folder.file("missing").string(), "x.", ".tmp", &missing);
    // Saved at once, because any later call may change errno before it is compared.
    const int failure = errno;
    // Taken back before the first ASSERT: a failing one leaves the test immediately and would
    // otherwise keep the watcher set for the tests that follow.
    osSetCreationWatcher(nullptr);
    ASSERT_GE(first, 0);
    ASSERT_GE(another, 0);
    osCloseFile(first);
    osCloseFile(another);
    ASSERT_TRUE(madeFolder);
    EXPECT_EQ(none, -1);
    EXPECT_EQ(failure, ENOENT);
    EXPECT_NE(file, second);
    const std::string name = std::filesystem::path(file).filename().string();
    // Twelve characters stand between prefix and suffix, so the name has 9 + 12 + 4 = 25.
    EXPECT_EQ(name.size(), std::string("part.prt.").size() + 12 + 4) << name;
    EXPECT_EQ(name.rfind("part.prt.", 0), 0U) << name;
    EXPECT_TRUE(std::filesystem::is_directory(made));
    // Four attempts give five entries: one for each of the three that succeed, and two for the
    // file in the missing folder, first announced and then withdrawn.
    ASSERT_EQ(toldEntries().size(), 5U);
    const std::vector<std::pair<std::string, bool>> expected = {
        {file, false}, {second, false}, {made, false}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(toldEntries()[i].path, expected[i].first) << i;
        EXPECT_FALSE(toldEntries()[i].withdrawn) << i;
        EXPECT_FALSE(toldEntries()[i].existedWhenTold) << "told before it is made: " << i;
    }
    EXPECT_FALSE(toldEntries()[3].withdrawn);
    EXPECT_TRUE(toldEntries()[4].withdrawn);
    // The withdrawal repeats the announced path, so a watcher can pair the two by name.
    EXPECT_EQ(toldEntries()[4].path, toldEntries()[3].path);
}
