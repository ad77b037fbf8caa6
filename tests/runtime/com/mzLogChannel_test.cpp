// Tests of the log channels against the core library stand-in's log service: lines written
// at and above a channel's threshold only, with their source position; the threshold read on
// first use; texts built only for wanted lines; and the detach rule of the unload clean-up.

#include "runtime/com/mzLogChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "runtime/base/runtimeNote.h"
#include "runtime/com/stringFallbackImplC.h"

namespace {

using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

int32_t g_textsBuilt = 0;

mzComStringC builtText(const char* text) {
    ++g_textsBuilt;
    return mzComStringC(text);
}

TEST(mzLogChannel, writesLinesAtOrAboveTheThreshold) {
    logLevelGuardC level("quentar.codetrack", 10000);
    logCaptureC capture;
    g_textsBuilt = 0;
    MZ_LOG_TRACE(builtText("five thousand"));
    const int32_t infoLine = __LINE__ + 1;
    MZ_LOG_INFO(builtText("ten thousand"));
    MZ_LOG_ERROR(builtText("forty thousand"));

    const std::vector<logLineS> lines = capture.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(g_textsBuilt, 2) << "the unwanted line's text is never built";
    EXPECT_EQ(lines[0].m_text, "ten thousand");
    EXPECT_EQ(lines[0].m_level, 10000U);
    EXPECT_EQ(lines[1].m_text, "forty thousand");
    EXPECT_EQ(lines[1].m_level, 40000U);
    EXPECT_EQ(lines[0].m_channel, "quentar.codetrack");
    EXPECT_EQ(lines[0].m_sourceFile, "tests/runtime/com/mzLogChannel_test.cpp")
        << "files are named relative to the source tree";
    EXPECT_NE(lines[0].m_signature.find("writesLinesAtOrAboveTheThreshold"), std::string::npos)
        << lines[0].m_signature;
    EXPECT_EQ(lines[0].m_line, infoLine);
}

TEST(mzLogChannel, apiContextEntryIsATraceLine) {
    logLevelGuardC level("quentar.codetrack", 5000);
    logCaptureC capture;
    MZ_LOG_APICTXENTRY();
    const std::vector<logLineS> lines = capture.lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].m_text, "APICTXENTRY");
    EXPECT_EQ(lines[0].m_level, 5000U);
}

// Records of their own, static so that the service never keeps a record that is gone; each
// test detaches what it made the service keep.
mzLogChannelS g_lazy{kLogLevelUnread, "test.lazy"};

TEST(mzLogChannel, thresholdIsReadFromTheServiceOnFirstUse) {
    logLevelGuardC level("test.lazy", 7000);
    logCaptureC capture;
    EXPECT_EQ(g_lazy.level, kLogLevelUnread);
    MZ_LOG(g_lazy, 6999, "below");
    EXPECT_EQ(g_lazy.level, 7000) << "the first message read the threshold";
    MZ_LOG(g_lazy, 7000, "at");
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"at"}));
    EXPECT_TRUE(kivoCoreTestAccess::logKeeps(&g_lazy));

    mzLogDetachChannel(g_lazy);
    EXPECT_FALSE(kivoCoreTestAccess::logKeeps(&g_lazy));
    g_lazy.level = kLogLevelUnread;
}

mzLogChannelS g_detachRead{kLogLevelUnread, "test.detach.read"};
mzLogChannelS g_detachUnread{kLogLevelUnread, "test.detach.unread"};
mzLogChannelS g_detachNotKept{kLogLevelUnread, "test.detach.notkept"};

TEST(mzLogChannel, detachSkipsUnreadAndNotKeptCells) {
    struct caseS {
        const char* m_label;
        mzLogChannelS* m_channel;
        int32_t m_threshold;     // what the service writes into the cell
        int32_t m_cellAfterRead; // what the cell is made to hold before the detach
        bool m_detached;
    };
    const caseS cases[] = {
        {"read", &g_detachRead, 5000, 5000, true},
        {"unread", &g_detachUnread, 5000, kLogLevelUnread, false},
        {"not kept", &g_detachNotKept, kLogLevelNotKept, kLogLevelNotKept, false},
    };
    for (const caseS& c : cases) {
        logLevelGuardC level(c.m_channel->name, c.m_threshold);
        EXPECT_EQ(mzLogThreshold(*c.m_channel), c.m_threshold) << c.m_label;
        c.m_channel->level = c.m_cellAfterRead;
        mzLogDetachChannel(*c.m_channel);
        EXPECT_EQ(kivoCoreTestAccess::logKeeps(c.m_channel), !c.m_detached) << c.m_label;

        (void)kivoCoreTestAccess::logService()->detachChannel(c.m_channel);
        c.m_channel->level = kLogLevelUnread;
    }
}

TEST(mzLogChannel, moduleBindsTheCoreLibrarysService) {
    EXPECT_EQ(getLogService(), kivoCoreTestAccess::logService());
}

TEST(mzLogChannel, baseRuntimeNotesGoToTheProgramsChannel) {
    ASSERT_EQ(getLogService(), kivoCoreTestAccess::logService());
    ASSERT_NE(getStringService(), nullptr) << "notes are written once texts can be made";
    logLevelGuardC level("quentar.codetrack", 10000);
    logCaptureC capture;
    runtimeNote(10000, u"core library: loaded somewhere");
    runtimeNote(5000, u"below the threshold");
    const std::vector<logLineS> lines = capture.lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].m_text, "core library: loaded somewhere");
    EXPECT_EQ(lines[0].m_level, 10000U);
    EXPECT_EQ(lines[0].m_channel, "quentar.codetrack");
}

} // namespace
