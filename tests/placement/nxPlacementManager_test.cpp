// The NX placement manager's start and end with the catalogue's place-manager dialog: the
// configuration and the six registrations in their order at start-up, a second start that
// registers nothing again, the list kept across deinitialise, nothing sent without the
// catalogue's configuration service, and the dialog's close answered.

#include "placement/nxPlacementManager.h"

#include <string>
#include <vector>

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "placementFixture.h"

namespace placementTest {
namespace {

namespace testctl = kivocat::testctl;
namespace driver = kivocat::driver;

using placementManager = placementFixtureC;

// The transcript writes an object argument as <obj>, so six registrations give six equal lines.
// These texts prove how many calls were made and where they fall, not which strategy each one
// carried; the names read from the driver settle that.
const std::string kRegister = "RegisterPlacementStrategy(Strategy=<obj>)";
const std::string kUnregister = "UnregisterPlacementStrategy(Strategy=<obj>)";

TEST_F(placementManager, startUpConfiguresTheDialogAndRegistersSixStrategiesInOrder) {
    // The option has to be set before InitInstance, because the configure command is sent inside
    // that call. The text "1" is expected there as the integer argument <i4 1>.
    testctl::setOption(u"vormnx", u"Placement", u"PL_DisplayPreviewImages", u"1");
    EXPECT_FALSE(nxPlacementManager::Instance()) << "no manager before start-up";
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    ASSERT_TRUE(manager);
    std::vector<std::string> expected = {
        "ConfigurePlaceManagerDialog(AllowAutoRepeat=<i4 1>, NegativePartsHandlingMode=<i4 1>, "
        "DisplayPreviewImages=<i4 1>, Callback=<obj>)"};
    // One configure line followed by six registrations makes seven lines. The vectors are compared
    // whole, so an extra, missing or reordered command fails as well.
    expected.insert(expected.end(), 6, kRegister);
    EXPECT_EQ(commandTranscript(), expected);

    std::vector<std::string> internal;
    std::vector<std::string> names;
    // Internal names are not unique: OnEdge stands at positions 1 and 4, OnSurface at 2 and 5.
    // Only the message names tell such pairs apart, for example [Msg_placement_006] from
    // [Msg_placement_044], so both lists are checked in registration order.
    for (const driver::strategyInfoS& info : driver::strategies()) {
        internal.push_back(kivocat::toUtf8(info.internalName));
        names.push_back(kivocat::toUtf8(info.name));
    }
    EXPECT_EQ(internal, (std::vector<std::string>{"Manual", "OnEdge", "OnSurface", "OnTouchSurface",
                                                  "OnEdge", "OnSurface"}));
    EXPECT_EQ(names, (std::vector<std::string>{"[Msg_placement_001]", "[Msg_placement_006]",
                                               "[Msg_placement_013]", "[Msg_placement_030]",
                                               "[Msg_placement_044]", "[Msg_placement_041]"}));
    ASSERT_EQ(manager->strategies().count(), 6U);

    // A repeated start hands back the same object, and the transcript stays at 1 + 6 = 7 lines.
    EXPECT_EQ(nxPlacementManager::InitInstance().get(), manager.get());
    EXPECT_EQ(commandTranscript().size(), 7U) << "a second start registers nothing again";
    EXPECT_FALSE(manager->m_createFlexibleAssemblies);
    EXPECT_TRUE(manager->m_placedPartFileName.isEmpty());
}

TEST_F(placementManager, theDialogTakesStrategiesBackFromTheLastIndex) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    // The transcript keeps growing through a test. Its length is noted here so that the comparison
    // below covers only what was sent after start-up.
    const size_t started = commandTranscript().size();
    ASSERT_EQ(manager->InternalDeinitialize(), 0U);
    const std::vector<std::string> all = commandTranscript();
    std::vector<std::string> expected = {"GetCountPlacementStrategies()"};
    // The count is asked once, before the walk, and the indexes then run 5, 4, 3, 2, 1, 0. Taking
    // the last one first means the walk does not depend on how the remaining strategies are
    // renumbered after a removal.
    for (int index = 5; index >= 0; --index) {
        expected.push_back("GetPlacementStrategyByIndex(Index=<i4 " + std::to_string(index) + ">)");
        expected.push_back(kUnregister);
    }
    expected.push_back("ConfigurePlaceManagerDialog(AllowAutoRepeat=<i4 0>, "
                       "NegativePartsHandlingMode=<i4 0>, Callback=<empty>)");
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(started), all.end()),
              expected)
        << "DisplayPreviewImages is not sent";
    EXPECT_EQ(testctl::placeManagerState().strategies, 0);
}

