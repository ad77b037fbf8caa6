// Tests of the base log: off unless ENABLE_BASELOG names a file, the line and record formats,
// the length limits, and the retry protocol against a writer in another process.

#include "runtime/base/baselog.h"

#include "testSupport.h"

#include "os/osFile.h"
#include "os/osModule.h"
#include "os/osThread.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::u16string ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string readUtf16(const std::filesystem::path& file) {
    std::string bytes = testSupport::readFileBytes(file);
    std::u16string text;
    // The low byte comes first: FC 00 becomes 0x00FC. The casts to unsigned keep a byte such as FC
    // from being sign-extended into the upper half. A single byte left at the end is ignored.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    }
    return text;
}

// The texts of the log's lines, behind their two id columns.
std::vector<std::u16string> loggedTexts(const std::filesystem::path& file) {
    std::vector<std::u16string> texts;
    std::u16string all = readUtf16(file);
    size_t start = 0;
    // A line counts once its newline is there; text after the last newline is left out.
    for (size_t end = all.find(u'\n'); end != std::u16string::npos; end = all.find(u'\n', start)) {
        std::u16string line = all.substr(start, end - start);
        // The prefix has 25 units: two columns of 12, each a ten-digit field in brackets, and one
        // space. A shorter line is kept whole, so a malformed one shows up in the comparison.
        texts.push_back(line.size() >= 25 ? line.substr(25) : line);
        start = end + 1;
    }
    return texts;
}

std::string baseName(const std::string& path) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // returned.
    return path.substr(path.find_last_of('/') + 1);
}

// The members depend on their order: the folder is made first, then the path in it, then the
// variable that names the path. They are destroyed in reverse, so the log is switched off before
// its folder goes.
class baselogTest : public testing::Test {
protected:
    testSupport::tempFolderC m_folder;
    std::filesystem::path m_log = m_folder.file("base.log");
    testSupport::scopedEnvironmentC m_enable{"ENABLE_BASELOG", m_log.string()};
};

} // namespace

TEST(baselog, writesOnlyWhileTheVariableNamesAFile) {
    testSupport::tempFolderC folder;
    std::filesystem::path file = folder.file("base.log");
    // An unset variable and an empty one must both mean off, and each of the three writers is
    // called in both states.
    for (std::optional<std::string> value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        testSupport::scopedEnvironmentC enable("ENABLE_BASELOG", value);
        EXPECT_FALSE(baselog_enabled());
        baselog_message(u"text");
        baselog_singleton_changed("class x", nullptr, 0, 0);
        baselog_global_cleanup(u"/lib/x.so");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The variable is read afresh by every call.
    testSupport::scopedEnvironmentC enable("ENABLE_BASELOG", file.string());
    baselog_message(u"text");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(baselogTest, lineIsUtf16LittleEndianWithProcessAndThreadColumns) {
    EXPECT_TRUE(baselog_enabled());
    baselog_message(u"gr\u00fc\u00dfe \U0001F600");
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[%10d][%10d] ", static_cast<int>(getpid()),
                  static_cast<int>(osCurrentThreadId()));
    // The last character lies outside the basic plane and takes two UTF-16 units, so the size
    // check below counts four bytes for it.
    std::u16string expected = ascii(prefix) + u"gr\u00fc\u00dfe \U0001F600\n";
    std::string bytes = testSupport::readFileBytes(m_log);
    ASSERT_EQ(bytes.size(), expected.size() * 2) << "no byte-order mark, two bytes per unit";
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), '[');
    EXPECT_EQ(bytes[1], '\0');
    EXPECT_EQ(readUtf16(m_log), expected);
}

