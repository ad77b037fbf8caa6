// The eight parametric primitives as family members build them: their part expressions (exact
// texts, creation order), their columns and cells, the volumes of their solids before and after
// a member's row is applied (also of members elsewhere, turned, or with a cuboid's sides
// swapped), one NX feature for a NAME that several members use, and the mended NX names, point
// text and cube cells.
#include "parametricFixture.h"

#include "buildercommon/errorC.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "nxstandin/TestQueries.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace parametricTest;

// The origin and up texts are compared as whole strings, against an expression's right-hand side
// as well as against a cell. The number format counts as much as the value: a build that wrote
// fewer decimals would fail here.
const std::string kOrigin = "Point(" + kZero + "," + kZero + "," + kZero + ")";
const std::string kUp = "Vector(" + kZero + "," + kZero + ",1.00000000000000)";

struct primitiveCaseS {
    const char* type;
    // The sizes in the order the type takes them, radii first where it has any. For a cylinder "5
    // 20" becomes F_D 10 and F_H 20, the radius doubled to a diameter. A torus "2 10" has its tube
    // radius first, giving F_D1 20 and F_D2 4.
    const char* doubles;
    // Doubling every length makes the volume eight times as large, which is what the test of the
    // later member expects. A cylinder of 500 pi becomes 10 * 10 * 40 * pi = 4000 pi.
    const char* doubledDoubles; // member 2: every size doubled, the segment's angle kept
    // The order matters: the list is compared as it stands with the part's expressions, and again
    // with the columns that follow the feature's own.
    std::vector<std::string> expressions;
    // This need not cover every expression. The first entry must be a size that member 2 changes,
    // because the later-member test reads it to show that the expression keeps the first member's
    // value.
    std::vector<std::pair<std::string, std::string>> texts; // expression and its right-hand side
    // The closed-form volume for the sizes in doubles. The truncated cone "6 3 9" gives 9 * pi / 3
    // * (36 + 18 + 9) = 189 pi, and its half angle is atan((6 - 3) / 9) = 18.43 degrees. The torus
    // "2 10" gives 2 * pi * pi * 10 * 4 = 80 pi squared.
    double volume;
};

// A type may appear in several rows, as the truncated cone does with a positive, a zero and a
// negative half angle. A loop over the table must therefore not treat the type as a unique key.
const std::vector<primitiveCaseS>& primitiveCases() {
    static const std::vector<primitiveCaseS> cases = {
        {"Cylinder",
         "5 20",
         "10 40",
         {"F_D", "F_H", "F_OFF", "F_ROT"},
         {{"F_D", "10.00000000000000"},
          {"F_H", "20.00000000000000"},
          {"F_OFF", kOrigin},
          {"F_ROT", kUp}},
         500 * kPi},
        {"Cone",
         "5 12",
         "10 24",
         {"F_D", "F_H", "F_OFF", "F_ROT"},
         {{"F_D", "10.00000000000000"}, {"F_H", "12.00000000000000"}},
         100 * kPi},
        {"TruncatedCone",
         "6 3 9",
         "12 6 18",
         {"F_D", "F_ANGLE", "F_H", "F_OFF", "F_ROT"},
         {{"F_D", "12.00000000000000"},
          {"F_ANGLE", "18.43494882292202"},
          {"F_H", "9.00000000000000"}},
         189 * kPi},
        // Equal radii: a half angle of 0, the solid a cylinder.
        {"TruncatedCone",
         "5 5 20",
         "10 10 40",
         {"F_D", "F_ANGLE", "F_H", "F_OFF", "F_ROT"},
         {{"F_D", "10.00000000000000"}, {"F_ANGLE", kZero}, {"F_H", "20.00000000000000"}},
         500 * kPi},
        // Wider at the top: a negative half angle.
        {"TruncatedCone",
         "3 6 9",
         "6 12 18",
         {"F_D", "F_ANGLE", "F_H", "F_OFF", "F_ROT"},
         {{"F_D", "6.00000000000000"},
          {"F_ANGLE", "-18.43494882292202"},
          {"F_H", "9.00000000000000"}},
         189 * kPi},
        {"Sphere",
         "4",
         "8",
         {"F_D", "F_OFF"},
         {{"F_D", "8.00000000000000"}, {"F_OFF", kOrigin}},
         256 * kPi / 3},
        {"Cube",
         "10",
         "20",
         {"F_A", "F_OFF", "F_ROTX", "F_ROTZ"},
         {{"F_A", "10.00000000000000"}, {"F_ROTZ", kUp}},
         1000},
        {"Cuboid",
         "10 20 5",
         "20 40 10",
         {"F_A", "F_B", "F_C", "F_OFF", "F_ROTX", "F_ROTZ"},
         {{"F_A", "20.00000000000000"}, {"F_B", "10.00000000000000"}, {"F_C", "5.00000000000000"}},
         1000},
        {"Torus",
         "2 10",
         "4 20",
         {"F_D1", "F_D2", "F_OFF", "F_ROT"},
         {{"F_D1", "20.00000000000000"}, {"F_D2", "4.00000000000000"}},
         80 * kPi * kPi},
        {"TorusSegment",
         "2 10 90",
         "4 20 90",
         {"F_D1", "F_D2", "F_ANGLE", "F_OFF", "F_ROT"},
         {{"F_D1", "20.00000000000000"},
          {"F_D2", "4.00000000000000"},
          {"F_ANGLE", "90.00000000000000"},
          {"F_OFF", kOrigin}},
         20 * kPi * kPi},
    };
    return cases;
}

