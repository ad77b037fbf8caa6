// Tests of the catalogue's distance measuring through its script object: chains picked in NX's
// selection dialog, back and cancel, the distances with their unit, intersecting neighbours,
// a request arriving while the dialog waits, and one object per request.

#include "hostFixture.h"

#include "kivocat/Driver.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"

#include <string>
#include <vector>

namespace {

using namespace hostTest;
namespace driver = kivocat::driver;
namespace script = nxstandin::script;

// A block 40 x 20 x lz in a new work part; its faces by the height of their box.
class measuringTest : public hostFixtureC {
protected:
    void SetUp() override {
        hostFixtureC::SetUp();
        start();
    }
    // A failed ASSERT in here returns from this helper but not from the test, so the face tags
    // would stay NULL_TAG and the test would go on with them. Call it once per test: m_side is
    // taken only while it is still NULL_TAG.
    void makeBlockPart(NXOpen::BasePart::UnitsType units, double lz) {
        NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            (m_setup.path() / "measured.prt").string(), units);
        (void)nxstandin::testctl::makeBlock(part->Tag(), 40, 20, lz);
        const tag_t body = nxstandin::inspect::bodies(part->Tag()).at(0).tag;
        uf_list_p_t faces{};
        ASSERT_EQ(UF_MODL_ask_body_faces(body, &faces), 0);
        int count = 0;
        (void)UF_MODL_ask_list_count(faces, &count);
        for (int i = 0; i < count; ++i) {
            tag_t face = NULL_TAG;
            (void)UF_MODL_ask_list_item(faces, i, &face);
            double box[6] = {};
            (void)UF_MODL_ask_bounding_box(face, box);
            // The box holds the lowest corner in 0 to 2 and the highest in 3 to 5, so equal values
            // at 2 and 5 mean a horizontal face. With lz 10 the bottom face gives 0 and 0, the top
            // face 10 and 10, and a side face 0 and 10. Telling bottom from top relies on the
            // block standing on z = 0.
            if (box[2] == box[5]) {
                (box[2] == 0.0 ? m_bottom : m_top) = face;
            } else if (m_side == NULL_TAG) {
                // The first upright face found is kept and the other three are passed over.
                // Whichever it is, it shares an edge with both the top and the bottom face.
                m_side = face;
            }
        }
        (void)UF_MODL_delete_list(&faces);
    }
    // Returns the whole call result, so a test can read either the answered number or the script
    // error. The bounds count distances rather than picked faces: a minimum of 1 is met by two
    // picks.
    static kivocat::testctl::callResultS startChain(const kivocat::variantC& measuring,
                                                    int32_t minimum, int32_t maximum) {
        return driver::measure(measuring, u"MeasureDistanceChainStart",
                               {kivocat::variantC(u"Abstand"), kivocat::variantC(minimum),
                                kivocat::variantC(maximum), kivocat::variantC(4)});
    }
    // Reads the elements in the order of the result, so comparing the vector checks the number of
    // distances as well as their values.
    static std::vector<double> distances(const kivocat::testctl::callResultS& ended) {
        std::vector<double> values;
        for (const kivocat::variantC& value : ended.result.elements()) {
            values.push_back(value.real());
        }
        return values;
    }

    // These stay NULL_TAG until makeBlockPart has run, so a test that picks faces has to call it
    // before it queues the selections.
    tag_t m_top = NULL_TAG;
    tag_t m_bottom = NULL_TAG;
    tag_t m_side = NULL_TAG;
};

// The picks are queued before the call because the selection dialog runs inside it. Top lies at z
// = 10 and bottom at z = 0, so one distance of 10 comes back. The highlight belongs to the chain
// rather than to the dialog: it outlives the start and goes with MeasureEnd.
TEST_F(measuringTest, aChainOfTwoFacesGivesTheirDistance) {
    makeBlockPart(NXOpen::BasePart::UnitsMillimeters, 10);
    const kivocat::variantC measuring = driver::measureObject();
    script::selectTagged(5, {m_top});
    script::selectTagged(5, {m_bottom});
    EXPECT_EQ(startChain(measuring, 1, 1).result.i4(), 1);
    EXPECT_EQ(nxstandin::inspect::highlighted().size(), 2u) << "the chain stays highlighted";
    EXPECT_EQ(distances(driver::measure(measuring, u"MeasureEnd")), std::vector<double>{10.0});
    EXPECT_TRUE(nxstandin::inspect::highlighted().empty());
    EXPECT_FALSE(nxstandin::inspect::scriptExhausted());
}

