// Pattern fill on a plate with a row of three holes ("Pattern Feature"), a plain hole and an
// instance set, seen through a component at (200, 0, 0): the picks reduced after "Yes", kept
// after "No", the abort, the component pattern whose members stand at the other holes, the
// empty pattern removed again, and the base instance read from feature names.
#include "placement/patterns/placementPatterns.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kivocat/StoreControl.h"
#include "pickFixture.h"

namespace placementTest {
namespace {

using PlacementStrategies::PointObjS;

// Checks how picks on patterned holes are merged and how a component pattern is derived from them,
// using NX geometry. The plate is drilled with its row and placed in an assembly that stays the
// work part, so picks on it and bolts are given in assembly coordinates. checkForPatterns edits
// the list it is handed and needs its answer scripted beforehand; usePatterns takes one pick and a
// bolt and leaves its result in the assembly, where patterns() reads it. The name parsing at the
// end needs no model.
class patternsTest : public pickFixtureC {
protected:
    void SetUp() override {
        pickFixtureC::SetUp();
        makeAssembly(makePlateFile(true), false);
    }
    // A pick on the occurrence of the plate's hole at (x, y), on the top of the hole.
    PointObjS holePick(double x, double y) {
        // The hole at (20, 20) gives (225, 20, 5): 200 is the component's offset and 5 the radius,
        // which puts the point on the wall and not on the axis. holeFace finds the face in the
        // prototype, so its tag has to be turned into that of the occurrence.
        return {occurrenceIn(m_plate, holeFace(m_platePart, x, y)), {200 + x + 5, y, 5}};
    }
    std::vector<tag_t> tagsOf(const std::vector<PointObjS>& picks) {
        std::vector<tag_t> tags;
        for (const PointObjS& pick : picks) {
            tags.push_back(pick.tag);
        }
        return tags;
    }
    NXOpen::Assemblies::Component* addBolt(const NXOpen::Point3d& at) {
        NXOpen::BasePart* bolt = newPart("bolt.prt");
        nxstandin::testctl::makeBlock(bolt->Tag(), 4, 4, 20);
        const std::string file = saveAndClose(bolt);
        // newPart made the bolt the displayed part, so the assembly has to be displayed and made
        // the work part again before a component is added to it. SetDisplay hands back a load
        // status that the caller must delete.
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(m_assembly, false, false);
        NXOpen::Session::GetSession()->Parts()->SetWork(m_assembly);
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Assemblies::Component* component =
            m_assembly->ComponentAssembly()->AddComponent(file, "", "BOLT", at, {}, -1, &status);
        delete status;
        return component;
    }
    std::vector<NXOpen::Assemblies::ComponentPattern*> patterns() {
        return m_assembly->ComponentAssembly()->ComponentPatterns();
    }
};

TEST_F(patternsTest, theAnswerDecidesWhetherPicksAreReducedToOnePerPattern) {
    const std::vector<PointObjS> picks = {holePick(20, 20), holePick(40, 20), holePick(80, 80)};
    struct rowS {
        // nullopt scripts a question that ends without an answer, which has to count as an abort.
        std::optional<std::u16string> answer;
        int result;
        std::vector<tag_t> kept;
    };
    // With Yes, the picks at (20, 20) and (40, 20) belong to one row and shrink to the first,
    // while the plain hole at (80, 80) stays: three picks become two. The other answers leave all
    // three.
    const rowS rows[] = {
        {u"Yes", 1, {picks[0].tag, picks[2].tag}},
        {u"No", 0, tagsOf(picks)},
        {u"Abort", -1, tagsOf(picks)},
        {std::nullopt, -1, tagsOf(picks)},
    };
    for (const rowS& row : rows) {
        kivocat::testctl::scriptChoices({row.answer});
        // The call changes the list in place, so each row starts from a fresh copy; the tags
        // compared afterwards show order as well as content.
        std::vector<PointObjS> working = picks;
        EXPECT_EQ(PlacementStrategies::checkForPatterns(&working), row.result);
        EXPECT_EQ(tagsOf(working), row.kept);
    }
    EXPECT_TRUE(patterns().empty()) << "deciding makes no pattern";
}

TEST_F(patternsTest, picksOffPatternsAskNothing) {
    kivocat::testctl::scriptChoices({u"Yes"});
    std::vector<PointObjS> picks = {
        holePick(80, 80), holePick(50, 50), {topFace(m_platePart), {10, 10, 10}}};
    // Counted after the answer is scripted, so a difference at the end can only come from
    // checkForPatterns.
    const size_t commands = kivocat::testctl::commandLog().size();
    EXPECT_EQ(PlacementStrategies::checkForPatterns(&picks), 0);
    EXPECT_EQ(picks.size(), 3U);
    EXPECT_EQ(kivocat::testctl::commandLog().size(), commands) << "no question";
}

TEST_F(patternsTest, theComponentPatternFollowsTheHoles) {
    // The bolt sits on the first hole: plate offset 200 plus x 20, at the top face's z 10. The
    // holes at x 40 and 60 then give members at 240 and 260; the bolt itself is not among them.
    NXOpen::Assemblies::Component* bolt = addBolt({220, 20, 10});
    EXPECT_EQ(PlacementStrategies::usePatterns(
                  holePick(20, 20), mzComStringC::fromUtf8(bolt->EntirePartRefsetName().GetText()),
                  bolt->Tag()),
              0);
    ASSERT_EQ(patterns().size(), 1U);
    std::vector<std::string> origins;
    for (NXOpen::Assemblies::Component* member : patterns().front()->GetAllPatternMembers()) {
        NXOpen::Point3d origin;
        NXOpen::Matrix3x3 orientation;
        member->GetPosition(origin, orientation);
        char text[64];
        std::snprintf(text, sizeof text, "(%.6g, %.6g, %.6g)", origin.X, origin.Y, origin.Z);
        origins.emplace_back(text);
    }
    std::sort(origins.begin(), origins.end());
    EXPECT_EQ(origins, (std::vector<std::string>{"(240, 20, 10)", "(260, 20, 10)"}));
    EXPECT_EQ(patterns().front()->Name().str(), "BOLT");
}

TEST_F(patternsTest, aPatternWithoutMembersIsRemovedAndWarned) {
    NXOpen::Assemblies::Component* bolt = addBolt({280, 80, 10});
    // The plain hole belongs to no pattern: the pattern NX makes has no member.
    EXPECT_EQ(PlacementStrategies::usePatterns(
                  holePick(80, 80), mzComStringC::fromUtf8(bolt->EntirePartRefsetName().GetText()),
                  bolt->Tag()),
              0);
    EXPECT_TRUE(patterns().empty()) << "the empty pattern went again";
    const std::vector<std::string> written = warnings();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), "50|Placement engine|Component pattern 'BOLT' created without any "
                              "members. Please validate the placement target.");
}

