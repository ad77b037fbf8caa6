// Tests of path texts: the grammar with both separators, drive letters and server roots, and
// the file-system operations (removal that never empties a folder unasked, copies, folders,
// canonical paths, temporary files made atomically).

#include "os/osPath.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Widens byte by byte without decoding, so it fits only paths whose bytes are ASCII.
std::u16string u16(const std::filesystem::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

} // namespace

TEST(osPath, splitsPathTextsInEitherSeparator) {
    struct caseS {
        const char16_t* path;
        const char16_t* fileName;
        // Given without its dot, and taken after the last one: "x.tar.gz" has "gz". A dot that
        // starts the name does not count, so ".profile" has no extension while ".a.b" has "b";
        // "a." and ".." have none either.
        const char16_t* extension;
        // The name without the extension and its dot. It is not always name minus extension: "a."
        // loses its dot although the extension is empty.
        const char16_t* stem;
        // The last separator of either kind splits the path, so "/home/u\\x.tar.gz" has the parent
        // "/home/u". A root keeps its separator and is its own parent, as "C:\\", "/" and
        // "\\\\server" show. A loop that climbs upwards therefore has to stop when the path no
        // longer changes, and also at the empty parent of a bare name.
        const char16_t* parent;
    };
    // clang-format off
    const caseS cases[] = {
        {u"C:\\temp\\a.txt",     u"a.txt",    u"txt", u"a",        u"C:\\temp"},
        {u"C:/temp/a.txt",       u"a.txt",    u"txt", u"a",        u"C:/temp"},
        {u"/home/u\\x.tar.gz",   u"x.tar.gz", u"gz",  u"x.tar",    u"/home/u"},
        {u"C:\\temp",            u"temp",     u"",    u"temp",     u"C:\\"},
        {u"C:\\",                u"",         u"",    u"",         u"C:\\"},
        {u"C:",                  u"",         u"",    u"",         u"C:"},
        {u"/",                   u"",         u"",    u"",         u"/"},
        {u"/a",                  u"a",        u"",    u"a",        u"/"},
        {u"a",                   u"a",        u"",    u"a",        u""},
        {u"dir\\",               u"",         u"",    u"",         u"dir"},
        {u"\\\\server\\share\\f.c", u"f.c",   u"c",   u"f",        u"\\\\server\\share"},
        {u"\\\\server",          u"",         u"",    u"",         u"\\\\server"},
        {u"x/.profile",          u".profile", u"",    u".profile", u"x"},
        {u"x/.a.b",              u".a.b",     u"b",   u".a",       u"x"},
        {u"x/a.",                u"a.",       u"",    u"a",        u"x"},
        {u"x/..",                u"..",       u"",    u"..",       u"x"},
        {u"",                    u"",         u"",    u"",         u""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        const std::u16string path = c.path;
        // Names the row in every failure of this round. Turning units into chars one by one is
        // enough because the paths in the table are ASCII.
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(osPathFileName(path), c.fileName);
        EXPECT_EQ(osPathExtension(path), c.extension);
        EXPECT_EQ(osPathStem(path), c.stem);
        EXPECT_EQ(osPathParent(path), c.parent);
    }
}

TEST(osPath, joinsComponentsWithTheSeparatorThePathUses) {
    struct caseS {
        const char16_t* path;
        const char16_t* component;
        // The separator follows the one already in the path: "a\\b" gets a backslash, while "rel",
        // which has none, gets a slash. One that is already at the end is not doubled. "C:" gets
        // none, since "C:a" means a path relative to the drive's current folder and "C:\\a" would
        // be another file. A component with its own root replaces the path altogether.
        const char16_t* appended;
    };
    // clang-format off
    const caseS cases[] = {
        {u"C:\\temp",   u"a.txt",  u"C:\\temp\\a.txt"},
        {u"/tmp/x",      u"f",      u"/tmp/x/f"},
        {u"C:\\temp\\", u"a",      u"C:\\temp\\a"},
        {u"C:",          u"a",      u"C:a"},
        {u"rel",         u"sub",    u"rel/sub"},
        {u"out",         u"a.prt",  u"out/a.prt"},
        {u"a\\b",       u"c",      u"a\\b\\c"},
        {u"",            u"a.txt",  u"a.txt"},
        {u"/tmp/x",      u"/etc/y", u"/etc/y"},
        {u"/tmp/x",      u"D:\\y",  u"D:\\y"},
        {u"/tmp/x",      u"",       u"/tmp/x/"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        const std::u16string path = c.path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(osPathAppend(c.path, c.component), c.appended);
    }
}

TEST(osPath, replacesTheExtensionWithOrWithoutItsDot) {
    struct caseS {
        const char16_t* path;
        // With or without its dot it gives the same result. Only the last extension of the file
        // name is replaced, so "x.tar.gz" becomes "x.tar.zip". The dot in the folder of "d.x/a" is
        // not taken for one, and ".profile" has nothing to replace and gets ".log" added.
        const char16_t* extension;
        const char16_t* replaced;
    };
    // clang-format off
    const caseS cases[] = {
        {u"C:\\temp\\a.txt", u"log",  u"C:\\temp\\a.log"},
        {u"C:\\temp\\a.txt", u".log", u"C:\\temp\\a.log"},
        {u"a.txt",            u"",     u"a"},
        {u"a",                u"log",  u"a.log"},
        {u".profile",         u"log",  u".profile.log"},
        {u"d.x/a",            u"log",  u"d.x/a.log"},
        {u"x.tar.gz",         u"zip",  u"x.tar.zip"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        const std::u16string path = c.path;
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        EXPECT_EQ(osPathReplaceExtension(c.path, c.extension), c.replaced);
    }
}

TEST(osPath, tellsFilesFromFoldersAndMissingPaths) {
    testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("f.txt"), "x"));
    std::filesystem::create_directory(folder.file("d"));
    std::filesystem::create_symlink(folder.file("f.txt"), folder.file("link"));
    EXPECT_EQ(osPathKind(u16(folder.file("f.txt"))), osPathKindE::File);
    // Links are followed here, so a link counts as what it leads to, unlike osEntryKind, which
    // tells the link itself.
    EXPECT_EQ(osPathKind(u16(folder.file("link"))), osPathKindE::File);
    EXPECT_EQ(osPathKind(u16(folder.file("d"))), osPathKindE::Folder);
    EXPECT_EQ(osPathKind(u16(folder.file("missing"))), osPathKindE::Missing);
    // Going below a regular file fails with ENOTDIR rather than ENOENT, and both count as missing.
    EXPECT_EQ(osPathKind(u16(folder.file("f.txt/below"))), osPathKindE::Missing);
    EXPECT_EQ(osPathKind(u""), osPathKindE::Missing);
    // Backslashes reach the file system as separators.
    std::u16string backslashed = u16(folder.file("d"));
    // On Linux a backslash is an ordinary character in a name. Without the conversion this would
    // be one odd name that does not exist; with it the path goes into "d", back out and to the
    // file.
    backslashed += u"\\..\\f.txt";
    EXPECT_EQ(osPathKind(backslashed), osPathKindE::File);
}

TEST(osPath, statusFailuresOtherThanMissingThrowNamingExists) {
    testSupport::tempFolderC folder;
    // Two links that point at each other cannot be followed (ELOOP), which is no missing path.
    std::filesystem::create_symlink(folder.file("b"), folder.file("a"));
    // The first link was dangling until now, which is allowed because making a link does not look
    // at its target.
    std::filesystem::create_symlink(folder.file("a"), folder.file("b"));
    try {
        (void)osPathKind(u16(folder.file("a")));
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test too.
        ADD_FAILURE() << "no error for a path that cannot be examined";
    } catch (const std::filesystem::filesystem_error& error) {
        EXPECT_NE(std::string(error.what()).find("exists"), std::string::npos) << error.what();
    }
}

TEST(osPath, plainRemovalRefusesAFolderWithEntries) {
    testSupport::tempFolderC folder;
    std::filesystem::create_directories(folder.file("full/inner"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("full/inner/f"), "x"));
    std::filesystem::create_directory(folder.file("empty"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("f"), "x"));
    std::error_code error;
    // Refusal has to show in the result and in the error, and the content two levels down must
    // still be there.
    EXPECT_FALSE(osRemoveFileOrEmptyFolder(u16(folder.file("full")), &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(std::filesystem::exists(folder.file("full/inner/f")));
    EXPECT_TRUE(osFolderHasEntries(u16(folder.file("full"))));
    EXPECT_FALSE(osFolderHasEntries(u16(folder.file("empty"))));
    EXPECT_TRUE(osRemoveFileOrEmptyFolder(u16(folder.file("empty")), &error));
    EXPECT_TRUE(osRemoveFileOrEmptyFolder(u16(folder.file("f")), &error));
    // The result is false here as it is for the full folder, so a caller tells "nothing was there"
    // from a real failure by the error, which has to be empty.
    EXPECT_FALSE(osRemoveFileOrEmptyFolder(u16(folder.file("f")), &error));
    EXPECT_FALSE(error) << "a missing path is nothing to do";
    EXPECT_TRUE(osRemoveAll(u16(folder.file("full")), &error));
    EXPECT_FALSE(std::filesystem::exists(folder.file("full")));
}

TEST(osPath, removingAllRemovesALinkButNotWhatItPointsTo) {
    testSupport::tempFolderC folder;
    std::filesystem::create_directory(folder.file("kept"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("kept/f"), "x"));
    std::filesystem::create_directory(folder.file("gone"));
    // The link sits inside the folder to be removed. A removal that followed links while going
    // down would delete "kept/f" along with it.
    std::filesystem::create_directory_symlink(folder.file("kept"), folder.file("gone/link"));
    std::error_code error;
    EXPECT_TRUE(osRemoveAll(u16(folder.file("gone")), &error));
    EXPECT_TRUE(std::filesystem::exists(folder.file("kept/f")));
}

TEST(osPath, copiesRegularFilesOnly) {
    testSupport::tempFolderC folder;
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("a"), "new"));
    ASSERT_TRUE(testSupport::writeFileBytes(folder.file("b"), "old"));
    std::filesystem::create_directory(folder.file("d"));
    std::error_code error;
    // The target already exists, and its old content is replaced without asking.
    EXPECT_TRUE(osCopyFile(u16(folder.file("a")), u16(folder.file("b")), &error));
    EXPECT_EQ(testSupport::readFileBytes(folder.file("b")), "new");
    EXPECT_FALSE(osCopyFile(u16(folder.file("missing")), u16(folder.file("c")), &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(osCopyFile(u16(folder.file("d")), u16(folder.file("c")), &error));
    // The target has to name the file itself; an existing folder is refused instead of being taken
    // as the place to copy into.
    EXPECT_FALSE(osCopyFile(u16(folder.file("a")), u16(folder.file("d")), &error));
    // Neither of the failed copies towards "c" may leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("c")));
}

TEST(osPath, createsOneFolderLevelAndResolvesCanonicalPaths) {
    testSupport::tempFolderC folder;
    std::error_code error;
    EXPECT_TRUE(osCreateFolder(u16(folder.file("d")), &error));
    // False means only that no folder was made by this call. The error tells whether that is a
    // failure: it stays empty for an existing folder and is set below, where the parent "x" is
    // missing.
    EXPECT_FALSE(osCreateFolder(u16(folder.file("d")), &error));
    EXPECT_FALSE(error) << "an existing folder is no error";
    EXPECT_FALSE(osCreateFolder(u16(folder.file("x/y")), &error));
    EXPECT_TRUE(error);
    const std::u16string canonical = osCanonicalPathText(u16(folder.file("d")) + u"\\..\\d");
    // Compared with the library's canonical path and not with the plain one, since the temporary
    // folder itself may be reached through a link.
    EXPECT_EQ(canonical, u16(std::filesystem::canonical(folder.file("d"))));
    EXPECT_THROW((void)osCanonicalPathText(u16(folder.file("missing"))),
                 std::filesystem::filesystem_error);
}

TEST(osPath, temporaryFolderComesFromTmpThenTemp) {
    testSupport::scopedEnvironmentC tmp("TMP", "/t/tmp");
    testSupport::scopedEnvironmentC temp("TEMP", "/t/temp");
    EXPECT_EQ(osTemporaryFolder(), u"/t/tmp");
    // Takes TMP away while the first object for it is still alive. Locals are destroyed in reverse
    // order, so this one is undone before the one that set "/t/tmp".
    testSupport::scopedEnvironmentC noTmp("TMP", std::nullopt);
    EXPECT_EQ(osTemporaryFolder(), u"/t/temp");
    testSupport::scopedEnvironmentC noTemp("TEMP", std::nullopt);
    // With both variables gone the answer depends on the system, so no particular folder is
    // expected, only that there is one.
    EXPECT_FALSE(osTemporaryFolder().empty());
}

TEST(osPath, temporaryFilesExistPrivatelyWhenNamed) {
    testSupport::tempFolderC folder;
    std::error_code error;
    // The extension is passed once without and once with its dot; the check below wants ".prt"
    // with a single dot for the first form.
    const std::u16string first = osCreateTemporaryFile(u16(folder.path()), u"nx", u"prt", &error);
    const std::u16string second = osCreateTemporaryFile(u16(folder.path()), u"nx", u".prt", &error);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    const std::filesystem::path made(std::string(first.begin(), first.end()));
    EXPECT_EQ(made.parent_path(), folder.path());
    EXPECT_EQ(made.extension(), ".prt");
    EXPECT_EQ(made.filename().string().rfind("nx", 0), 0U);
    struct stat status {};
    ASSERT_EQ(stat(made.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // Masked to the permission bits: only the owner may read and write. The file is already there,
    // with no bytes in it, when its name is returned, so no one else can take the name in between.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    EXPECT_EQ(status.st_size, 0);
    // Failure gives an empty name together with the error; the missing folder is not made.
    EXPECT_TRUE(osCreateTemporaryFile(u16(folder.file("missing")), u"nx", u"", &error).empty());
    EXPECT_TRUE(error);
}
