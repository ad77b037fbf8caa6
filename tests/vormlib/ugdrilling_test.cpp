// Drillings as NX holes on a 40 × 30 × 20 block, checked by the volume they remove: the hole
// depth less the drill point, the countersink diameter, a counterbore with a countersink as a
// screw clearance hole with its neck chamfer, the inversion of drillings shaped at the exit,
// and every way back to the simple feature (no true drilling, no depth left, a hole off the
// body, a broken hole, an NX exception) with nothing left behind.
#include "vormlib/ugdrilling.h"

#include "vormlib/ugbodies.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/Features/Feature.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

constexpr double kDrillingBlockVolume = 40.0 * 30.0 * 20.0;

double frustum(double r1, double r2, double h) {
    return std::numbers::pi * h * (r1 * r1 + r1 * r2 + r2 * r2) / 3.0;
}

class drillingTest : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        nxstandin::testctl::makeBlock(workPart(), 40, 30, 20);
        m_body = getSolidBody(workPart());
    }
    void TearDown() override {
        m_tree = metaObjectC();
        geometryTestC::TearDown();
    }
    // Builds the drilling of the neutral values; answers the feature and sets retVal.
    NXOpen::Features::Feature* drill(const std::string& values, int32_t& retVal) {
        m_tree = metaTestSupport::parsed("PART(NAME(\"plate\") ITEMS(DRILLING(NAME(\"D1\") " +
                                         values + ")))");
        metaObjectC items(m_tree.childNamedAt(text("ITEMS")), 0);
        m_drilling = m3dFeatDrillingC(items.childAtPosition(0), 0);
        ugPartC part(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        part.ugActivePart = workPart();
        retVal = 0;
        return createDrilling(part, m_drilling, nullptr, retVal);
    }
    double removed() const {
        for (const auto& body : nxstandin::inspect::bodies(workPart())) {
            if (body.tag == m_body) {
                return kDrillingBlockVolume - body.volume;
            }
        }
        return -1;
    }
    size_t featureCount() const { return nxstandin::inspect::features(workPart()).size(); }

    metaObjectC m_tree;
    m3dFeatDrillingC m_drilling;
    tag_t m_body = NULL_TAG;
};

const char* const kDown = "STARTPOINT(20 15 20) DIRECTION(0 0 -1) ORIENTATION(1 0 0) ";