TEST_F(patternsTest, anInstanceSetCountsAsAPattern) {
    NXOpen::BasePart* part = newPart("iset.prt");
    nxstandin::testctl::makeBlock(part->Tag(), 100, 100, 10);
    const tag_t hole = drillHole(20, 60);
    uf_list_p_t features = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&features), 0);
    ASSERT_EQ(UF_MODL_put_list_item(features, hole), 0);
    tag_t iset = NULL_TAG;
    // Three instances along x at a spacing of 20 and one along y put holes at x 20, 40 and 60 on y
    // 60, so both picks below lie in the same set.
    ASSERT_EQ(UF_MODL_create_linear_iset(0, "3", "20", "1", "0", features, &iset), 0);
    (void)UF_MODL_delete_list(&features);
    kivocat::testctl::scriptChoices({u"Yes"});
    std::vector<PointObjS> picks = {{holeFace(part->Tag(), 20, 60), {25, 60, 5}},
                                    {holeFace(part->Tag(), 40, 60), {45, 60, 5}}};
    EXPECT_EQ(PlacementStrategies::checkForPatterns(&picks), 1);
    ASSERT_EQ(picks.size(), 1U);
    EXPECT_EQ(picks[0].point.x, 25.0) << "the first pick stands for the set";
}

TEST(baseInstanceNames, rowAndColumnFromTheNames) {
    struct rowS {
        const char* kind;
        const char* name;
        bool matched;
        std::pair<int32_t, int32_t> rowColumn;
    };
    const rowS rows[] = {
        {"Instance Feature", "Pattern Feature [Linear][2][3]", true, {2, 3}},
        {"Instance Feature", "plain", true, {0, 0}},
        {"INSTANCE", "Instance[4]x", true, {4, 0}},
        {"INSTANCE", "Instance[4,5](12)", true, {4, 5}},
        {"INSTANCE", "plain", true, {0, 0}},
        {"HOLE PACKAGE", "Instance[4]x", false, {-7, -7}},
    };
    for (const rowS& row : rows) {
        // No row's name contains -7, so this start value shows whether the pair was written: an
        // unmatched kind must leave it alone, while a matched kind whose name has no indices must
        // set it to (0, 0).
        std::pair<int32_t, int32_t> rowColumn{-7, -7};
        EXPECT_EQ(PlacementStrategies::baseInstanceFromName(mzComStringC(row.kind),
                                                            mzComStringC(row.name), rowColumn),
                  row.matched)
            << row.name;
        EXPECT_EQ(rowColumn, row.rowColumn) << row.kind << " " << row.name;
    }
}

} // namespace
} // namespace placementTest
