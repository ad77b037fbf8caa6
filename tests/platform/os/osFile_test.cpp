// Tests of files: exclusive append access, reading with owner and permissions, path queries.

#include "os/osFile.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

TEST(osFile, exclusiveAppendShutsOutOtherWritersUntilClosed) {
    testSupport::tempFolderC folder;
    std::string path = folder.file("log").string();
    int32_t first = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(first, 0);
    EXPECT_TRUE(osWriteFile(first, "ab", 2));
    EXPECT_EQ(osOpenExclusiveAppend(path.c_str()), -1);
    osCloseFile(first);
    int32_t second = osOpenExclusiveAppend(path.c_str());
    ASSERT_GE(second, 0);
    EXPECT_TRUE(osWriteFile(second, "cd", 2));
    osCloseFile(second);
    EXPECT_EQ(testSupport::readFileBytes(path), "abcd");
}

TEST(osFile, openInAMissingFolderFails) {
    testSupport::tempFolderC folder;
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
    const caseS cases[] = {
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, false},
        {perms::owner_read | perms::owner_write | perms::group_write, true},
        {perms::owner_read | perms::others_write, true},
    };
    for (const caseS& c : cases) {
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
    std::filesystem::permissions(folder.path(),
                                 std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
    osFileInfoS info{};
    ASSERT_TRUE(osDescribePath(folder.path().c_str(), &info));
    EXPECT_TRUE(info.m_writableByOthers);
    EXPECT_TRUE(info.m_isSticky);
    EXPECT_FALSE(info.m_isRegular);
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
    EXPECT_EQ(osCanonicalPath((folder.path() / "link" / ".." / "real").c_str()), canonical);
    EXPECT_EQ(osCanonicalPath(folder.file("link").c_str()), canonical);
    EXPECT_TRUE(osPathExists(folder.file("link").c_str()));
    EXPECT_EQ(osCanonicalPath(folder.file("missing").c_str()), "");
    EXPECT_FALSE(osPathExists(folder.file("missing").c_str()));
}
