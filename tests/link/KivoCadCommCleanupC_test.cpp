// Tests of the catalogue link's server-state observer: it joins the observers at priority 0
// without being called, traces one frame at each server start and stop, and only unlinks
// when it goes.

#include "link/KivoCadCommCleanupC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using KivoCadComm::KivoCadCommCleanupC;
using kivoCoreTestAccess::logCaptureC;
using kivoCoreTestAccess::logLevelGuardC;
using kivoCoreTestAccess::logLineS;

using textsT = std::vector<std::string>;

// Each test starts with the trace level and the capture already in place, so an observer made in
// the body is recorded from its construction on.
class KivoCadCommCleanupCTest : public testing::Test {
protected:
    // Stops the observers even when a failed assertion ends a test before its own stop. This body
    // runs before the members are destroyed, so the capture and the level guard still exist during
    // that stop.
    ~KivoCadCommCleanupCTest() override { serverStopAll(serverStateList()); }

    logLevelGuardC m_level{"quentar.codetrack", 5000};
    logCaptureC m_capture;
};

TEST_F(KivoCadCommCleanupCTest, tracesTheServerStartAndStopInFrames) {
    KivoCadCommCleanupC observer;
    EXPECT_EQ(observer.priority(), 0);
    EXPECT_TRUE(mzComServerStateEventC::isLinked(&observer, serverStateList()));
    serverStartAll(serverStateList());
    serverStopAll(serverStateList());
    EXPECT_EQ(
        m_capture.texts(),
        (textsT{"Enter Frame KivoCadComm Server Init", "Leave Frame KivoCadComm Server Init",
                "Enter Frame KivoCadComm Server Done", "Leave Frame KivoCadComm Server Done"}));
    // The assertion ends the test before lines[0] could index an empty vector. The direct calls
    // below come after the texts are compared, so they cannot add to that comparison.
    const std::vector<logLineS> lines = m_capture.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].m_channel, "quentar.codetrack");
    EXPECT_EQ(lines[0].m_level, 5000U);
    EXPECT_EQ(observer.serverInit(), 0U);
    EXPECT_EQ(observer.serverDone(), 0U);
}

TEST_F(KivoCadCommCleanupCTest, madeWhileTheServerRunsItWaitsForTheNextStart) {
    serverStartAll(serverStateList());
    {
        // The inner block puts the observer's whole life between the start and the stop, so
        // neither change may reach it.
        KivoCadCommCleanupC observer;
        EXPECT_EQ(m_capture.texts(), textsT{}) << "no call when it is made";
    }
    serverStopAll(serverStateList());
    EXPECT_EQ(m_capture.texts(), textsT{}) << "gone: its destruction only unlinked it";
}

TEST_F(KivoCadCommCleanupCTest, belowTheTraceLevelItWritesNothing) {
    // This guard is local to the body and therefore goes before the fixture's guard for the same
    // channel, which keeps the two nested.
    logLevelGuardC quiet{"quentar.codetrack", 10000};
    KivoCadCommCleanupC observer;
    serverStartAll(serverStateList());
    serverStopAll(serverStateList());
    EXPECT_EQ(m_capture.texts(), textsT{});
}

} // namespace
