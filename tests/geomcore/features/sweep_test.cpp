// SWEEP through the item walk, checked by volume: a ruled frustum between a 10 x 10 square at
// z = 0 and a 5 x 5 square at z = 10 (same centre), the second sketch facing away and mirrored,
// the frustum cut from a block, sweeps that make nothing (a sketch list of the wrong length, a
// cut with no body), a section sketch built before the sweep, and reverseLoops back to 0
// afterwards.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"

#include "model/features/m3dSketchC.h"
#include "model/m3d/matrixC4x4.h"

#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metaTestSupport.h"

using namespace featureTest;

namespace {

// h/3 (A1 + A2 + sqrt(A1 A2)) with A1 = 100, A2 = 25, h = 10.
constexpr double kFrustumVolume = 10.0 / 3.0 * (100.0 + 25.0 + 50.0);

// The 10 x 10 square at z = 0 and the 5 x 5 square at z = 10 over the same centre (5, 5).
std::string bottomSketch() {
    return "SKETCH(NAME(\"s1\") " + placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 10, 10) + ")";
}
std::string topSketch() {
    return "SKETCH(NAME(\"s2\") " + placementAt(0, 0, 10) + " " +
           rectangleLoop(2.5, 2.5, 7.5, 7.5) + ")";
}
// The same top square drawn in a frame whose normal points down (y flipped with it).
std::string reversedTopSketch() {
    return "SKETCH(NAME(\"s2\") MAT(1 0 0 0 0 -1 0 0 0 0 -1 0 0 0 10 1) " +
           rectangleLoop(2.5, -7.5, 7.5, -2.5) + ")";
}

std::string sweep(const std::string& names, const std::string& more = "") {
    return "SWEEP(NAME(\"sw\") SWEEPSKLIST(" + names + ")" + more + ")";
}

class sweepTest : public featureCommandsTestC {
protected:
    // The normal (z row) of the sketch's MAT as the model holds it now.
    vec3d normalOf(const std::string& sketchName) {
        const metaObjectC items(itemsNode(), 0);
        for (int32_t i = 0; i < items.childCount(); ++i) {
            const metaTreePtrT node = items.childAtPosition(static_cast<uint32_t>(i));
            m3dSketchC sketch(node, 0);
            mzComStringC name;
            (void)m3dFeatGenC(node, 0).getName(name);
            if (metaObjectC(node, 0).hasTag(metaTestSupport::text("SKETCH")) != 0 &&
                name.toUtf8() == sketchName) {
                const mat4x4d m = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
                return {m.m[2][0], m.m[2][1], m.m[2][2]};
            }
        }
        ADD_FAILURE() << "no sketch " << sketchName;
        return {};
    }
};

TEST_F(sweepTest, aFirstBodySweepIsTheRuledFrustumAlone) {
    build(partNamed("P", bottomSketch() + " " + topSketch() + " " + sweep("\"s1\" \"s2\"")));
    EXPECT_NEAR(totalVolume(), kFrustumVolume, 1e-6 * kFrustumVolume);
    const tagEntryS record = featureRecord("sw");
    ASSERT_EQ(record.tags.count(), 1U) << "only the ruled feature, no boolean";
    EXPECT_EQ(featuresOfType("RULED").size(), 1U);
    EXPECT_EQ(part().firstBody, 0);
    EXPECT_EQ(part().reverseLoops, 0);
}

TEST_F(sweepTest, aSecondSketchFacingAwayIsMirroredAndTheLoopsResetAfterwards) {
    build(partNamed("P", bottomSketch() + " " + reversedTopSketch() + " " + sweep("\"s1\" \"s2\"") +
                             " SKETCH(NAME(\"later\") " + placementAt(0, 0, 10) + " " +
                             rectangleLoop(3, 3, 7, 7) +
                             ") BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"later\") PARAM(2 0 0))"));
    const vec3d mirrored = normalOf("s2");
    EXPECT_NEAR(mirrored.x, 0.0, 1e-12);
    EXPECT_NEAR(mirrored.y, 0.0, 1e-12);
    EXPECT_NEAR(mirrored.z, 1.0, 1e-12) << "the mirrored sketch faces the first one's way";
    EXPECT_EQ(part().reverseLoops, 0) << "later sketches are built unreversed";
    EXPECT_EQ(featureRecord("b").tags.count(), 1U);
    EXPECT_NEAR(totalVolume(), kFrustumVolume + 32.0, 1e-6 * kFrustumVolume);
}

TEST_F(sweepTest, aSweepWithSolidOpCutsTheFrustumFromTheBlock) {
    nxstandin::testctl::makeBlock(current(), 20.0, 20.0, 20.0, {-5.0, -5.0, -5.0});
    preparePart(partNamed("P", bottomSketch() + " " + topSketch() + " " +
                                   sweep("\"s1\" \"s2\"", " SOLIDOP(1)")));
    part().firstBody = 0;
    runItems();
    EXPECT_NEAR(totalVolume(), 8000.0 - kFrustumVolume, 1e-6 * 8000.0);
    EXPECT_EQ(featureRecord("sw").tags.count(), 2U) << "the ruled feature, then the subtract";
    ASSERT_EQ(bodies().size(), 1U);
}

