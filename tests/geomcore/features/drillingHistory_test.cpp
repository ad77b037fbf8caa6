// DRILLING and HISTORY through the item walk on a 40 x 30 x 20 block, checked by the volume the
// features remove: a hole the hole package makes and its record, a drilling the hole package
// refuses replaced by its alternate features built in the same walk, a drilling that fails, and
// the children of a history, sketches and planes included, each run once.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"

#include "model/meta/metaObjectC.h"

#include "nxstandin/TestControl.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "metaTestSupport.h"
#include "testSupport.h"

using namespace featureTest;

namespace {

constexpr double kDrilledBlockVolume = 40.0 * 30.0 * 20.0;
// A Ø5 drilling of DEPTH 10 with a 90 degree tip: a cylinder of 7.5 and the cone of 2.5.
const double kDrilledVolume = kPi * 2.5 * 2.5 * 7.5 + kPi * 2.5 * 2.5 * 2.5 / 3.0;

// The drilling D1 straight down from the middle of the top face.
std::string drilling(const std::string& history = "") {
    return "DRILLING(NAME(\"D1\") STARTPOINT(20 15 20) DIRECTION(0 0 -1) ORIENTATION(1 0 0) "
           "DEPTH(10) DIAMETER(5) SINKANGLE(90)" +
           history + ")";
}

std::string closedPolygon(const std::vector<std::pair<double, double>>& points) {
    std::string loop = "LOOP(";
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        loop += "LINE(POINT(" + std::to_string(a.first) + " " + std::to_string(a.second) +
                ") POINT(" + std::to_string(b.first) + " " + std::to_string(b.second) + ")) ";
    }
    return loop + ")";
}

// The drilling's shape as a sketch "s" in the plane x-z through the hole's axis and the CUT
// "c" revolving it about the axis (the profile starts above the top face).
std::string drilledShape() {
    return "SKETCH(NAME(\"s\") MAT(1 0 0 0 0 0 1 0 0 -1 0 0 20 15 20 1) " +
           closedPolygon({{0, 1}, {2.5, 1}, {2.5, -7.5}, {0, -10}}) +
           " CENTER(POINT(0 1) POINT(0 -10))) CUT(NAME(\"c\") TYP(ROTATE) USED(\"s\") "
           "PARAM(360 0 0))";
}

metaTreePtrT item(metaObjectC items, uint32_t position) {
    return items.childAtPosition(position);
}

class drillingHistoryTest : public featureCommandsTestC {};

TEST_F(drillingHistoryTest, aHoleIsDrilledAndRecordedUnderTheDrilling) {
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " " + drilling()));
    const std::vector<nxstandin::inspect::featureInfoC> holes = featuresOfType("HOLE PACKAGE");
    ASSERT_EQ(holes.size(), 1U);
    const tagEntryS record = featureRecord("D1");
    ASSERT_EQ(record.tags.count(), 1U);
    EXPECT_EQ(record.tags.at(0), holes[0].tag);
    EXPECT_NEAR(kDrilledBlockVolume - totalVolume(), kDrilledVolume, 1e-6 * kDrilledVolume);
}

TEST_F(drillingHistoryTest, aTappedHoleIsRecordedOnceBeforeItsThread) {
    // An M8 thread of length 12 in a Ø6.8 hole of DEPTH 15.
    const std::string thread =
        " ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD(THTYPE(\"Metric\") "
        "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(12) THDIA(8) THFEATDIA(6.8) "
        "THPITCH(1.25) THDIR(0) ANNOTHAXISDIR(0 0 -1) ANNOTHDIASTARTPNT(24 15 20) "
        "ANNOTHDIAENDPNT(24 15 8) ANNOFTDIASTARTPNT(23.4 15 20) ANNOFTDIAENDPNT(23.4 15 8))))))";
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) +
                                 " DRILLING(NAME(\"D1\") STARTPOINT(20 15 20) DIRECTION(0 0 -1) "
                                 "ORIENTATION(1 0 0) DEPTH(15) DIAMETER(6.8)" +
                                 thread + ")"));
    const std::vector<nxstandin::inspect::featureInfoC> holes = featuresOfType("HOLE PACKAGE");
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(current());
    ASSERT_EQ(holes.size(), 1U);
    ASSERT_EQ(threads.size(), 1U);
    const tagEntryS record = featureRecord("D1");
    ASSERT_EQ(record.tags.count(), 2U) << "the hole once, then its thread";
    EXPECT_EQ(record.tags.at(0), holes[0].tag);
    EXPECT_EQ(record.tags.at(1), threads[0].feature);
}

