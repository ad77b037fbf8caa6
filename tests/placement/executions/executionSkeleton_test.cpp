// What every NX placement strategy's execution does on its ways out before a target is placed:
// a failed selection, no display part, a component NX does not insert, connection data that
// cannot be read or names no axis. Each ends with the place-manager dialog unlocked and told of
// the failure, and leaves no component of the placed part behind.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "executionFixture.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "proxies/matrixValue.h"
#include "uf_obj.h"
#include "uf_part.h"

namespace placementTest {
namespace {

class executionSkeletonTest : public executionFixtureC {
protected:
    static std::vector<int32_t> finished() {
        return kivocat::testctl::placeManagerState().finished;
    }
    // Runs the strategy; expects the dialog unlocked and told once of a failure.
    void expectFailedEnd(size_t strategy, KivoCadXchg::cadPlacementC& placement, uint32_t result) {
        const size_t notes = finished().size();
        EXPECT_EQ(execute(strategy, placement), result);
        ASSERT_EQ(finished().size(), notes + 1) << "told once";
        EXPECT_EQ(finished().back(), 0) << "of a failure";
        EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0) << "unlocked";
    }
    // A creation warning "level|source|message" ending in the text.
    bool warned(const std::string& text) const {
        for (const std::string& line : warnings()) {
            if (line.size() >= text.size() &&
                line.compare(line.size() - text.size(), text.size(), text) == 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(executionSkeletonTest, aFailedSelectionUnlocksAndTellsTheDialogOfTheFailure) {
    for (const size_t strategy :
         {kCylinder, kPointOnSurface, kTouchSurface, kNegativeOnEdge, kNegativePointOnSurface}) {
        SCOPED_TRACE(strategy);
        openOn(kBoltModel);
        nxstandin::testctl::failNext("Selection::SelectTaggedObject", 1);
        KivoCadXchg::cadPlacementC p = placement();
        expectFailedEnd(strategy, p, 1);
        EXPECT_EQ(m_errors, "") << "the selection's failure has no text of its own";
        EXPECT_TRUE(bolts().empty());
    }
}

// The objects each strategy lets the user pick: circular edges, planar faces or NX points, the
// four kinds of faces touch surface fits (cylinders under a solid mask like the others).
TEST_F(executionSkeletonTest, eachStrategyOffersItsKindsOfTargets) {
    using masksT = std::vector<std::array<int, 3>>;
    const masksT edges = {{UF_solid_type, 2, 3}};
    const masksT planesAndPoints = {{UF_solid_type, 2, 21}, {UF_point_type, 0, 0}};
    struct caseS {
        size_t strategy;
        masksT masks;
    };
    const caseS cases[] = {
        {kCylinder, edges},
        {kPointOnSurface, planesAndPoints},
        {kTouchSurface,
         {{UF_solid_type, 2, 23},
          {UF_solid_type, 2, 22},
          {UF_solid_type, 2, 21},
          {UF_solid_type, 2, 24}}},
        {kNegativeOnEdge, edges},
        {kNegativePointOnSurface, planesAndPoints},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.strategy);
        openOn(kBoltModel);
        KivoCadXchg::cadPlacementC p = placement(); // no pick scripted: the selection cancels
        EXPECT_EQ(execute(c.strategy, p), 0U);
        ASSERT_FALSE(nxstandin::inspect::selections().empty());
        EXPECT_EQ(nxstandin::inspect::selections().back().masks, c.masks);
        EXPECT_EQ(finished().back(), 0) << "nothing picked";
        EXPECT_EQ(kivocat::testctl::placeManagerState().lockDepth, 0);
    }
}

TEST_F(executionSkeletonTest, withoutADisplayPartThePlacedPartIsOpenedAndNothingPicked) {
    for (const size_t strategy :
         {kCylinder, kPointOnSurface, kNegativeOnEdge, kNegativePointOnSurface}) {
        SCOPED_TRACE(strategy);
        openOn(kBoltModel);
        NXOpen::Session::GetSession()->Parts()->CloseAll(true);
        ASSERT_EQ(UF_PART_ask_display_part(), NULL_TAG);
        const size_t selections = nxstandin::inspect::selections().size();
        KivoCadXchg::cadPlacementC p = placement();
        expectFailedEnd(strategy, p, 0);
        EXPECT_EQ(m_errors, "");
        EXPECT_NE(UF_PART_ask_part_tag(m_boltFile.c_str()), NULL_TAG) << "the placed part opened";
        EXPECT_EQ(nxstandin::inspect::selections().size(), selections) << "no selection offered";
    }
}

TEST_F(executionSkeletonTest, aComponentNXDoesNotInsertStopsThePlacement) {
    struct caseS {
        const char* label;
        size_t strategy;
        std::function<tag_t()> object;
        point3 cursor;
        std::string errors;
    };
    const caseS cases[] = {
        {"constrain by cylinder",
         kCylinder,
         [this] { return rim(10); },
         {255, 50, 0},
         textOf("Msg_placement_025")},
        {"point on surface",
         kPointOnSurface,
         [this] { return plateTop(); },
         {220, 30, 0},
         textOf("Msg_placement_025")},
        {"touch surface: the file named",
         kTouchSurface,
         [this] { return plateTop(); },
         {220, 30, 0},
         textOf("Msg_placement_025") + ": " + m_boltFile},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        openOn(kBoltModel);
        pick(c.object(), c.cursor);
        ok();
        nxstandin::testctl::addNoComponentNext();
        KivoCadXchg::cadPlacementC p = placement();
        expectFailedEnd(c.strategy, p, 1);
        EXPECT_EQ(m_errors, c.errors);
        EXPECT_TRUE(bolts().empty());
    }
}

// Connection data without a point name cannot be read; a direction name that names no axis
// cannot pre-position the component (the negative strategies need none). Both are warnings of
// the placement engine, without an errors text, and the component inserted for the target goes
// again.
TEST_F(executionSkeletonTest, unreadableConnectionDataRemovesTheTargetsComponent) {
    const mzComVariantC frame = KivoCadProxies::matrixToVariant(matrixC4x4<double>::identity());
    struct caseS {
        const char* label;
        std::vector<std::pair<const char*, mzComVariantC>> values;
        std::string warning;
        bool ofTheAxis; // only a strategy that needs an axis fails on it
    };
    const caseS cases[] = {
        {"no point name",
         {{"DirectionName", mzComVariantC(mzComStringC("Z"))},
          {"DirectionNegative", mzComVariantC(1)},
          {"UnitBase", mzComVariantC(1.0)},
          {"ConnectionPointPositionInWorld", frame}},
         "0|Placement engine|Failed to retrieve connection point data!",
         false},
        {"a direction name of no axis",
         {{"PointName", mzComVariantC(mzComStringC("P,CP1"))},
          {"DirectionName", mzComVariantC(mzComStringC("q"))},
          {"DirectionNegative", mzComVariantC(1)},
          {"UnitBase", mzComVariantC(1.0)},
          {"ConnectionPointPositionInWorld", frame}},
         "0|Placement engine|Invalid axis direction name passed: Q",
         true},
    };
    struct strategyS {
        size_t strategy;
        std::function<tag_t()> object;
        point3 cursor;
        bool needsAxis; // a direction name of no axis fails it (the negative ones cut anyway)
    };
    const strategyS strategies[] = {
        {kCylinder, [this] { return rim(10); }, {255, 50, 0}, true},
        {kPointOnSurface, [this] { return plateTop(); }, {220, 30, 0}, true},
        {kNegativeOnEdge, [this] { return rim(10); }, {255, 50, 0}, false},
        {kNegativePointOnSurface, [this] { return plateTop(); }, {220, 30, 0}, false},
    };
    for (const caseS& c : cases) {
        for (const strategyS& s : strategies) {
            if (c.ofTheAxis && !s.needsAxis) {
                continue;
            }
            SCOPED_TRACE(std::string(c.label) + ", strategy " + std::to_string(s.strategy));
            openOn(kBoltModel);
            const size_t constraintsBefore = constraints().size();
            pick(s.object(), s.cursor);
            ok();
            KivoCadXchg::cadPlacementC p = placementWith(m_holder, c.values);
            expectFailedEnd(s.strategy, p, 1);
            EXPECT_EQ(m_errors, "");
            EXPECT_TRUE(bolts().empty()) << "the target's component removed";
            EXPECT_TRUE(warned(c.warning)) << c.warning;
            EXPECT_EQ(constraints().size(), constraintsBefore);
        }
    }
}

} // namespace
} // namespace placementTest