TEST_F(baselogTest, singletonRecordsFillThePriorityColumn) {
    struct caseS {
        int32_t priority;
        int32_t phase;
        std::string expectedStart;
    };
    // clang-format off
    const caseS cases[] = {
        {-2147483647 - 1, 0, "[-2147483648] SINGLETON INSTANTIATED class mzTlsGlobal ["},
        {0,               1, "[          0] SINGLETON DESTROYING class mzTlsGlobal ["},
        {1000,            2, "[       1000] SINGLETON DESTROYED    class mzTlsGlobal ["},
        {-100000,         9, "[    -100000] SINGLETON DESTROYED    class mzTlsGlobal ["},
    };
    // clang-format on
    std::string executable = osExecutablePath();
    // The priority is right-aligned in 11 places, which the lowest 32-bit value fills exactly.
    // Phase 0 and phase 1 have their own words; the case with phase 9 shows that other values read
    // as DESTROYED.
    for (const caseS& c : cases) {
        // The address lies in the test program, so the record must name the executable, first with
        // its path and then by its file name.
        baselog_singleton_changed("class mzTlsGlobal", reinterpret_cast<const void*>(&readUtf16),
                                  c.priority, c.phase);
    }
    std::vector<std::u16string> texts = loggedTexts(m_log);
    ASSERT_EQ(texts.size(), std::size(cases));
    for (size_t i = 0; i < texts.size(); ++i) {
        std::u16string expected =
            ascii(cases[i].expectedStart + executable + ", " + baseName(executable) + "]");
        EXPECT_EQ(texts[i], expected) << "priority " << cases[i].priority;
    }
}

TEST_F(baselogTest, overlongTextsGiveTheFailureLines) {
    // 4070 units are the longest message that still fits; one more, and the failure line takes the
    // place of the text.
    baselog_message(std::u16string(4070, u'x'));
    baselog_message(std::u16string(4071, u'x'));
    baselog_singleton_changed(std::string(2048, 'T').c_str(), nullptr, 0, 0);
    // One slash and 259 letters make 260 units, which is too long for the formatted line.
    std::u16string longPath = u"/" + std::u16string(259, u'p');
    baselog_global_cleanup(u"/opt/quentar/libvormnx.so");
    baselog_global_cleanup(longPath);
    std::vector<std::u16string> texts = loggedTexts(m_log);
    // The five calls give 1, 1, 2, 1 and 2 lines. An overlong message is replaced by its failure
    // line, while an overlong type name or path gives the failure line and then the record.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], std::u16string(4070, u'x'));
    EXPECT_EQ(texts[1], u"baselog_message(): LOG FAILURE");
    EXPECT_EQ(texts[2], u"baselog_singleton_changed(): LOG FAILURE");
    // The record still follows, with the whole name.
    EXPECT_EQ(texts[3].rfind(
                  u"[          0] SINGLETON INSTANTIATED " + std::u16string(2048, u'T') + u" [", 0),
              0u);
    EXPECT_EQ(texts[4], u"[           ] GLOBAL CLEANUP OF      /opt/quentar/libvormnx.so");
    EXPECT_EQ(texts[5], u"baselog_global_cleanup(): LOG FAILURE");
    EXPECT_EQ(texts[6], u"[           ] GLOBAL CLEANUP OF      " + longPath);
}

TEST_F(baselogTest, writerRetriesWhileAnotherProcessHoldsTheFile) {
    struct caseS {
        uint32_t holdMilliseconds;
        bool written;
    };
    // The six attempts sleep 1.5 s in all: a short hold is waited out, a long one drops the line.
    const caseS cases[] = {{300, true}, {4000, false}};
    for (const caseS& c : cases) {
        // Removes what the previous case wrote; otherwise its "probe" line would be read as this
        // case's result.
        std::filesystem::remove(m_log);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t holder = fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            int32_t file = osOpenExclusiveAppend(m_log.c_str());
            char held = file >= 0 ? 'y' : 'n';
            (void)!write(ready[1], &held, 1);
            osSleep(c.holdMilliseconds);
            // Ends the child without exit handlers or destructors, which would otherwise act on
            // the test program's state a second time, such as removing the temporary folder.
            _exit(0);
        }
        char held = 0;
        // Waits until the child reports whether it holds the file. Without this the message could
        // be written before the child opens it, and no retry would take place.
        ASSERT_EQ(read(ready[0], &held, 1), 1);
        close(ready[0]);
        close(ready[1]);
        ASSERT_EQ(held, 'y');
        baselog_message(u"probe");
        // Ends the long hold early instead of waiting out its 4 s. If the child has already
        // exited, it still keeps its process id until waitpid, so the signal cannot reach another
        // process.
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        std::vector<std::u16string> texts = loggedTexts(m_log);
        // The holder is gone by now, so reading the log is not hindered by it. The empty check
        // must come first, because back() on an empty list is undefined.
        EXPECT_EQ(!texts.empty() && texts.back() == u"probe", c.written)
            << "held for " << c.holdMilliseconds << " ms";
    }
}
