// Tests of the core library stand-in's log service: thresholds and the line file from the
// environment, malformed entries skipped, kept records following a changed threshold, a NUL of
// a text shown where it stands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "testSupport.h"

namespace {

using kivoCoreTestAccess::logService;

void readConfiguration() {
    auto fn = reinterpret_cast<kivoTestLogReadConfigurationFn>(
        kivoCoreTestAccess::symbol("kivoTestLogReadConfiguration"));
    ASSERT_NE(fn, nullptr);
    fn();
}

// Reads the configuration again when it goes, after the environment guards declared below
// it have put the variables back.
struct configurationRestoreS {
    ~configurationRestoreS() { readConfiguration(); }
};

TEST(kivoLogService, thresholdsAndLineFileComeFromTheEnvironment) {
    testSupport::tempFolderC folder;
    const std::string file = folder.file("lines.log").string();
    configurationRestoreS restore;
    testSupport::scopedEnvironmentC levels("KIVOCORE_LOG_LEVELS",
                                           "test.a=5000; bad ;test.b=x,*=30000,test.c=-7");
    testSupport::scopedEnvironmentC lines("KIVOCORE_LOG_FILE", file);
    readConfiguration();

    struct caseS {
        mzLogChannelS m_channel;
        int32_t m_threshold;
    };
    caseS cases[] = {
        {{kLogLevelUnread, "test.a"}, 5000},
        {{kLogLevelUnread, "test.b"}, 30000}, // its entry is malformed: the default applies
        {{kLogLevelUnread, "test.c"}, -7},
        {{kLogLevelUnread, "test.other"}, 30000},
    };
    for (caseS& c : cases) {
        EXPECT_EQ(logService()->readLevel(&c.m_channel), 0U);
        EXPECT_EQ(c.m_channel.level, c.m_threshold) << c.m_channel.name;
        EXPECT_EQ(logService()->detachChannel(&c.m_channel), 0U);
    }

    mzStringHandle text = 0;
    ASSERT_EQ(kivoCoreTestAccess::stringService()->fromUtf8("hello", -1, &text), 0U);
    EXPECT_EQ(
        logService()->writeMessage(&cases[0].m_channel, 10000, "src/x.cpp", "void f()", 3, &text),
        0U);
    (void)kivoCoreTestAccess::stringService()->destroy(&text);
    readConfiguration(); // closes the file
    EXPECT_EQ(testSupport::readFileBytes(file), "10000 test.a src/x.cpp:3 void f(): hello\n");
}

// A NUL of a text is shown as "\u{0}" and the rest of the line is kept, in the capture and in
// the line file alike.
TEST(kivoLogService, aNulOfATextIsShownAndTheLineKept) {
    static mzLogChannelS channel{kLogLevelUnread, "test.nul"};
    kivoCoreTestAccess::logLevelGuardC level("test.nul", 20000);
    ASSERT_EQ(logService()->readLevel(&channel), 0U);
    struct caseS {
        std::string text;
        std::string shown;
    };
    const caseS cases[] = {
        {std::string("feature \0 cut", 13), "feature \\u{0} cut"},
        {std::string("\0lead", 5), "\\u{0}lead"},
        {std::string("trail\0", 6), "trail\\u{0}"},
        {std::string("two\0\0nuls", 9), "two\\u{0}\\u{0}nuls"},
        {"none", "none"},
    };
    auto write = [](const std::string& bytes) {
        mzStringHandle text = 0;
        ASSERT_EQ(kivoCoreTestAccess::stringService()->fromUtf8(
                      bytes.data(), static_cast<int32_t>(bytes.size()), &text),
                  0U);
        EXPECT_EQ(logService()->writeMessage(&channel, 10000, "src/x.cpp", "void f()", 3, &text),
                  0U);
        (void)kivoCoreTestAccess::stringService()->destroy(&text);
    };
    for (const caseS& c : cases) {
        {
            const kivoCoreTestAccess::logCaptureC capture;
            write(c.text);
            const std::vector<std::string> texts = capture.texts();
            ASSERT_EQ(texts.size(), 1U) << c.shown;
            EXPECT_EQ(texts[0], c.shown);
        }
        testSupport::tempFolderC folder;
        const std::string file = folder.file("lines.log").string();
        {
            configurationRestoreS restore;
            testSupport::scopedEnvironmentC lines("KIVOCORE_LOG_FILE", file);
            readConfiguration();
            write(c.text);
        }
        EXPECT_EQ(testSupport::readFileBytes(file),
                  "10000 test.nul src/x.cpp:3 void f(): " + c.shown + "\n");
    }
    EXPECT_EQ(logService()->detachChannel(&channel), 0U);
}

TEST(kivoLogService, keptRecordsFollowAChangedThreshold) {
    static mzLogChannelS channel{kLogLevelUnread, "test.kept"};
    {
        kivoCoreTestAccess::logLevelGuardC level("test.kept", 20000);
        ASSERT_EQ(logService()->readLevel(&channel), 0U);
        EXPECT_EQ(channel.level, 20000);
        {
            kivoCoreTestAccess::logLevelGuardC lower("test.kept", 5000);
            EXPECT_EQ(channel.level, 5000) << "the service writes into the records it keeps";
        }
        EXPECT_EQ(channel.level, 20000);
        EXPECT_EQ(logService()->detachChannel(&channel), 0U);
        EXPECT_EQ(logService()->detachChannel(&channel), 1U) << "a record is detached once";
    }
    EXPECT_EQ(channel.level, 20000) << "a detached record is not written again";
}

} // namespace