// What Deinitialize sends the catalogue: the six strategies unregistered, the count asked and
// the dialog configured back to its defaults.
std::vector<std::string> deinitialiseCommands() {
    // Here the strategies come from the manager's own list, so no fetch by index precedes an
    // unregistration. The count is asked after the six are gone, and no
    // GetPlacementStrategyByIndex follows it, unlike InternalDeinitialize on a filled dialog.
    std::vector<std::string> commands(6, kUnregister);
    commands.push_back("GetCountPlacementStrategies()");
    commands.push_back("ConfigurePlaceManagerDialog(AllowAutoRepeat=<i4 0>, "
                       "NegativePartsHandlingMode=<i4 0>, Callback=<empty>)");
    return commands;
}

TEST_F(placementManager, deinitialiseUnregistersTheListAndKeepsIt) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    // The file name is empty after start-up, so it needs a value here for the later isEmpty check
    // to show that Deinitialize clears it.
    manager->m_placedPartFileName = mzComStringC("bolt.prt");
    const size_t started = commandTranscript().size();
    ASSERT_EQ(manager->Deinitialize(), 0U);
    const std::vector<std::string> all = commandTranscript();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(started), all.end()),
              deinitialiseCommands());
    EXPECT_EQ(manager->strategies().count(), 6U) << "the strategies stay in the list";
    EXPECT_TRUE(manager->m_placedPartFileName.isEmpty());
    EXPECT_FALSE(testctl::placeManagerState().configured);

    nxPlacementManager::Teardown();
    EXPECT_FALSE(nxPlacementManager::Instance());
    EXPECT_EQ(commandTranscript().size(), all.size())
        << "after deinitialise the manager has no root: Teardown sends nothing";
}

// Deinitialised once, the manager holds no root; a second Deinitialize still takes the same six
// strategies back, through the active scripting root.
TEST_F(placementManager, aSecondDeinitialiseUnregistersTheSameStrategiesAgain) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    ASSERT_EQ(manager->Deinitialize(), 0U);
    ASSERT_FALSE(manager->root());
    // Noted after the first Deinitialize, so its eight lines (six unregistrations, the count and
    // the reset) stay out of the comparison. The kept list is what lets the second call send the
    // same eight.
    const size_t started = commandTranscript().size();
    EXPECT_EQ(manager->Deinitialize(), 0U);
    const std::vector<std::string> all = commandTranscript();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(started), all.end()),
              deinitialiseCommands());
    EXPECT_EQ(manager->strategies().count(), 6U);
    EXPECT_FALSE(manager->root()) << "the root is released again";
}

TEST_F(placementManager, withoutTheConfigurationServiceNothingIsSent) {
    // The service must be gone before InitInstance, which already tries to configure the dialog.
    testctl::absent(u"iface.configservice");
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    ASSERT_TRUE(manager) << "the manager exists, unconfigured";
    // A repeated attempt reports 1, where the successful calls in these tests return 0, and it
    // leaves both the list and the root empty.
    EXPECT_EQ(manager->Initialize(), 1U);
    EXPECT_EQ(manager->strategies().count(), 0U);
    EXPECT_FALSE(manager->root());
    // The result is 0 here as well as after a dialog was really ended, so it cannot tell the two
    // cases apart; IsOpen and the closedCalls counter can.
    EXPECT_EQ(manager->endPlaceIfOpen(), 0U) << "no dialog to end";
    nxPlacementManager::Teardown();
    EXPECT_TRUE(commandTranscript().empty());
    testctl::present(u"iface.configservice");
}

TEST_F(placementManager, theDialogsCloseCallsOnDialogClosed) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::InitInstance();
    driver::openPlacement({});
    EXPECT_TRUE(manager->IsOpen());
    EXPECT_EQ(manager->endPlaceIfOpen(), 0U);
    EXPECT_FALSE(manager->IsOpen());
    // Ending the placement through the manager already brings the close callback, so the counter
    // goes from 0 to 1.
    EXPECT_EQ(testctl::placeManagerState().closedCalls, 1);
    // The driver closes once more although IsOpen is already false. The callback is still
    // delivered and counted, which takes the counter from 1 to 2.
    EXPECT_EQ(driver::closePlacement().status, 0U) << "OnDialogClosed answered 1";
    EXPECT_EQ(testctl::placeManagerState().closedCalls, 2);
}

} // namespace
} // namespace placementTest