TEST_F(sweepTest, aSweepThatMakesNothingIsToldAtItsPlace) {
    // A sketch list of other than two names, and a cut on a part with no body yet: no section
    // is built, no solid made, and the warnings name the sweep, the cause and its place.
    struct caseS {
        const char* names;
        const char* more;
        std::vector<std::string> messages;
    };
    const std::string place = "\nat line 1: SWEEP \"sw\"";
    const std::string listFault = "Error during the creation of a sweep feature: 'sw': its "
                                  "SWEEPSKLIST holds ";
    const caseS cases[] = {
        {"\"s1\"",
         "",
         {listFault + "1 name, a sweep joins two sections; the sweep is left out" + place}},
        {"\"s1\" \"s2\" \"s1\"",
         "",
         {listFault + "3 names, a sweep joins two sections; the sweep is left out" + place}},
        {"\"s1\" \"s2\"",
         " SOLIDOP(1)",
         {"Error on creating cut feature 'sw'" + place,
          "no body to cut from yet; the cut is left out" + place}},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(std::string(c.names) + c.more);
        freshPart("nothing" + std::to_string(index++));
        markLog();
        build(partNamed("P", bottomSketch() + " " + topSketch() + " " + sweep(c.names, c.more)));
        EXPECT_TRUE(bodies().empty());
        EXPECT_EQ(part().featureTags.count(), 0U);
        EXPECT_EQ(part().sketchTags.count(), 0U) << "no section sketch is built";
        EXPECT_EQ(part().firstBody, 1);
        std::vector<vormlibTest::warningS> expected;
        for (const std::string& message : c.messages) {
            expected.push_back({0, "Geometry engine; part 'P'", message});
        }
        EXPECT_EQ(warnings(), expected);
    }
}

TEST_F(sweepTest, aSectionSketchBuiltEarlierGivesItsOwnCurves) {
    // s1 is built before the sweep, another sketch after it; the sweep must still take s1's
    // curves for its first section, and still mirror the reversed s2 against s1's normal.
    build(partNamed("P", bottomSketch() + " " + reversedTopSketch() + " HISTORY(" + bottomSketch() +
                             ") HISTORY(SKETCH(NAME(\"other\") " + placementAt(0, 0, -30) + " " +
                             rectangleLoop(0, 0, 30, 30) + ")) " + sweep("\"s1\" \"s2\"")));
    EXPECT_NEAR(totalVolume(), kFrustumVolume, 1e-6 * kFrustumVolume);
    EXPECT_NEAR(normalOf("s2").z, 1.0, 1e-12);
}

TEST_F(sweepTest, aSectionSketchThatCannotBeFoundSkipsTheSweepWithAWarning) {
    // The warning names the sweep, which section is missing and the sweep's place.
    struct caseS {
        const char* list;
        const char* cause;
    };
    const caseS cases[] = {
        {"\"s1\" \"nowhere\"", "its second section names no SKETCH 'nowhere' (SWEEPSKLIST)"},
        {"\"gone\" \"s1\"", "its first section names no SKETCH 'gone' (SWEEPSKLIST)"},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.list);
        freshPart("missing" + std::to_string(index++));
        markLog();
        build(partNamed("P", bottomSketch() + " " + sweep(c.list)));
        const std::vector<vormlibTest::warningS> expected{
            {0, "Geometry engine; part 'P'",
             "Error during the creation of a sweep feature: 'sw': " + std::string(c.cause) +
                 "; the sweep is left out\nat line 1: SWEEP \"sw\""}};
        EXPECT_EQ(warnings(), expected);
        EXPECT_TRUE(bodies().empty());
        EXPECT_EQ(featureRecord("sw").tags.count(), 0U);
        EXPECT_EQ(part().firstBody, 1);
    }
}

TEST_F(sweepTest, aRuledFeatureNxRefusesEndsTheBuildWithWarningAndError) {
    // A section of two loops is no one closed loop: NX refuses the ruled feature.
    preparePart(partNamed("P", "SKETCH(NAME(\"s1\") " + placementAt(0, 0, 0) + " " +
                                   rectangleLoop(0, 0, 10, 10) + " " +
                                   rectangleLoop(20, 0, 30, 10) + ") " + topSketch() + " " +
                                   sweep("\"s1\" \"s2\"")));
    try {
        runItems();
        FAIL() << "no error";
    } catch (const errorC& error) {
        const std::string text = error.message().toUtf8();
        EXPECT_NE(text.find("Sweep fehlgeschlagen: 'sw'. Reason: "), std::string::npos) << text;
    }
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].level, 0);
    EXPECT_EQ(found[0].message.rfind("Sweep fehlgeschlagen: 'sw': ", 0), 0U) << found[0];
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(part().reverseLoops, 0);
}

} // namespace