// The feature's own column: its NX name and timestamp.
std::string featureColumn(NXOpen::Part* part, const std::string& name) {
    NXOpen::Features::Feature* feature = findFeatureByName(mzComStringC(name.c_str()), part);
    // A missing feature yields a text that is no valid column, so the caller fails on a readable
    // mismatch instead of on a null pointer. The timestamp is read from the feature, so callers
    // need not know when it was made.
    return feature == nullptr ? "<no feature>"
                              : name + "(" + std::to_string(feature->Timestamp()) + ")";
}

class primitives : public parametricTestC {};

TEST_F(primitives, eachPrimitiveMakesItsExpressionsColumnsAndSolid) {
    for (const primitiveCaseS& c : primitiveCases()) {
        SCOPED_TRACE(c.type);
        // Every case names its feature F, so each needs a part of its own; otherwise expressions
        // and columns of the case before would be counted too.
        freshPart(c.type);
        build({{"M1", {{"F", c.type, c.doubles}}}});
        EXPECT_EQ(expressionsStartingWith("F_"), c.expressions);
        for (const auto& [name, text] : c.texts) {
            EXPECT_EQ(expression(name), text) << name;
        }
        // The expected order is the feature's column first, then its expressions in the order they
        // were created, with nothing before, between or behind them.
        std::vector<std::string> expected = {featureColumn(part(), "F")};
        expected.insert(expected.end(), c.expressions.begin(), c.expressions.end());
        EXPECT_EQ(columns(), expected);
        EXPECT_EQ(cell("M1", 12, expected[0]), "YES");
        EXPECT_EQ(cell("M1", 9, "F_OFF"), kOrigin);
        // The tolerance is relative, one millionth of the volume, so that small and large solids
        // are held to the same accuracy: 0.001 for the cube of 1000.
        EXPECT_NEAR(solidVolume(), c.volume, c.volume * 1e-6);
    }
}

TEST_F(primitives, theCuboidRunsItsWidthAlongTheSketchXAndItsLengthAlongY) {
    build({{"M1", {{"F", "Cuboid", "10 20 5"}}}});
    std::vector<nxstandin::inspect::bodyInfoC> bodies = nxstandin::inspect::bodies(part()->Tag());
    // This has to stop the test, since the loop below reads the first body without a further
    // check.
    ASSERT_EQ(bodies.size(), 1u);
    // The values are the three minima, then the three maxima. Width 10 spans -5 to 5 in X and
    // length 20 spans -10 to 10 in Y, both centred on the origin, while height 5 rises from 0.
    const double box[6] = {-5, -10, 0, 5, 10, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(bodies[0].box[i], box[i], 1e-6) << "box value " << i;
    }
}