TEST_F(drillingHistoryTest, aRefusedHoleIsReplacedByItsAlternateFeaturesInTheSameWalk) {
    // The hole package cannot place the hole: the drilling becomes its alternate features.
    nxstandin::testctl::failNext("HolePackageBuilder::HolePosition", 990406);
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " " +
                                 drilling(" HISTORY(" + drilledShape() + ")") +
                                 " SKETCH(NAME(\"st\") " + placementAt(0, 0, 20) + " " +
                                 rectangleLoop(0, 0, 10, 10) +
                                 ") BASE(NAME(\"later\") TYP(EXTRUDE) USED(\"st\") PARAM(1 0 0))"));
    EXPECT_TRUE(featuresOfType("HOLE PACKAGE").empty());
    EXPECT_EQ(featureRecord("D1").tags.count(), 0U) << "no record for the drilling";
    EXPECT_EQ(sketchRecord("s_ALT_D1").tags.count(), 1U);
    EXPECT_EQ(featureRecord("c_ALT_D1").tags.count(), 1U);
    EXPECT_EQ(featureRecord("later").tags.count(), 1U) << "the walk goes on after them";
    EXPECT_EQ(part().featureTags.count(), 3U);
    const metaObjectC items(itemsNode(), 0);
    EXPECT_EQ(items.hasChildNamed(metaTestSupport::text("DRILLING")), 0);
    EXPECT_NEAR(kDrilledBlockVolume + 100.0 - totalVolume(), kDrilledVolume, 1e-6 * kDrilledVolume);
}

TEST_F(drillingHistoryTest, aRefusedHoleWithoutAlternateFeaturesIsReportedLost) {
    nxstandin::testctl::failNext("HolePackageBuilder::HolePosition", 990406);
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " " + drilling()));
    EXPECT_TRUE(featuresOfType("HOLE PACKAGE").empty());
    bool lost = false;
    for (const vormlibTest::warningS& warning : warnings()) {
        lost = lost || (warning.level == 25 &&
                        warning.message.find("Drilling 'D1' has no alternate features") !=
                            std::string::npos);
    }
    EXPECT_TRUE(lost) << "a lost hole is not a mere note";
    EXPECT_NEAR(totalVolume(), kDrilledBlockVolume, 1e-6);
}

// What NX refuses of a drilling is told at the drilling's place in the model, on the line after
// the text: the hole package's refusal (level 0) and the hand-over to the alternate features
// (level 75), and a thread that finds no cylinder face of the hole.
TEST_F(drillingHistoryTest, whatNxRefusesOfADrillingIsToldAtItsPlace) {
    // An M8 thread whose points lie 100 mm beside the hole.
    const std::string farThread =
        " ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD(THTYPE(\"Metric\") "
        "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(12) THDIA(8) THFEATDIA(6.8) "
        "THPITCH(1.25) THDIR(0) ANNOTHAXISDIR(0 0 -1) ANNOTHDIASTARTPNT(124 15 20) "
        "ANNOTHDIAENDPNT(124 15 8) ANNOFTDIASTARTPNT(123.4 15 20) ANNOFTDIAENDPNT(123.4 15 8))))))";
    struct caseS {
        const char* label;
        const char* failingCall; // made to fail once; nullptr: none
        std::string drilling;
        // The start of each warning that must carry the place; "" stands for NX's own message
        // of the level-0 refusal (its source names the feature).
        std::vector<std::string> told;
    };
    const caseS cases[] = {
        {"a refused hole",
         "HolePackageBuilder::HolePosition",
         drilling(" HISTORY(" + drilledShape() + ")"),
         {"", "Unable to convert D1 into a true drilling"}},
        {"a thread beside the hole",
         nullptr,
         "DRILLING(NAME(\"D1\") STARTPOINT(20 15 20) DIRECTION(0 0 -1) ORIENTATION(1 0 0) "
         "DEPTH(15) DIAMETER(6.8)" +
             farThread + ")",
         {"Failed to build thread on feature 'D1'"}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(std::string(c.label) + ".prt");
        if (c.failingCall != nullptr) {
            nxstandin::testctl::failNext(c.failingCall, 990406);
        }
        const std::string text = extrudedBlock(40, 30, 20) + "\n" + c.drilling;
        markLog();
        build(partNamed("BLOCK", text));
        const std::string place =
            "\nat line " +
            std::to_string(testSupport::lineOf(partNamed("BLOCK", text), "DRILLING(")) +
            ": DRILLING \"D1\"";
        const std::vector<vormlibTest::warningS> seen = warnings();
        for (const std::string& start : c.told) {
            bool found = false;
            for (const vormlibTest::warningS& warning : seen) {
                const bool matches =
                    start.empty() ? warning.level == 0 &&
                                        warning.source.find(", feature: D1") != std::string::npos
                                  : warning.message.rfind(start, 0) == 0;
                if (!matches) {
                    continue;
                }
                found = true;
                EXPECT_TRUE(warning.message.size() >= place.size() &&
                            warning.message.compare(warning.message.size() - place.size(),
                                                    place.size(), place) == 0)
                    << "'" << start << "': " << warning.message;
            }
            EXPECT_TRUE(found) << "no warning '" << start << "'";
        }
    }
}

TEST_F(drillingHistoryTest, aDrillingThatCannotBeMadeEndsTheBuildNamingDrillingAndPart) {
    preparePart(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " " + drilling()));
    runNode(item(metaObjectC(itemsNode(), 0), 1));
    ASSERT_EQ(featureRecord("block").tags.count(), 1U);
    // The hole's commit makes no feature: no hole and no request for the alternate features.
    nxstandin::testctl::commitNoFeatureNext();
    try {
        runNode(item(metaObjectC(itemsNode(), 0), 2));
        FAIL() << "no error";
    } catch (const errorC& error) {
        EXPECT_EQ(error.message().toUtf8(), "Unable to create drilling 'D1' in part 'BLOCK'.");
    }
    EXPECT_EQ(featureRecord("D1").tags.count(), 0U);
    EXPECT_NEAR(totalVolume(), kDrilledBlockVolume, 1e-6);
}

