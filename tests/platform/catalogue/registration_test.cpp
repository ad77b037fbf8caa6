// Tests of the catalogue's place in the engine: its names exist while the server runs and are
// taken back when it stops (the journal stays), an install into a running server registers at
// once, and a second install changes nothing.

#include "catalogueFixture.h"

#include <memory>

namespace {

using namespace catalogueTest;
namespace testctl = kivocat::testctl;

// The order of installing the catalogue and starting the server is the subject here, so each test
// does both itself and the fixture supplies just a folder and the cleanup.
class registrationTest : public ::testing::Test {
protected:
    // Runs after the locals of the test body are gone, so the servers declared there have already
    // stopped when the catalogue is reset.
    void TearDown() override { testctl::reset(); }
    testSupport::tempFolderC m_folder;
};

TEST_F(registrationTest, objectsExistWhileTheServerRunsAndTheJournalOutlivesTheStop) {
    ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), "");
    EXPECT_FALSE(testctl::isRegistered()) << "installed before the server starts";
    EXPECT_NE(testctl::getObject("iface.contextservice").status, 0U);

    // Held by pointer so that the test can stop the server in the middle of its body.
    auto server = std::make_unique<serverC>();
    EXPECT_TRUE(testctl::isRegistered());
    const kivocat::variantC context = running("iface.contextservice");
    EXPECT_EQ(testctl::getObject("iface.configservice").status, 0U);
    EXPECT_EQ(testctl::createObject("qtrtools.array").status, 0U);
    (void)testctl::call(context, u"CreateContext");

    server.reset();
    EXPECT_FALSE(testctl::isRegistered());
    EXPECT_NE(testctl::getObject("iface.contextservice").status, 0U);
    EXPECT_NE(testctl::createObject("qtrtools.array").status, 0U);
    // CreateContext is the one member call made while the server ran. Looking up and creating
    // objects add no lines of their own.
    EXPECT_EQ(kivocat::journal().lines(),
              (std::vector<std::string>{"iface.contextservice.CreateContext() -> <obj context#1>"}))
        << "the journal is read after the stop";

    // No second install comes before this start: the first one stays in force across a stop.
    serverC again;
    EXPECT_TRUE(testctl::isRegistered()) << "the next start registers again";
}

TEST_F(registrationTest, anInstallIntoARunningServerRegistersAtOnceAndASecondInstallIsNone) {
    serverC server;
    // Counted with the server already running, so the differences below come from the install
    // alone.
    const kivoEngineStatsS before = kivoCoreTestAccess::engineStats();
    ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), "");
    EXPECT_TRUE(testctl::isRegistered());
    const kivoEngineStatsS installed = kivoCoreTestAccess::engineStats();
    // The install adds one running object per catalogue name, and a single factory and a single
    // attached list for the whole catalogue.
    EXPECT_EQ(installed.runningObjects, before.runningObjects + testctl::runningNames().size());
    EXPECT_EQ(installed.factories, before.factories + 1);
    EXPECT_EQ(installed.attachedLists, before.attachedLists + 1);

    // Repeating the install succeeds, yet the counts stay as they were, so nothing is registered
    // twice.
    ASSERT_EQ(testctl::install({m_folder.path(), "", u"vormnx"}), "");
    const kivoEngineStatsS twice = kivoCoreTestAccess::engineStats();
    EXPECT_EQ(twice.runningObjects, installed.runningObjects);
    EXPECT_EQ(twice.factories, installed.factories);
    EXPECT_EQ(twice.attachedLists, installed.attachedLists);

    testctl::reset();
    const kivoEngineStatsS after = kivoCoreTestAccess::engineStats();
    // Reset takes the registrations out of a server that is still running, back to the numbers
    // from before the install.
    EXPECT_EQ(after.runningObjects, before.runningObjects);
    EXPECT_EQ(after.attachedLists, before.attachedLists);
}

} // namespace