TEST_F(primitives, aLaterMemberAddsOnlyItsCellsAndItsRowGivesItsSizes) {
    for (const primitiveCaseS& c : primitiveCases()) {
        SCOPED_TRACE(c.type);
        freshPart(c.type);
        // Both members go into one build, so the second meets the feature the first has made. It
        // must reuse F and add only a row of cells.
        build({{"M1", {{"F", c.type, c.doubles}}}, {"M2", {{"F", c.type, c.doubledDoubles}}}});
        EXPECT_EQ(featuresNamed("F"), 1);
        EXPECT_EQ(expressionsStartingWith("F_"), c.expressions) << "the first member's only";
        EXPECT_EQ(expression(c.texts[0].first), c.texts[0].second) << "the first member's value";
        const std::string column = featureColumn(part(), "F");
        EXPECT_EQ(cell("M2", 12, column), "YES");
        for (const std::string& name : c.expressions) {
            // Only the presence of a cell is checked here, also for offsets and directions that do
            // not differ from the first member's. Whether the values are right shows in the volume
            // once the row is applied.
            EXPECT_NE(cell("M2", 9, name), "") << name << " of M2";
        }
        apply("M2");
        EXPECT_NEAR(solidVolume(), 8 * c.volume, 8 * c.volume * 1e-6) << "member 2";
        // Going back shows that the first member's row holds its own sizes. Had the build stored
        // them only in the expressions, member 2's row would have overwritten them for good.
        apply("M1");
        EXPECT_NEAR(solidVolume(), c.volume, c.volume * 1e-6) << "member 1 again";
    }
}

TEST_F(primitives, aConeOfThreeMembersIsOneFeatureWithFourExpressionsAndFiveColumns) {
    build({{"M1", {{"F", "Cone", "5 12"}}},
           {"M2", {{"F", "Cone", "6 12"}}},
           {"M3", {{"F", "Cone", "7 12"}}}});
    EXPECT_EQ(featuresNamed("F"), 1);
    EXPECT_EQ(expressionsStartingWith("F_").size(), 4u);
    // Five columns are the feature's own plus one for each of the four expressions; the second and
    // third members add none.
    EXPECT_EQ(columns().size(), 5u);
    // The cell holds the diameter, so radius 6 is stored as 12, and radius 7 of M3 as 14.
    EXPECT_EQ(cell("M2", 9, "F_D"), "12.00000000000000");
    EXPECT_EQ(cell("M3", 9, "F_D"), "14.00000000000000");
    EXPECT_EQ(cell("M3", 9, "F_ROT"), kUp);
}

TEST_F(primitives, theSphereColumnsGoRightBehindTheKeys) {
    build({{"M1", {{"C", "Cylinder", "5 20"}, {"S", "Sphere", "4", 0, 2, "0 0 18"}}}});
    const std::vector<std::string> got = columns();
    // Eight columns are three for the sphere (feature, diameter, offset) and five for the cylinder
    // (feature and four expressions). The check must stop the test before the entries are read by
    // index.
    ASSERT_EQ(got.size(), 8u);
    // The sphere is listed second in the member, yet its columns come first and push those of the
    // cylinder back to the fourth place.
    EXPECT_EQ(got[0], featureColumn(part(), "S"));
    EXPECT_EQ(got[1], "S_D");
    EXPECT_EQ(got[2], "S_OFF");
    EXPECT_EQ(got[3], featureColumn(part(), "C"));
}

TEST_F(primitives, aNameNxChangesStillFindsItsFeatureForTheNextMember) {
    build({{"M1", {{"Pin:1 A", "Cylinder", "5 20"}}}, {"M2", {{"Pin:1 A", "Cylinder", "6 20"}}}});
    // The feature name has only its colon replaced and keeps the space, whereas column and
    // expression names have both replaced: "Pin_1 A" against "Pin_1_A". A count of one shows that
    // M2 found the feature M1 had made.
    EXPECT_EQ(featuresNamed("Pin_1 A"), 1);
    const std::string column = featureColumn(part(), "Pin:1 A");
    // Without this stop a missing feature would leave no "(" to find, and the substr below would
    // throw.
    ASSERT_NE(column, "<no feature>");
    // The helper puts the name as given in front of the timestamp, so "Pin:1 A(1)" is cut down to
    // "(1)" and set behind the mended name.
    const std::string nxColumn = "Pin_1_A" + column.substr(column.find('('));
    EXPECT_EQ(nxColumn, "Pin_1_A(1)");
    EXPECT_EQ(cell("M1", 12, nxColumn), "YES");
    EXPECT_EQ(cell("M2", 12, nxColumn), "YES");
    EXPECT_EQ(cell("M2", 9, "Pin_1_A_D"), "12.00000000000000");
}