TEST_F(drillingHistoryTest, aHistoryBuildsEveryChildOnceSketchesAndPlanesIncluded) {
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " HISTORY(PLANE(NAME(\"P\") TYP(XY) " +
                                 placementAt(0, 0, 5) + ") UNKNOWN(NAME(\"u\")) " + drilledShape() +
                                 ")"));
    EXPECT_EQ(featureRecord("P").tags.count(), 1U) << "a plane child is built";
    EXPECT_EQ(sketchRecord("s").tags.count(), 1U);
    EXPECT_EQ(objectsOfType(UF_sketch_type).size(), 2U) << "the cut found the sketch built";
    EXPECT_EQ(featureRecord("c").tags.count(), 1U);
    EXPECT_NEAR(kDrilledBlockVolume - totalVolume(), kDrilledVolume, 1e-6 * kDrilledVolume);
}

TEST_F(drillingHistoryTest, aRefusedHoleInAHistoryIsReplacedThereAndBuiltByItsWalk) {
    nxstandin::testctl::failNext("HolePackageBuilder::HolePosition", 990406);
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " HISTORY(" +
                                 drilling(" HISTORY(" + drilledShape() + ")") + ")"));
    EXPECT_EQ(featureRecord("D1").tags.count(), 0U);
    EXPECT_EQ(sketchRecord("s_ALT_D1").tags.count(), 1U);
    EXPECT_EQ(featureRecord("c_ALT_D1").tags.count(), 1U);
    EXPECT_NEAR(kDrilledBlockVolume - totalVolume(), kDrilledVolume, 1e-6 * kDrilledVolume);
}

TEST_F(drillingHistoryTest, anEmptyHistoryDoesNothing) {
    build(partNamed("BLOCK", extrudedBlock(40, 30, 20) + " HISTORY()"));
    EXPECT_EQ(part().featureTags.count(), 1U);
    EXPECT_NEAR(totalVolume(), kDrilledBlockVolume, 1e-6);
}

TEST_F(drillingHistoryTest, aFailingChildEndsTheHistory) {
    preparePart(partNamed("BLOCK", extrudedBlock(40, 30, 20) +
                                       " HISTORY(BASE(NAME(\"x\") TYP(EXTRUDE) USED(\"nowhere\") " +
                                       "PARAM(1 0 0)) " + drilledShape() + ")"));
    EXPECT_THROW(runItems(), errorC);
    EXPECT_EQ(featureRecord("c").tags.count(), 0U) << "the later children are not built";
    EXPECT_NEAR(totalVolume(), kDrilledBlockVolume, 1e-6);
}

} // namespace