TEST_F(drillingTest, holeSizesByTheVolumeTheyRemove) {
    const double sink = 2.7; // a 90 degree countersink from Ø6.6 to Ø12
    struct caseS {
        const char* label;
        std::string values;
        double removed;
    };
    const caseS cases[] = {
        {"DEPTH 10 to the tip of a 90 degree point: 7.5 and the cone",
         "DEPTH(10) DIAMETER(5) SINKANGLE(90)",
         std::numbers::pi * 6.25 * 7.5 + std::numbers::pi * 6.25 * 2.5 / 3},
        {"countersunk Ø6.6, 90 degrees, Ø12",
         "DEPTH(10) DIAMETER(6.6) COUNTERSINKDEPTH(2.7) COUNTERSINKANGLE(90)",
         std::numbers::pi * 3.3 * 3.3 * 10 + frustum(6.0, 3.3, sink) -
             std::numbers::pi * 3.3 * 3.3 * sink},
        {"counterbored", "DEPTH(10) DIAMETER(5) COUNTERBOREDEPTH(3) COUNTERBOREDIAMETER(10)",
         std::numbers::pi * 25 * 3 + std::numbers::pi * 6.25 * 7},
        // The countersink becomes the neck chamfer: offset 1 at half of 90 degrees.
        {"counterbore and countersink: screw clearance with a neck chamfer",
         "DEPTH(10) DIAMETER(5) COUNTERBOREDEPTH(3) COUNTERBOREDIAMETER(10) "
         "COUNTERSINKDEPTH(1) COUNTERSINKANGLE(90)",
         std::numbers::pi * 25 * 3 + frustum(3.5, 2.5, 1) + std::numbers::pi * 6.25 * 6},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        int32_t retVal = -1;
        NXOpen::Features::Feature* hole = drill(kDown + c.values, retVal);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(retVal, 0);
        EXPECT_NEAR(removed(), c.removed, c.removed * 1e-6);
        hole->Suppress(); // the next hole starts from the plain block again
    }
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(drillingTest, aDrillingShapedAtItsExitOnlyIsInverted) {
    const double sink = 2.7;
    int32_t retVal = -1;
    // From below the block, through it, with the countersink at the top.
    NXOpen::Features::Feature* hole =
        drill("STARTPOINT(20 15 -5) DIRECTION(0 0 1) ORIENTATION(1 0 0) DEPTH(25) DIAMETER(6.6) "
              "ENDCOUNTERSINKDEPTH(2.7) ENDCOUNTERSINKANGLE(90)",
              retVal);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(m_drilling.isInverted(), 1);
    EXPECT_EQ(m_drilling.getStartPoint(), (vec3d{20, 15, 20}));
    EXPECT_NEAR(removed(),
                std::numbers::pi * 3.3 * 3.3 * 20 + frustum(6.0, 3.3, sink) -
                    std::numbers::pi * 3.3 * 3.3 * sink,
                1e-6 * kDrillingBlockVolume);
}

TEST_F(drillingTest, aTipWithAnEndCountersinkStaysAndDropsTheCountersink) {
    int32_t retVal = -1;
    NXOpen::Features::Feature* hole =
        drill(std::string(kDown) + "DEPTH(10) DIAMETER(5) SINKANGLE(90) ENDCOUNTERSINKDEPTH(1) "
                                   "ENDCOUNTERSINKANGLE(90)",
              retVal);
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(m_drilling.isInverted(), 0);
    EXPECT_NEAR(removed(), std::numbers::pi * 6.25 * 7.5 + std::numbers::pi * 6.25 * 2.5 / 3,
                1e-6 * kDrillingBlockVolume)
        << "a simple hole";
}

TEST_F(drillingTest, drillingsForTheSimpleFeatureLeaveNoHole) {
    struct caseS {
        const char* label;
        std::string values;
    };
    const caseS cases[] = {
        {"counterbores at both ends", std::string(kDown) +
                                          "DEPTH(10) DIAMETER(5) COUNTERBOREDEPTH(2) "
                                          "COUNTERBOREDIAMETER(8) ENDCOUNTERBOREDEPTH(2)"},
        {"a drill point as high as DEPTH",
         std::string(kDown) + "DEPTH(2.5) DIAMETER(5) SINKANGLE(90)"},
        {"a drill point higher than DEPTH",
         std::string(kDown) + "DEPTH(1) DIAMETER(5) SINKANGLE(90)"},
        {"off the body (670028)",
         "STARTPOINT(100 100 100) DIRECTION(0 0 -1) ORIENTATION(1 0 0) DEPTH(10) DIAMETER(5)"},
        {"drilled away from the body: broken",
         "STARTPOINT(20 15 20) DIRECTION(0 0 1) ORIENTATION(1 0 0) DEPTH(10) DIAMETER(5)"},
    };
    const size_t features = featureCount();
    const size_t syslog = nxstandin::inspect::syslog().size();
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        int32_t retVal = -1;
        EXPECT_EQ(drill(c.values, retVal), nullptr);
        EXPECT_EQ(retVal, 2);
        EXPECT_EQ(featureCount(), features) << "nothing left after the undo";
        EXPECT_NEAR(removed(), 0.0, 1e-6);
    }
    EXPECT_EQ(nxstandin::inspect::syslog().size(), syslog)
        << "670028 and a broken hole are not NX error reports";
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(drillingTest, aCommitThatMakesNoFeatureAnswersNullWithZero) {
    setThreshold(1);
    markLog();
    const size_t features = featureCount();
    nxstandin::testctl::commitNoFeatureNext();
    int32_t retVal = -1;
    EXPECT_EQ(drill(std::string(kDown) + "DEPTH(10) DIAMETER(5)", retVal), nullptr);
    EXPECT_EQ(retVal, 0) << "a failed drilling, not a request for the simple feature";
    EXPECT_EQ(featureCount(), features);
    EXPECT_NEAR(removed(), 0.0, 1e-6);
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty()) << "the call's mark is deleted";
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
    EXPECT_TRUE(warningsIn(lines()).empty());
}

TEST_F(drillingTest, anNXExceptionIsWarnedReportedAndUndone) {
    setThreshold(1);
    markLog();
    const size_t syslog = nxstandin::inspect::syslog().size();
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", 990406);
    int32_t retVal = -1;
    EXPECT_EQ(drill(std::string(kDown) + "DEPTH(10) DIAMETER(5)", retVal), nullptr);
    EXPECT_EQ(retVal, 2);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0) << "the builder is destroyed";
    EXPECT_GT(nxstandin::inspect::syslog().size(), syslog) << "reported with echo";
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 2U);
    EXPECT_EQ(warnings[0].level, 0);
    EXPECT_EQ(warnings[0].source, "Geometry engine; part 'plate', feature: D1");
    EXPECT_EQ(warnings[1], (warningS{75, "Geometry engine; part 'plate'",
                                     "Unable to convert D1 into a true drilling, attempting to "
                                     "translate to a simple feature"}));
}

} // namespace
