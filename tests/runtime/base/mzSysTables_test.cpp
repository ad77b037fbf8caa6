// Tests of the environment store and the start.env files: the grammar, the upward search, the
// second file through QUENTAR_INSTALLDIR, switching the files off, include cycles, long
// lines, and the files that are not trusted.

#include "runtime/base/mzSysTables.h"

#include "environmentFixture.h"

#include <optional>

#include <sys/stat.h>

namespace {

using mzSysTablesTest = environmentStoreTest;

} // namespace

// The two spellings must share one entry: the second set replaces the value, and a third spelling
// finds it.
TEST_F(mzSysTablesTest, tableNamesIgnoreCaseAndLaterDefinitionsWin) {
    mzVariableTableC table;
    table.set(u"Quentar", u"first");
    table.set(u"QUENTAR", u"second");
    std::u16string value = u"unchanged";
    EXPECT_TRUE(table.get(u"quentar", &value));
    EXPECT_EQ(value, u"second");
    // The value is reset so that the miss can show that get reports it by its result alone and
    // leaves the output untouched.
    value = u"unchanged";
    EXPECT_FALSE(table.get(u"QUENTAR_SETUP", &value));
    EXPECT_EQ(value, u"unchanged");
}

// Each case loads one start.env into a new store and looks up a single name. A successful load
// means that the file was read, not that it defined something: cases whose header does not apply
// still expect true from the load.
TEST_F(mzSysTablesTest, grammarDecidesWhichLinesDefineVariables) {
    struct caseS {
        const char* label;
        std::string content;
        // No value leaves the variable unset, while "" sets it to empty. An empty pattern must
        // match both, but not X86.
        std::optional<std::string> architecture; // PROCESSOR_ARCHITECTURE for the case
        std::u16string name;
        std::u16string expected;
    };
    // Stands for a name that has no entry. The pattern cases show that a star may stand at either
    // end and that case is ignored: *64 fits AMD64 and IA64 but not X86, and am* fits AMD64.
    const std::u16string undefined = u"<undefined>";
    // clang-format off
    const caseS cases[] = {
        {"marker in any case",        "[EnViRoNs]\nA=1\n",                 std::nullopt, u"a", u"1"},
        {"leading blank: no header",  " [environs]\nA=1\n",                std::nullopt, u"a", undefined},
        {"blanks around = are kept",  "[environs]\nA = 1\n",               std::nullopt, u"a ", u" 1"},
        {"no trimming of the name",   "[environs]\nA = 1\n",               std::nullopt, u"a", undefined},
        {"quotes and references kept","[environs]\nA=\"$B\"\n",            std::nullopt, u"a", u"\"$B\""},
        {"comments and blank lines",  "[environs]\n#A=1\n;A=2\n\nA=3\n",   std::nullopt, u"a", u"3"},
        {"text before any header",    "A=1\n[environs]\n",                 std::nullopt, u"a", undefined},
        {"crlf line ends",            "[environs]\r\nA=1\r\n",             std::nullopt, u"a", u"1"},
        {"last line without lf",      "[environs]\nA=1",                   std::nullopt, u"a", u"1"},
        {"*64 with AMD64",            "[environs(PROCESSOR_ARCHITECTURE=*64)]\nA=1\n", "AMD64", u"a", u"1"},
        {"*64 with IA64",             "[environs(PROCESSOR_ARCHITECTURE=*64)]\nA=1\n", "IA64",  u"a", u"1"},
        {"*64 with X86",              "[environs(PROCESSOR_ARCHITECTURE=*64)]\nA=1\n", "X86",   u"a", undefined},
        {"prefix pattern",            "[environs(processor_architecture=am*)]\nA=1\n", "AMD64", u"a", u"1"},
        {"star alone, unset",         "[environs(PROCESSOR_ARCHITECTURE=*)]\nA=1\n",   std::nullopt, u"a", u"1"},
        {"empty pattern, unset",      "[environs(PROCESSOR_ARCHITECTURE=)]\nA=1\n",    std::nullopt, u"a", u"1"},
        {"empty pattern, empty",      "[environs(PROCESSOR_ARCHITECTURE=)]\nA=1\n",    "",    u"a", u"1"},
        {"empty pattern, set",        "[environs(PROCESSOR_ARCHITECTURE=)]\nA=1\n",    "X86", u"a", undefined},
        {"condition without name",    "[environs(=x86)]\nA=1\n",           "X86",        u"a", undefined},
        {"header without )]",         "[exists(/)\nA=1\n",                 std::nullopt, u"a", undefined},
        {"exists on a folder",        "[exists(/)]\nA=1\n",                std::nullopt, u"a", u"1"},
        {"exists on nothing",         "[exists(/no/such/folder)]\nA=1\n",  std::nullopt, u"a", undefined},
        {"next header ends a body",   "[environs]\nA=1\n[exists(/no/such)]\nA=2\n", std::nullopt, u"a", u"1"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // Nearly all cases look up the same name, so a store kept from the case before could
        // answer with an old value.
        mzSysTables::destroySingleton();
        testSupport::scopedEnvironmentC architecture("PROCESSOR_ARCHITECTURE", c.architecture);
        write("start.env", c.content);
        // No plugin.so is ever written; its path only tells the search in which folder to begin.
        ASSERT_TRUE(loadStartEnvFromPath(u16(m_folder.file("plugin.so")), store())) << c.label;
        EXPECT_EQ(startEnv(c.name), c.expected) << c.label;
    }
}

// The files nest three deep: start.env includes One.env, which includes Two.env, which in turn
// includes One.env and itself. Variables from all three must end up in one table, and the top file
// must go on after its include.
TEST_F(mzSysTablesTest, includesReadIntoTheSameTableAndCyclesEnd) {
    write("start.env", "[environs]\n[include($DirOfThisFile/Inc/One.env)]\nAFTER=1\n"
                       "[environs]\nTOP=1\n");
    // Although this file lies in Inc, $DirOfThisFile still means the folder of start.env. Were it
    // changed for the include, the path would become Inc/Inc/Two.env and TWO would stay undefined.
    write("Inc/One.env", "[environs]\nONE=1\n[include($DirOfThisFile/Inc/Two.env)]\n");
    // The first two includes name files that are still being read. The third names a file that
    // does not exist, which must not make the load fail.
    write("Inc/Two.env", "[environs]\nTWO=1\n[include($DirOfThisFile/Inc/One.env)]\n"
                         "[include($DirOfThisFile/Inc/Two.env)]\n[include(/no/such.env)]\n");
    ASSERT_TRUE(loadStartEnvFromPath(u16(m_folder.file("plugin.so")), store()));
    EXPECT_EQ(startEnv(u"one"), u"1");
    EXPECT_EQ(startEnv(u"two"), u"1");
    EXPECT_EQ(startEnv(u"top"), u"1");
    // After an include the parser is outside a body: the next line defines nothing.
    EXPECT_EQ(startEnv(u"after"), u"<undefined>");
    // One note for One.env and one for Two.env, both included from Two.env; the missing file adds
    // none of this kind.
    EXPECT_EQ(notesContaining(u"include cycle"), 2u);
}

TEST_F(mzSysTablesTest, mixedCasePathsAndLongLinesAreKept) {
    std::filesystem::create_directories(m_folder.file("Kivo/Setup"));
    // With "LONG=" in front the line is 3000 characters long. The capital M in the middle shows
    // that the value keeps its case, though names ignore it.
    std::string longValue(2995, 'v');
    longValue[1500] = 'M';
    // On a case-sensitive file system a path folded to one case would not be found, the header
    // would not apply and LONG would stay undefined.
    write("start.env", "[exists($DirOfThisFile/Kivo/Setup)]\nLONG=" + longValue + "\n");
    ASSERT_TRUE(loadStartEnvFromPath(u16(m_folder.file("plugin.so")), store()));
    EXPECT_EQ(startEnv(u"long"), std::u16string(longValue.begin(), longValue.end()));
}

// The search begins in a/b/c and climbs. In the first half only the top folder has a file; in the
// second, a/start.env lies nearer and is the only one read.
TEST_F(mzSysTablesTest, searchFindsTheNearestFileUpward) {
    write("start.env", "[environs]\nWHERE=top\nTOPONLY=1\n");
    std::filesystem::create_directories(m_folder.file("a/b/c"));
    ASSERT_TRUE(loadStartEnvFromPath(u16(m_folder.file("a/b/c/plugin.so")), store()));
    EXPECT_EQ(startEnv(u"where"), u"top") << "found in the plug-in's great-grandparent";
    // DirOfThisFile is the folder in which the file was found, not the plug-in's folder where the
    // search began.
    EXPECT_EQ(startEnv(u"DirOfThisFile"), u16(m_folder.path()));

    mzSysTables::destroySingleton();
    write("a/start.env", "[environs]\nWHERE=near\n");
    ASSERT_TRUE(loadStartEnvFromPath(u16(m_folder.file("a/b/c/plugin.so")), store()));
    EXPECT_EQ(startEnv(u"where"), u"near");
    EXPECT_EQ(startEnv(u"toponly"), u"<undefined>") << "the nearest file hides those above";
    EXPECT_EQ(startEnv(u"DirOfThisFile"), u16(m_folder.file("a")));
}

// The plug-in's file is read first and its QUENTAR_INSTALLDIR leads to a second file. That one
// overrides names it shares with the first, such as QUENTAR, and leaves the others, such as
// ONLYPLUGIN, in place.
TEST_F(mzSysTablesTest, fileFromTheInstallFolderWinsAndItsSourceIsNoted) {
    // Unset for the test, so that a value in the surrounding environment cannot switch the reading
    // off.
    testSupport::scopedEnvironmentC startEnvOn("QUENTAR_NOSTARTENV", std::nullopt);
    std::filesystem::path install = m_folder.file("install");
    write("plugin/start.env", "[environs]\nQUENTAR=from plug-in\nONLYPLUGIN=1\n"
                              "QUENTAR_INSTALLDIR=" +
                                  (install / "bin").string() + "\n");
    // The file lies in install, one folder above the install/bin that the variable names.
    std::filesystem::path installFile =
        write("install/start.env", "[environs]\nQUENTAR=from install\n");
    std::filesystem::create_directories(install / "bin");
    loadStartEnvironmentFrom(store(), u16(m_folder.file("plugin/plugin.so")));
    EXPECT_EQ(startEnv(u"QUENTAR"), u"from install");
    EXPECT_EQ(startEnv(u"onlyplugin"), u"1");
    // The second file also replaces DirOfThisFile, so after the load it no longer names the
    // plug-in's folder.
    EXPECT_EQ(startEnv(u"DirOfThisFile"), u16(install));
    EXPECT_EQ(notesContaining(u"QUENTAR=from install defined by " + u16(installFile)), 1u);
    // Loaded once: a second call reads nothing again.
    write("install/start.env", "[environs]\nQUENTAR=changed\n");
    loadStartEnvironmentFrom(store(), u16(m_folder.file("plugin/plugin.so")));
    EXPECT_EQ(startEnv(u"QUENTAR"), u"from install");
}

// The way to a second file is a QUENTAR_INSTALLDIR defined by the plug-in's start.env. Here that
// file defines none, and the value in the process environment must not take its place.
TEST_F(mzSysTablesTest, installFolderOnlyInTheProcessEnvironmentLeadsNowhere) {
    testSupport::scopedEnvironmentC startEnvOn("QUENTAR_NOSTARTENV", std::nullopt);
    testSupport::scopedEnvironmentC installDir("QUENTAR_INSTALLDIR",
                                               (m_folder.file("install") / "bin").string());
    write("plugin/start.env", "[environs]\nQUENTAR=from plug-in\n");
    write("install/start.env", "[environs]\nQUENTAR=from install\n");
    loadStartEnvironmentFrom(store(), u16(m_folder.file("plugin/plugin.so")));
    EXPECT_EQ(startEnv(u"QUENTAR"), u"from plug-in");
}

TEST_F(mzSysTablesTest, switchedOffStartEnvReadsNoFile) {
    struct caseS {
        const char* value;
        bool read;
    };
    // "01" switches off just as "1" does, while "2" and "yes" do not: what counts is the number
    // one, not the exact text or the mere presence of the variable.
    const caseS cases[] = {{"1", false}, {"01", false}, {"2", true}, {"yes", true}};
    write("start.env", "[environs]\nA=1\n");
    for (const caseS& c : cases) {
        // A store loads its start.env only once, so each case needs a new one.
        mzSysTables::destroySingleton();
        testSupport::scopedEnvironmentC switchValue("QUENTAR_NOSTARTENV", c.value);
        loadStartEnvironmentFrom(store(), u16(m_folder.file("plugin.so")));
        // The store counts as loaded even when no file was read.
        EXPECT_TRUE(store()->isStartEnvLoaded()) << c.value;
        // DirOfThisFile is set by reading a file at all, so this tells an unread file from one
        // that merely failed to define A.
        EXPECT_EQ(startEnv(u"DirOfThisFile") != u"<undefined>", c.read) << c.value;
        EXPECT_EQ(startEnv(u"a") == u"1", c.read) << c.value;
    }
}

TEST_F(mzSysTablesTest, startEnvWritableByOthersIsSkippedAndEndsTheSearch) {
    write("start.env", "[environs]\nA=top\n");
    std::filesystem::path near = write("a/start.env", "[environs]\nA=near\n");
    std::filesystem::permissions(near, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::add);
    // The load fails although the folder above has an acceptable start.env: a file refused for its
    // permissions ends the search, so A is not taken from the top file either.
    EXPECT_FALSE(loadStartEnvFromPath(u16(m_folder.file("a/plugin.so")), store()));
    EXPECT_EQ(startEnv(u"a"), u"<undefined>");
    EXPECT_EQ(startEnv(u"DirOfThisFile"), u"<undefined>");
    EXPECT_EQ(notesContaining(u"start.env skipped: " + u16(near)), 1u);
    // An included file is held to the same rule.
    mzSysTables::destroySingleton();
    // The outer file must be acceptable again, or it would be refused before its include is
    // reached.
    std::filesystem::permissions(near, std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::path included = write("inc.env", "[environs]\nB=1\n");
    // Write permission for the group alone is enough to have a file refused; the first half used
    // the permission for others.
    std::filesystem::permissions(included, std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    write("a/start.env", "[include(" + included.string() + ")]\n");
    // The outer file was read, so the load succeeds; only the included file's variables are left
    // out.
    EXPECT_TRUE(loadStartEnvFromPath(u16(m_folder.file("a/plugin.so")), store()));
    EXPECT_EQ(startEnv(u"b"), u"<undefined>");
}

// A FIFO in a start.env's place would block every host start in open(); it is passed over, as
// a folder of that name is, and the search goes on upward.
TEST_F(mzSysTablesTest, aFifoNamedStartEnvIsSkippedAndTheSearchGoesOn) {
    std::filesystem::create_directories(m_folder.file("a/b"));
    const std::filesystem::path fifo = m_folder.file("a/b/start.env");
    // Mode 0600 gives no write permission to group or others, so the file type is the only ground
    // for skipping it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(m_folder.file("a/start.env"));
    // The search passes the FIFO in a/b and the folder in a, then finds no start.env further up.
    // Unlike a file with refused permissions, these two do not end the search.
    EXPECT_FALSE(loadStartEnvFromPath(u16(m_folder.file("a/b/plugin.so")), store()))
        << "no file at all";
    EXPECT_EQ(notesContaining(u"start.env skipped: " + u16(fifo) + u" is not a regular file"), 1u);
    EXPECT_EQ(notesContaining(u"start.env skipped: " + u16(m_folder.file("a/start.env")) +
                              u" is not a regular file"),
              1u);

    mzSysTables::destroySingleton();
    // A regular file now waits at the top, and it names the same FIFO as an include, so one load
    // meets the FIFO twice.
    write("start.env", "[environs]\nA=top\n[include(" + fifo.string() + ")]\n");
    EXPECT_TRUE(loadStartEnvFromPath(u16(m_folder.file("a/b/plugin.so")), store()));
    EXPECT_EQ(startEnv(u"a"), u"top") << "the next file up is used";
    EXPECT_EQ(startEnv(u"DirOfThisFile"), u16(m_folder.path()));
    // Notes outlive the store destroyed above: one comes from the first load, one from the second
    // search and one from the include.
    EXPECT_EQ(notesContaining(u"start.env skipped: " + u16(fifo)), 3u) << "as an include too";
}

TEST(readStartEnvLine, dropsCarriageReturnsAndEndsAtLineFeeds) {
    // Gives four lines: "a", an empty one, "bc" with the carriage return inside it dropped, and
    // 3000 characters that end without a line feed.
    std::string bytes = "a\r\n\nb\rc\n" + std::string(3000, 'x');
    size_t position = 0;
    std::string line;
    std::vector<std::string> lines;
    // The result, not an empty line, marks the end: the blank second line still returns true. The
    // reader advances position itself, so the same variable must be passed to each call.
    while (readStartEnvLine(bytes, &position, &line)) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "", "bc", std::string(3000, 'x')}));
}