TEST_F(primitives, theCubesSecondMemberCellsAreStored) {
    // M2 differs from M1 in size and place at once, so a cell merely copied from the first member
    // would show up in F_A or in F_OFF.
    build({{"M1", {{"F", "Cube", "10"}}}, {"M2", {{"F", "Cube", "20", 0, 2, "1 2 3"}}}});
    EXPECT_EQ(cell("M2", 9, "F_A"), "20.00000000000000");
    EXPECT_EQ(cell("M2", 9, "F_OFF"), "Point(1.00000000000000,2.00000000000000,3.00000000000000)");
    EXPECT_EQ(cell("M2", 9, "F_ROTZ"), kUp);
    EXPECT_EQ(cell("M1", 9, "F_A"), "10.00000000000000");
}

TEST_F(primitives, theTorusSegmentOffsetIsAPointExpression) {
    build({{"M1", {{"F", "TorusSegment", "2 10 90", 0, 2, "1 2 3"}}}});
    // The offset is read from the expression itself, not from a cell, and lies away from the
    // origin, so a default of zero cannot pass for the right value.
    EXPECT_EQ(expression("F_OFF"), "Point(1.00000000000000,2.00000000000000,3.00000000000000)");
}

// A later member at another place, turned to another direction, or a cuboid whose two sides
// swap: applying its row moves and shapes the solid, as the body's box shows, and the first
// member's row brings the first box back.
TEST_F(primitives, aMemberElsewhereTurnedOrWithSwappedSidesGetsItsOwnBox) {
    using boxT = std::array<double, 6>; // min x y z, max x y z
    struct caseS {
        const char* m_label;
        featureUseS m_first;
        featureUseS m_second;
        boxT m_firstBox;
        boxT m_secondBox;
    };
    // The turned cylinder shows how the boxes come about: it starts at (30, 40, 50) and runs 20
    // along X, so X goes from 30 to 50, while radius 5 gives Y 35 to 45 and Z 45 to 55. The moved
    // cuboid has its base at Z -5 and height 5, hence Z -5 to 0.
    const caseS cases[] = {
        {"a cylinder moved",
         {"F", "Cylinder", "5 20", 0, 1, "0 0 0 0 0 1"},
         {"F", "Cylinder", "5 20", 0, 1, "30 40 50 0 0 1"},
         {-5, -5, 0, 5, 5, 20},
         {25, 35, 50, 35, 45, 70}},
        {"a cylinder moved and turned to +X",
         {"F", "Cylinder", "5 20", 0, 1, "0 0 0 0 0 1"},
         {"F", "Cylinder", "5 20", 0, 1, "30 40 50 1 0 0"},
         {-5, -5, 0, 5, 5, 20},
         {30, 35, 45, 50, 45, 55}},
        {"a cuboid whose width and length swap",
         {"F", "Cuboid", "10 20 5"},
         {"F", "Cuboid", "20 10 5"},
         {-5, -10, 0, 5, 10, 5},
         {-10, -5, 0, 10, 5, 5}},
        {"a cuboid moved",
         {"F", "Cuboid", "10 20 5"},
         {"F", "Cuboid", "10 20 5", 0, 2, "100 0 -5"},
         {-5, -10, 0, 5, 10, 5},
         {95, -10, -5, 105, 10, 0}},
    };
    // The ASSERT leaves only this lambda, not the test. It keeps the index below valid, and the
    // caller goes on with the next member or case.
    const auto expectBox = [&](const boxT& box, const std::string& label) {
        const std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(part()->Tag());
        ASSERT_EQ(bodies.size(), 1U) << label;
        for (size_t i = 0; i < box.size(); ++i) {
            EXPECT_NEAR(bodies[0].box[i], box[i], 1e-6) << label << ": box value " << i;
        }
    };
    int made = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        // The running number gives each case a part name of its own.
        freshPart("moved" + std::to_string(++made));
        build({{"M1", {c.m_first}}, {"M2", {c.m_second}}});
        // Member 2 comes first because the solid was built with member 1's values; checking member
        // 1 first would prove nothing about applying a row.
        apply("M2");
        expectBox(c.m_secondBox, "member 2");
        apply("M1");
        expectBox(c.m_firstBox, "member 1 again");
    }
}

TEST_F(primitives, aTorusSegmentOfAFullTurnIsTheTorus) {
    build({{"M1", {{"F", "TorusSegment", "2 10 360"}}}});
    // The expected volume is that of the torus "2 10" in the table, 80 pi squared, so a full turn
    // must leave no gap and count no overlap twice.
    EXPECT_NEAR(solidVolume(), 80 * kPi * kPi, 80 * kPi * kPi * 1e-6);
}

} // namespace
