// Tests of the place-manager dialog model and the driver's placement session: configuration,
// strategies by index in registration order, lock nesting with a refused unbalanced Unlock, the
// one "OnDialogClosed" call, finished notifications, the choice dialog's answers, and the
// strategies run as the dialog runs them.

#include "catalogueFixture.h"

#include "internal/placeManager.h"
#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"

namespace {

using namespace catalogueTest;
using kivocat::callS;
using kivocat::objectRefC;
using kivocat::variantC;
namespace driver = kivocat::driver;
namespace internal = kivocat::internal;
namespace testctl = kivocat::testctl;

// A strategy that records the calls it gets, in order, into its "calls" text.
objectRefC makeStrategy(const std::u16string& name, bool supports) {
    // The name is worked into the label, so "a" gives "strategy[a]" and several strategies can be
    // told apart in the journal.
    objectRefC strategy = kivocat::makeObject(u"strategy[" + name + u"]");
    // The log must exist as text before the first recorded call, because recording reads the old
    // text and appends to it.
    strategy->value(u"calls", variantC(u""));
    // Captures nothing and finds the log through the called object, so copies of this lambda can
    // sit in several handlers and each strategy still writes to its own log. A call to Supports
    // appends "Supports;".
    const auto record = [](callS& c) {
        kivocat::variantC& calls = c.self.stored(u"calls");
        calls = variantC(calls.text() + std::u16string(c.member) + u";");
    };
    // The two name getters do not record, so listing the strategies leaves the log untouched and
    // it shows just the steps of a run. The name is captured by value because the handlers outlive
    // this function.
    strategy->method(
        u"GetInternalName", [name](callS&) { return variantC(u"internal." + name); }, 0);
    strategy->method(
        u"GetName", [name](callS&) { return variantC(name); }, 0);
    // The call is logged whatever the answer, so a refusing strategy can prove that it was asked.
    strategy->method(
        u"Supports",
        [record, supports](callS& c) {
            record(c);
            return variantC::ofBool(supports);
        },
        1);
    // Both steps share one handler body. It needs no capture of the loop variable, since the name
    // to log comes from the call itself.
    for (const char16_t* member : {u"PrepareExecute", u"EndExecute"}) {
        strategy->method(
            member,
            [record](callS& c) {
                record(c);
                return variantC();
            },
            0);
    }
    // Takes one argument, unlike the two steps around it, and answers with a text value that the
    // driver test finds again in the run's execute result.
    strategy->method(
        u"Execute",
        [record](callS& c) {
            record(c);
            return variantC(u"");
        },
        1);
    return strategy;
}

using placeManagerTest = catalogueFixtureC;

TEST_F(placeManagerTest, aConfiguredDialogWithThreeStrategiesLocksNestedAndClosesOnce) {
    int closed = 0;
    const objectRefC callback = kivocat::makeObject(u"placecallback");
    callback->method(
        u"OnDialogClosed",
        [&closed](callS&) {
            ++closed;
            return variantC();
        },
        0);
    // The callback is handed over as part of the configuration, and closing the dialog later calls
    // it from there.
    internal::placeConfigure(1, 1, 1, variantC(callback));
    const objectRefC strategies[] = {makeStrategy(u"a", true), makeStrategy(u"b", true),
                                     makeStrategy(u"c", false)};
    for (const objectRefC& strategy : strategies) {
        internal::placeRegisterStrategy(variantC(strategy));
    }
    // Reading from the last index down shows that an index means the place in registration order
    // and does not depend on the order of reading. The counter is signed, so that the loop can end
    // below zero.
    for (int32_t index = 2; index >= 0; --index) {
        EXPECT_TRUE(internal::placeStrategy(index) == variantC(strategies[index])) << index;
    }
    // Index 3 is one past the three registered strategies and gives an empty value, not an error.
    EXPECT_TRUE(internal::placeStrategy(3).isEmpty());
    internal::placeLock();
    internal::placeLock();
    // Two Locks and one Unlock bring the depth from 2 to 1. The answer is true as long as there
    // was a lock to give back.
    EXPECT_TRUE(internal::placeUnlock());
    // This is a snapshot held by value. The later checks fetch the state anew because this copy
    // does not follow the dialog.
    testctl::placeManagerStateS state = testctl::placeManagerState();
    EXPECT_TRUE(state.configured);
    EXPECT_EQ(state.displayPreviewImages, 1);
    EXPECT_EQ(state.strategies, 3);
    EXPECT_EQ(state.lockDepth, 1) << "Lock/Lock/Unlock leaves it locked";
    // One lock is still held, so the balance check has to report something. After the second
    // Unlock it has nothing left to say.
    EXPECT_NE(testctl::assertBalanced(), "");
    EXPECT_TRUE(internal::placeUnlock());
    EXPECT_EQ(testctl::assertBalanced(), "");

    driver::openPlacement({{u"CadDocumentFileName", text(u"bolt.prt")}});
    EXPECT_TRUE(testctl::placeManagerState().open);
    EXPECT_EQ(driver::closePlacement().status, 0U);
    // Opening, locking and unlocking did not call the callback. The one call comes from closing
    // the dialog.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(testctl::placeManagerState().open);
    // Configuring again with zeros, no third value and no callback puts the dialog back to
    // unconfigured, and closing it still succeeds.
    internal::placeConfigure(0, 0, std::nullopt, variantC());
    EXPECT_FALSE(testctl::placeManagerState().configured);
    EXPECT_EQ(driver::closePlacement().status, 0U);
    EXPECT_EQ(closed, 1) << "a dialog without a callback calls nobody";
}

TEST_F(placeManagerTest, anUnlockAtDepthZeroIsRefusedAndReported) {
    // With no lock held the Unlock is refused and the depth stays at 0 instead of going negative,
    // so a later Lock would still count from zero.
    EXPECT_FALSE(internal::placeUnlock());
    EXPECT_EQ(testctl::placeManagerState().lockDepth, 0);
    // The refused call is remembered for the balance check, although the depth alone looks
    // balanced.
    EXPECT_EQ(testctl::assertBalanced(), "the place manager had 1 unbalanced Unlock; ");
    const std::vector<std::string> notes = kivocat::journal().linesOf(u"placemanager");
    // Stops the test here if the note is missing, because the next line reads the first element.
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_NE(notes[0].find("unbalanced"), std::string::npos) << notes[0];
}

TEST_F(placeManagerTest, finishedPlacementsAndChoicesAreKeptInOrder) {
    internal::placeFinished(1);
    internal::placeFinished(0);
    EXPECT_EQ(testctl::placeManagerState().finished, (std::vector<int32_t>{1, 0}));
    // An entry without a value scripts a dialog that is not shown. It takes its turn in the
    // sequence like a real answer.
    testctl::scriptChoices({u"Yes", std::nullopt, u"Abort"});
    EXPECT_EQ(internal::placeNextChoice(), u"Yes");
    EXPECT_EQ(internal::placeNextChoice(), std::nullopt) << "not shown";
    EXPECT_EQ(internal::placeNextChoice(), u"Abort");
    // The script is used up after three calls. The answer is then the same as for a scripted "not
    // shown", so a caller cannot tell the two apart.
    EXPECT_EQ(internal::placeNextChoice(), std::nullopt) << "nothing scripted: not shown";
}

TEST_F(placeManagerTest, theDriverRunsAStrategyAsTheDialogDoes) {
    const objectRefC supported = makeStrategy(u"mate", true);
    const objectRefC refusing = makeStrategy(u"free", false);
    internal::placeRegisterStrategy(variantC(supported));
    internal::placeRegisterStrategy(variantC(refusing));
    const std::vector<driver::strategyInfoS> infos = driver::strategies();
    // The infos come in registration order, and both are indexed below, so a wrong count has to
    // end the test.
    ASSERT_EQ(infos.size(), 2U);
    EXPECT_EQ(infos[0].internalName, u"internal.mate");
    EXPECT_EQ(infos[1].name, u"free");
    // Builds the placement the strategies are run with. It has one parameter, "Offset", which is
    // found below as "offset" and gives back 2.5 as a floating-point value.
    const objectRefC placement =
        driver::makePlacement(u"p1", u"mate", {{u"Offset", variantC(2.5)}});
    EXPECT_EQ(rendered(testctl::call(variantC(placement), u"GetCountParameters").result), "<i4 1>");
    const variantC offset =
        testctl::call(variantC(placement), u"GetParameterByName", {text(u"offset")}).result;
    EXPECT_EQ(rendered(testctl::call(offset, u"GetValue").result), "<r8 2.5>");

    // Index 0 is the strategy registered first, the supporting one.
    const driver::strategyRunS run = driver::runStrategy(0, variantC(placement));
    EXPECT_TRUE(run.supported);
    EXPECT_EQ(rendered(run.execute.result), "\"\"");
    // This is the order a strategy can rely on: it is asked for support, prepared, executed and
    // then ended, each once.
    EXPECT_EQ(supported->stored(u"calls").text(), u"Supports;PrepareExecute;Execute;EndExecute;");
    // A strategy that answers no is left alone after Supports, so its log ends there.
    EXPECT_FALSE(driver::runStrategy(1, variantC(placement)).supported);
    EXPECT_EQ(refusing->stored(u"calls").text(), u"Supports;");
    // There are two strategies, so index 2 names none. The run reports this as an error instead of
    // treating it as not supported.
    EXPECT_TRUE(driver::runStrategy(2, variantC(placement)).error.has_value());
}

} // namespace