// The chain grows to the side face, falls back to nothing, then takes top and bottom. Had the side
// face stayed, side and top would have met the minimum of 1 at the third answer, and the result
// would not be the 10 between top and bottom. The maximum of 3 does not keep the dialog open once
// the minimum is reached.
TEST_F(measuringTest, aChainReturnsOnceItHasItsMinimumAndBackDropsTheLastObject) {
    makeBlockPart(NXOpen::BasePart::UnitsMillimeters, 10);
    const kivocat::variantC measuring = driver::measureObject();
    std::vector<tag_t> highlightedAfterBack;
    script::selectTagged(5, {m_side});
    script::selectTagged(1, std::vector<tag_t>{});
    // The callback runs while this selection is waiting, before its pick joins the chain, so it
    // sees the highlights as the step back left them.
    script::selectTagged(5, {m_top}, {},
                         [&] { highlightedAfterBack = nxstandin::inspect::highlighted(); });
    script::selectTagged(5, {m_bottom});
    EXPECT_EQ(startChain(measuring, 1, 3).result.i4(), 1);
    EXPECT_TRUE(highlightedAfterBack.empty()) << "back removed the side face and its highlight";
    EXPECT_FALSE(nxstandin::inspect::scriptExhausted()) << "two picks were enough";
    EXPECT_EQ(distances(driver::measure(measuring, u"MeasureEnd")), std::vector<double>{10.0});
}

// The block is 1 inch high, and 1 x 25.4 gives the expected value. The tolerance allows for
// rounding in the conversion, which the exact comparison in the millimetre tests does without.
TEST_F(measuringTest, anInchPartReportsMillimetres) {
    makeBlockPart(NXOpen::BasePart::UnitsInches, 1);
    const kivocat::variantC measuring = driver::measureObject();
    script::selectTagged(5, {m_top});
    script::selectTagged(5, {m_bottom});
    ASSERT_EQ(startChain(measuring, 1, 1).result.i4(), 1);
    const std::vector<double> got = distances(driver::measure(measuring, u"MeasureEnd"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0], 25.4, 1e-9);
}

// The top and side faces share an edge, so there is no gap to report. The chain itself still
// starts with 1; it is MeasureEnd that answers Empty instead of a list holding 0, and it clears
// the highlight all the same.
TEST_F(measuringTest, neighboursThatMeetGiveNoDistance) {
    makeBlockPart(NXOpen::BasePart::UnitsMillimeters, 10);
    const kivocat::variantC measuring = driver::measureObject();
    script::selectTagged(5, {m_top});
    script::selectTagged(5, {m_side});
    ASSERT_EQ(startChain(measuring, 1, 1).result.i4(), 1);
    const kivocat::testctl::callResultS ended = driver::measure(measuring, u"MeasureEnd");
    EXPECT_EQ(ended.result.kind(), kivocat::kindE::Empty);
    EXPECT_TRUE(nxstandin::inspect::highlighted().empty());
}

TEST_F(measuringTest, anAbortWhileTheDialogWaitsEndsTheChainAsFailed) {
    makeBlockPart(NXOpen::BasePart::UnitsMillimeters, 10);
    const kivocat::variantC measuring = driver::measureObject();
    script::selectTagged(5, {m_top});
    // The abort is a nested call on the same object while the start is still on the stack. The
    // abort answers 1 for itself, and the outer start then fails although the second pick would
    // have completed the chain.
    script::selectTagged(5, {m_bottom}, {}, [&] {
        EXPECT_EQ(driver::measure(measuring, u"MeasureAbort").result.i4(), 1);
    });
    const kivocat::testctl::callResultS started = startChain(measuring, 1, 1);
    EXPECT_NE(started.status, 0u) << "the start answers its script error";
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(started.error.has_value());
    EXPECT_EQ(kivocat::toUtf8(started.error->description), "Error in measureDistanceChain");
    EXPECT_TRUE(nxstandin::inspect::highlighted().empty());
}

// No part is made and no pick is queued here, so these calls have to answer without either. Ending
// an object that never started a chain gives Empty rather than an error.
TEST_F(measuringTest, everyRequestGivesANewObjectAndAnEmptyChainCannotEnd) {
    const kivocat::variantC first = driver::measureObject();
    const kivocat::variantC second = driver::measureObject();
    ASSERT_EQ(first.kind(), kivocat::kindE::Obj);
    ASSERT_EQ(second.kind(), kivocat::kindE::Obj);
    // Compares the objects behind the two variants, so a shared object handed out twice would be
    // noticed.
    EXPECT_NE(first.object(), second.object());
    EXPECT_EQ(driver::measure(first, u"MeasureEnd").result.kind(), kivocat::kindE::Empty);
    EXPECT_EQ(driver::measure(first, u"MeasureConfigure").result.i4(), 1);
    const kivocat::objectRefC handler = driver::makeMeasureHandler();
    EXPECT_EQ(driver::measure(first, u"MeasureCallbackHandlerSet", {kivocat::variantC(handler)})
                  .result.i4(),
              1);
    // The text stands in the place of the minimum, the second argument. The arguments are checked
    // before the selection opens, so the call fails without leaving NX waiting in a dialog.
    const kivocat::testctl::callResultS refused =
        driver::measure(first, u"MeasureDistanceChainStart",
                        {kivocat::variantC(u"Abstand"), kivocat::variantC(u"one"),
                         kivocat::variantC(1), kivocat::variantC(4)});
    EXPECT_NE(refused.status, 0u) << "a text where a number is expected";
    EXPECT_TRUE(nxstandin::inspect::selections().empty()) << "no dialog ran";
}

} // namespace
