// FEATPATTERN through the item walk, checked by the solids and NX features it leaves: each
// layout (linear grid, grid with a hole, two directions, general points, circle) as one NX
// pattern of its kind, counts and spacing, in an identity and a turned pattern sketch; a
// body-creating base as an instance set with its missing places suppressed and the WCS kept, also
// when NX refuses the set; the rotation-centre test and NX's refusals resolved into individual
// features, or reported lost when the pattern cannot be unrolled; the base feature not found;
// the base feature's threads patterned and reordered; and the names a long NAME gives.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/WCS.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace featureTest;

namespace {

using pointsT = std::vector<std::pair<double, double>>;

std::string exactNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

std::string extrude(const std::string& keyword, const std::string& name, const std::string& used,
                    const std::string& param, const std::string& extra = "") {
    return keyword + "(NAME(\"" + name + "\") TYP(EXTRUDE) USED(\"" + used + "\") PARAM(" + param +
           ")" + extra + ")";
}

// A plate lx × ly × 10 with the Ø6 through hole HOLE1 at (x, y); extra goes into the CUT.
std::string plateWithHole(double lx, double ly, double x, double y, const std::string& extra = "") {
    return sketch("sb", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, lx, ly)) + " " +
           extrude("BASE", "block", "sb", "10 0 0") + " " +
           sketch("sh", placementAt(0, 0, 10) + " " + circleLoop(x, y, 3)) + " " +
           extrude("CUT", "HOLE1", "sh", "10 1 0", extra);
}

// The 40 × 20 × 10 block with its hole at (10, 10).
std::string blockWithHole(const std::string& extra = "") {
    return plateWithHole(40, 20, 10, 10, extra);
}

// The pattern sketch's placement: the identity, or turned by 90° about z (sketch x along the
// part's y); the part point (x, y) lies at the sketch point sketchPoint(x, y).
struct sketchFrameS {
    const char* label;
    const char* mat;
    bool turned;
};
constexpr sketchFrameS kFrames[] = {
    {"identity sketch", "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)", false},
    {"sketch turned 90 degrees", "MAT(0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1)", true},
};

std::pair<double, double> sketchPoint(const sketchFrameS& frame, double x, double y) {
    return frame.turned ? std::pair<double, double>{y, -x} : std::pair<double, double>{x, y};
}

std::string pointList(const sketchFrameS& frame, const pointsT& partPoints) {
    std::string list;
    for (const auto& [x, y] : partPoints) {
        const auto [u, v] = sketchPoint(frame, x, y);
        list += "POINT(" + exactNumber(u) + " " + exactNumber(v) + ") ";
    }
    return list;
}

// A FEATPATTERN of base (reference point at (x, y, 0)) over the part points.
std::string patternOf(const std::string& name, const std::string& base, double x, double y,
                      const sketchFrameS& frame, const pointsT& partPoints,
                      const std::string& sketchExtra = "") {
    return "FEATPATTERN(NAME(\"" + name + "\") FPBASEFEAT(NAME(\"" + base + "\") POINT3D(" +
           exactNumber(x) + " " + exactNumber(y) + " 0)) FPSKETCH(" + frame.mat +
           " FPSKETCHPOINTS(" + pointList(frame, partPoints) + ")" + sketchExtra + "))";
}

// count points evenly on the circle of radius 15 about (30, 30), from (30, 15) on.
pointsT onCircle(int count) {
    pointsT points;
    for (int k = 0; k < count; ++k) {
        const double angle = (270.0 + 360.0 / count * k) * kPi / 180.0;
        points.emplace_back(30.0 + 15.0 * std::cos(angle), 30.0 + 15.0 * std::sin(angle));
    }
    return points;
}

std::string nameBeforeTimestamp(const std::string& name) {
    return name.substr(0, name.rfind('('));
}

class featurePatternTest : public featureCommandsTestC {
protected:
    std::vector<nxstandin::inspect::featureInfoC> patternFeatures() const {
        return featuresOfType("Pattern Feature");
    }
    // The names of the pattern's instances ("Instance[x][y]"), in NX's order.
    std::vector<std::string> instanceNames(tag_t pattern) const {
        std::vector<std::string> names;
        auto* container = dynamic_cast<NXOpen::Features::IContainerFeature*>(
            NXOpen::NXObjectManager::Get(pattern));
        if (container == nullptr) {
            return names;
        }
        for (NXOpen::Features::Feature* member : container->GetFeatures()) {
            names.push_back(nameBeforeTimestamp(NXStr2Str(member->GetFeatureName()).toUtf8()));
        }
        return names;
    }
    static NXOpen::Part* workPart() { return NXOpen::Session::GetSession()->Parts()->Work(); }
    // Builds every item but the pattern, one node at a time, and answers the pattern's node.
    metaTreePtrT buildAllButThePattern() {
        metaObjectC items(itemsNode(), 0);
        metaTreePtrT pattern = 0;
        for (int32_t i = 0; i < items.childCount(); ++i) {
            const metaTreePtrT child = items.childAtPosition(static_cast<uint32_t>(i));
            if (metaObjectC(child, 0).hasTag(mzComStringC("FEATPATTERN")) != 0) {
                pattern = child;
                continue;
            }
            runNode(child);
        }
        return pattern;
    }
    // A WCS of the user's away from the absolute frame: moved to (1, 2, 3) and turned by 90°
    // about z.
    static void setTheUsersWcs() {
        workPart()->WCS()->SetOriginAndMatrix(NXOpen::Point3d{1.0, 2.0, 3.0},
                                              NXOpen::Matrix3x3{0, 1, 0, -1, 0, 0, 0, 0, 1});
    }
    static void expectTheUsersWcs() {
        NXOpen::CartesianCoordinateSystem* wcs = workPart()->WCS()->CoordinateSystem();
        const NXOpen::Point3d origin = wcs->Origin();
        const NXOpen::Matrix3x3 axes = wcs->Orientation();
        EXPECT_DOUBLE_EQ(origin.X, 1.0);
        EXPECT_DOUBLE_EQ(origin.Y, 2.0);
        EXPECT_DOUBLE_EQ(origin.Z, 3.0);
        EXPECT_NEAR(axes.Xy, 1.0, 1e-12);
        EXPECT_NEAR(axes.Yx, -1.0, 1e-12);
        EXPECT_NEAR(axes.Zz, 1.0, 1e-12);
    }
    // The 5 × 5 × 5 cube "cube" (a body-creating BASE) patterned to the points.
    static std::string cubePatternedTo(const pointsT& points) {
        return partWithSettings(
            sketch("sc", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 5, 5)) + " " +
            extrude("BASE", "cube", "sc", "5 0 0") + " " +
            patternOf("PAT", "cube", 2.5, 2.5, kFrames[0], points));
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const vormlibTest::warningS& warning : warnings()) {
            texts.push_back(warning.message);
        }
        return texts;
    }
};

// The pattern kinds of the part file.
constexpr int kRectangular = 0;
constexpr int kCircular = 1;
constexpr int kGeneral = 5;

struct layoutCaseS {
    const char* label;
    std::string plate;
    pointsT points;
    double volume;
    int faces;
    std::vector<std::string> instances;
    int patternType;
    // The pattern's counts, pitches and angle as the part file records its last build; empty
    // for a general pattern, which has none.
    std::string builtFrom;
};

// The kind of pattern NX made (0 rectangular, 1 circular, 5 general) and what it was built
// from, as the part file records the one pattern feature of the part.
struct patternRecordS {
    int type = -1;
    std::string builtFrom;
};

patternRecordS patternRecordIn(const std::string& partFile) {
    patternRecordS record;
    const size_t feature = partFile.find("\"type\": \"Pattern Feature\"");
    if (feature == std::string::npos) {
        return record;
    }
    const size_t typeKey = partFile.find("\"patternType\"", feature);
    const std::string valueKey = "\"value\": ";
    const size_t value = partFile.find(valueKey, typeKey);
    if (typeKey != std::string::npos && value != std::string::npos) {
        record.type = std::stoi(partFile.substr(value + valueKey.size()));
    }
    const std::string builtKey = "\"builtFrom\": \"";
    const size_t built = partFile.find(builtKey, feature);
    if (built != std::string::npos) {
        const size_t from = built + builtKey.size();
        record.builtFrom = partFile.substr(from, partFile.find('"', from) - from);
    }
    return record;
}

TEST_F(featurePatternTest, eachLayoutBecomesOneNxPatternOfItsKind) {
    const layoutCaseS cases[] = {
        {"3 x 1, pitch 10",
         blockWithHole(),
         {{10, 10}, {20, 10}, {30, 10}},
         8000.0 - 270.0 * kPi,
         9,
         {"Instance[1][0]", "Instance[2][0]"},
         kRectangular,
         "xCount=3;xPitch=10;"},
        {"4 x 1, pitch 8, position (1, 0) left out",
         blockWithHole(),
         {{10, 10}, {26, 10}, {34, 10}},
         8000.0 - 270.0 * kPi,
         9,
         {"Instance[2][0]", "Instance[3][0]"},
         kRectangular,
         "xCount=4;xPitch=8;"},
        {"2 x 2",
         plateWithHole(40, 20, 10, 5),
         {{10, 5}, {20, 5}, {10, 15}, {20, 15}},
         8000.0 - 360.0 * kPi,
         10,
         {"Instance[0][1]", "Instance[1][0]", "Instance[1][1]"},
         kRectangular,
         "xCount=2;xPitch=10;yCount=2;yPitch=10;"},
        {"no grid, no circle: general",
         blockWithHole(),
         {{10, 10}, {17, 13}, {31, 6}, {24, 15.5}},
         8000.0 - 360.0 * kPi,
         10,
         {"Instance[1][0]", "Instance[2][0]", "Instance[3][0]", "Instance[4][0]"},
         kGeneral,
         ""},
        // Six points on a circle lie on a lattice of 30 and 150 degrees: the linear layout,
        // tried first, takes them as a 3 x 3 grid of which three places are left out.
        {"six on a circle: a 3 x 3 grid of 15",
         plateWithHole(60, 60, 30, 15),
         onCircle(6),
         36000.0 - 540.0 * kPi,
         12,
         {"Instance[0][1]", "Instance[1][0]", "Instance[1][2]", "Instance[2][1]", "Instance[2][2]"},
         kRectangular,
         "xCount=3;xPitch=15;yCount=3;yPitch=15;"},
        {"five on a circle, 72 degrees",
         plateWithHole(60, 60, 30, 15),
         onCircle(5),
         36000.0 - 450.0 * kPi,
         11,
         {"Instance[1][0]", "Instance[2][0]", "Instance[3][0]", "Instance[4][0]"},
         kCircular,
         "angle=72;count=5;"},
    };
    for (const sketchFrameS& frame : kFrames) {
        for (const layoutCaseS& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", " + frame.label);
            freshPart(std::string(c.label) + frame.label + ".prt");
            const double baseX = c.points.front().first;
            const double baseY = c.points.front().second;
            build(partWithSettings(c.plate + " " +
                                   patternOf("PAT", "HOLE1", baseX, baseY, frame, c.points)));
            ASSERT_EQ(bodies().size(), 1U);
            EXPECT_NEAR(bodies()[0].volume, c.volume, 1e-6 * c.volume);
            EXPECT_EQ(bodies()[0].faceCount, c.faces);
            const std::vector<nxstandin::inspect::featureInfoC> patterns = patternFeatures();
            ASSERT_EQ(patterns.size(), 1U);
            EXPECT_EQ(instanceNames(patterns[0].tag), c.instances);
            const patternRecordS made =
                patternRecordIn(nxstandin::inspect::partFileText(current()));
            EXPECT_EQ(made.type, c.patternType);
            EXPECT_EQ(made.builtFrom, c.builtFrom);
            EXPECT_EQ(nameBeforeTimestamp(patterns[0].name), "PAT");
            const tagEntryS record = featureRecord("PAT");
            ASSERT_EQ(record.tags.count(), 1U);
            EXPECT_EQ(record.tags.at(0), patterns[0].tag);
            EXPECT_EQ(part().featureTags.count(), 3U) << "no individual copies";
            EXPECT_TRUE(warnings().empty());
            EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
            EXPECT_EQ(nxstandin::inspect::liveLists(), 0U);
        }
    }
}

// A circle that steps clockwise in the sketch turns the pattern about the reversed normal. On a
// plate that ends at x = 34 every copy lands on its point and cuts the plate; copies turned the
// other way would lie beyond the plate's edge and cut nothing.
TEST_F(featurePatternTest, aClockwiseCircleTurnsThePatternOntoItsPoints) {
    pointsT points;
    for (int k = 0; k < 4; ++k) {
        const double angle = (270.0 - 50.0 * k) * kPi / 180.0;
        points.emplace_back(30.0 + 15.0 * std::cos(angle), 30.0 + 15.0 * std::sin(angle));
    }
    for (const sketchFrameS& frame : kFrames) {
        SCOPED_TRACE(frame.label);
        freshPart(std::string("clockwise") + frame.label + ".prt");
        build(partWithSettings(plateWithHole(34, 60, 30, 15) + " " +
                               patternOf("PAT", "HOLE1", 30, 15, frame, points)));
        ASSERT_EQ(bodies().size(), 1U);
        EXPECT_NEAR(bodies()[0].volume, 20400.0 - 360.0 * kPi, 1e-6 * 20400.0);
        EXPECT_EQ(patternFeatures().size(), 1U);
        EXPECT_TRUE(warnings().empty());
    }
}

struct instanceSetCaseS {
    const char* label;
    pointsT points;
    std::vector<int32_t> suppressed;
    size_t cubes;
};

TEST_F(featurePatternTest, aBodyCreatingBaseBecomesAnInstanceSetWithItsMissingPlacesSuppressed) {
    const instanceSetCaseS cases[] = {
        // Grid index 2 (x 0, y 1) has no point: list position y + yCount·x = 1.
        {"2 x 3 without (0, 1)",
         {{2.5, 2.5}, {12.5, 2.5}, {12.5, 12.5}, {2.5, 22.5}, {12.5, 22.5}},
         {1},
         5},
        // Three corners of a square: the detected grid lacks its far corner (x 1, y 1).
        {"2 x 2 without its far corner", {{2.5, 2.5}, {12.5, 2.5}, {12.5, 12.5}}, {3}, 3},
    };
    for (const instanceSetCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(std::string(c.label) + ".prt");
        const size_t earlierWarnings = messages().size();
        setTheUsersWcs();
        build(cubePatternedTo(c.points));
        const std::vector<nxstandin::inspect::bodyInfoC> cubes = bodies();
        ASSERT_EQ(cubes.size(), c.cubes);
        for (const nxstandin::inspect::bodyInfoC& cube : cubes) {
            EXPECT_NEAR(cube.volume, 125.0, 1e-9);
        }
        const std::vector<nxstandin::inspect::featureInfoC> sets = featuresOfType("linear_iset");
        ASSERT_EQ(sets.size(), 1U);
        uf_list_p_t instances = NULL_TAG;
        ASSERT_EQ(UF_MODL_ask_instance(sets[0].tag, &instances), 0);
        int count = 0;
        ASSERT_EQ(UF_MODL_ask_list_count(instances, &count), 0);
        std::vector<int32_t> suppressed;
        for (int i = 0; i < count; ++i) {
            tag_t instance = NULL_TAG;
            ASSERT_EQ(UF_MODL_ask_list_item(instances, i, &instance), 0);
            int isSuppressed = 0;
            ASSERT_EQ(UF_MODL_ask_suppress_feature(instance, &isSuppressed), 0);
            if (isSuppressed != 0) {
                suppressed.push_back(i);
            }
        }
        ASSERT_EQ(UF_MODL_delete_list(&instances), 0);
        EXPECT_EQ(suppressed, c.suppressed);
        EXPECT_EQ(featureRecord("PAT").tags.count(), 1U);

        expectTheUsersWcs();
        const std::vector<std::string> expected{
            "Failed to create feature pattern for feature '" +
            featuresOfType("EXTRUDE").at(0).name +
            "': . Creating an instance iset instead.\nat line 1: "
            "FEATPATTERN \"PAT\""};
        const std::vector<std::string> all = messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(earlierWarnings, all.size())),
                                           all.end()),
                  expected);
    }
}

// NX refusing to suppress the copies at the places a grid has no point for: the part holds a
// copy the model does not ask for, told as a loss at the pattern.
TEST_F(featurePatternTest, aSuppressionNXRefusesIsALossToldAtThePattern) {
    setTheUsersWcs();
    const size_t earlierWarnings = messages().size();
    nxstandin::testctl::failNext("UF_MODL_suppress_feature", 990001);
    build(cubePatternedTo({{2.5, 2.5}, {12.5, 2.5}, {12.5, 12.5}, {2.5, 22.5}, {12.5, 22.5}}));
    EXPECT_EQ(bodies().size(), 6U) << "the copy at (0, 1) stays";
    const std::vector<std::string> all = messages();
    const std::vector<std::string> told(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(earlierWarnings, all.size())),
        all.end());
    const std::string lost = "Pattern 'PAT': the copies at 1 place of its grid that it has no "
                             "point for are not suppressed: the part holds them: NX refused it (";
    const auto found = std::find_if(told.begin(), told.end(), [&](const std::string& message) {
        return message.rfind(lost, 0) == 0;
    });
    ASSERT_NE(found, told.end());
    EXPECT_TRUE(found->ends_with(")\nat line 1: FEATPATTERN \"PAT\"")) << *found;
}

// NX refusing the instance set: the WCS the set needed along the grid is the user's again, and
// the cube's copies are built one by one instead.
TEST_F(featurePatternTest, aRefusedInstanceSetPutsTheWcsBackAndBuildsTheCopies) {
    setTheUsersWcs();
    nxstandin::testctl::failNext("UF_MODL_create_linear_iset", NX_ERR_FEATURE_PARAMETER);
    // The copies touch: each unites with the cube (NX unites no solids apart).
    build(cubePatternedTo({{2.5, 2.5}, {7.5, 2.5}, {2.5, 7.5}, {7.5, 7.5}}));
    EXPECT_TRUE(featuresOfType("linear_iset").empty());
    EXPECT_EQ(featuresOfType("EXTRUDE").size(), 4U) << "the cube and its three copies";
    EXPECT_NEAR(totalVolume(), 4 * 125.0, 1e-9);
    expectTheUsersWcs();
    const std::vector<std::string> found = messages();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back(),
              "Failed to create feature pattern 'PAT' for feature 'cube'. The "
              "pattern will be resolved as individual features.\nat line 1: FEATPATTERN \"PAT\"");
}

TEST_F(featurePatternTest, aRotationCentreOffTheDetectedCentreResolvesThePatternIntoCopies) {
    nxstandin::testctl::setDistanceTolerance(1e-6);
    freshPart("rotation centre.prt");
    build(partWithSettings(plateWithHole(60, 60, 30, 15) + " " +
                           patternOf("PAT", "HOLE1", 30, 15, kFrames[0], onCircle(6),
                                     " FPSKETCHROTCP(30.000002 30)")));
    EXPECT_TRUE(patternFeatures().empty());
    EXPECT_EQ(featuresOfType("EXTRUDE").size(), 7U) << "the block, the hole and five copies";
    ASSERT_EQ(bodies().size(), 1U);
    EXPECT_NEAR(bodies()[0].volume, 36000.0 - 540.0 * kPi, 1e-6 * 36000.0);
    EXPECT_EQ(bodies()[0].faceCount, 12);
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].level, 50);
    EXPECT_EQ(found[0].source, "Geometry engine; part 'p'");
    EXPECT_EQ(
        found[0].message,
        "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The rotation center "
        "point differs from the pattern sketch center point.\nat line 1: FEATPATTERN \"PAT\"");
}

TEST_F(featurePatternTest, aCircleWithoutCentreResolvesIntoCopiesWhenTheBaseIsNotAlongTheNormal) {
    // The base sketch turned onto the XZ plane: the hole runs along y, not the pattern's normal.
    freshPart("not along the normal.prt");
    const std::string plate =
        sketch("sb", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 60, 60)) + " " +
        extrude("BASE", "block", "sb", "10 0 0") + " " +
        sketch("sh", "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1) " + circleLoop(30, 5, 2)) + " " +
        extrude("CUT", "HOLE1", "sh", "60 1 0");
    build(
        partWithSettings(plate + " " + patternOf("PAT", "HOLE1", 30, 15, kFrames[0], onCircle(5))));
    EXPECT_TRUE(patternFeatures().empty());
    const std::vector<std::string> found = messages();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(
        found[0],
        "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The rotation center "
        "point differs from the pattern sketch center point.\nat line 1: FEATPATTERN \"PAT\"");
}

TEST_F(featurePatternTest, aRefusedPatternIsUndoneToItsMarkAndBuiltAsIndividualFeatures) {
    // Step by step, so that what the command leaves can be seen before the copies are built.
    preparePart(partWithSettings(
        blockWithHole() + " " +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    const metaTreePtrT patternNode = buildAllButThePattern();
    metaObjectC items(itemsNode(), 0);
    const std::string partBefore = nxstandin::inspect::partFileText(current());
    const size_t featuresBefore = nxstandin::inspect::features(current()).size();
    nxstandin::testctl::messageNextCommit("Pattern Feature", "injected failure");
    runNode(patternNode);
    EXPECT_TRUE(patternFeatures().empty());
    EXPECT_EQ(nxstandin::inspect::features(current()).size(), featuresBefore);
    EXPECT_EQ(nxstandin::inspect::partFileText(current()), partBefore)
        << "undone to the mark: no pattern, directions or expressions left";
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty());
    EXPECT_EQ(featureRecord("PAT").tags.count(), 0U);
    int32_t copies = 0;
    for (int32_t i = 0; i < items.childCount(); ++i) {
        const metaObjectC child(items.childAtPosition(static_cast<uint32_t>(i)), 0);
        EXPECT_EQ(child.hasTag(mzComStringC("FEATPATTERN")), 0);
        copies += child.hasTag(mzComStringC("CUT"));
    }
    EXPECT_EQ(copies, 3) << "the hole and its two copies";

    // The whole walk: the copies are built after the refused pattern.
    freshPart("refused.prt");
    nxstandin::testctl::messageNextCommit("Pattern Feature", "injected failure");
    build(partWithSettings(
        blockWithHole() + " " +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    EXPECT_TRUE(patternFeatures().empty());
    EXPECT_EQ(featuresOfType("EXTRUDE").size(), 4U);
    EXPECT_NEAR(totalVolume(), 8000.0 - 270.0 * kPi, 1e-6 * 8000.0);
    // One warning per refused pattern: the step-by-step run's, then the walk's.
    const std::string resolved =
        "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The "
        "pattern will be resolved as individual features.\nat line 1: FEATPATTERN \"PAT\"";
    EXPECT_EQ(messages(), (std::vector<std::string>{resolved, resolved}));
}

// A refused pattern that cannot be unrolled (one in a HISTORY: only a part's own item list takes
// copies) says it is lost instead of claiming it was resolved; the build goes on.
TEST_F(featurePatternTest, aRefusedPatternThatCannotBeUnrolledIsReportedLost) {
    nxstandin::testctl::messageNextCommit("Pattern Feature", "injected failure");
    build(partWithSettings(
        blockWithHole() + " HISTORY(" +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}}) + ")"));
    EXPECT_TRUE(patternFeatures().empty());
    EXPECT_EQ(featuresOfType("EXTRUDE").size(), 2U) << "the block and its hole, no copies";
    EXPECT_NEAR(totalVolume(), 8000.0 - 90.0 * kPi, 1e-6 * 8000.0);
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].level, 25);
    EXPECT_EQ(
        found[0].message,
        "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The "
        "pattern cannot be resolved into individual features.\nat line 1: FEATPATTERN \"PAT\"");
    const metaObjectC items(itemsNode(), 0);
    const metaObjectC history(items.childNamedAt(mzComStringC("HISTORY")), 0);
    ASSERT_EQ(history.childCount(), 1);
    EXPECT_EQ(metaObjectC(history.childAtPosition(0), 0).hasTag(mzComStringC("FEATPATTERN")), 1)
        << "the pattern stays where it was";
}

TEST_F(featurePatternTest, aRefusedGeneralCommitSaysThePatternFailedAndResolvesIntoCopies) {
    preparePart(partWithSettings(
        blockWithHole() + " " +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {17, 13}, {31, 6}, {24, 15.5}})));
    const metaTreePtrT patternNode = buildAllButThePattern();
    nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", NX_ERR_FEATURE_PARAMETER);
    runNode(patternNode);
    EXPECT_TRUE(patternFeatures().empty());
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].level, 50);
    const std::string refused = "Failed to create feature pattern 'PAT' for feature 'HOLE1': ";
    EXPECT_EQ(found[0].message.rfind(refused, 0), 0U) << found[0].message;
    EXPECT_GT(found[0].message.size(), refused.size()) << "NX's message follows";
    EXPECT_EQ(found[1].message,
              "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The "
              "pattern will be resolved as individual features.\nat line 1: FEATPATTERN \"PAT\"");
    int32_t cuts = 0;
    metaObjectC items(itemsNode(), 0);
    for (int32_t i = 0; i < items.childCount(); ++i) {
        cuts += metaObjectC(items.childAtPosition(static_cast<uint32_t>(i)), 0)
                    .hasTag(mzComStringC("CUT"));
    }
    EXPECT_EQ(cuts, 4) << "the hole and its three copies";
}

TEST_F(featurePatternTest, aMemberWarningOfALinearPatternIsQuotedAndThePatternUndone) {
    nxstandin::testctl::messageNextCommit("Pattern Feature", "member trouble", 1, true);
    build(partWithSettings(
        blockWithHole() + " " +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    EXPECT_TRUE(patternFeatures().empty());
    EXPECT_NEAR(totalVolume(), 8000.0 - 270.0 * kPi, 1e-6 * 8000.0);
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].level, 50);
    const std::string& member = found[0].message;
    EXPECT_EQ(member.rfind("Failed to create feature pattern 'Pattern Feature(", 0), 0U) << member;
    const std::string tail =
        "'. First failure message: member trouble. The pattern will be created as independent "
        "features.\nat line 1: FEATPATTERN \"PAT\"";
    ASSERT_GE(member.size(), tail.size());
    EXPECT_EQ(member.substr(member.size() - tail.size()), tail);
    EXPECT_EQ(found[1].message,
              "Failed to create feature pattern 'PAT' for feature 'HOLE1'. The "
              "pattern will be resolved as individual features.\nat line 1: FEATPATTERN \"PAT\"");
}

TEST_F(featurePatternTest, aPatternOfAnUnknownFeatureEndsTheBuildWithTheDisplayOn) {
    ASSERT_EQ(UF_DISP_set_display(0), 0);
    try {
        build(partWithSettings(
            blockWithHole() + " " +
            patternOf("PAT", "HOLE9", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
        FAIL() << "the build went on";
    } catch (const errorC& error) {
        EXPECT_EQ(error.message().toUtf8(), "Base Feature not found: HOLE9");
    }
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
    EXPECT_TRUE(patternFeatures().empty());
}

// Two thread annotations of the Ø6 hole: recorded as the hole's second and third tags.
std::string twoThreads() {
    std::string threads;
    for (int i = 0; i < 2; ++i) {
        threads +=
            "ANNOTATIONTHREAD(THTYPE(\"Metric\") ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC("
            "THLEN(8) THDIA(7) THFEATDIA(6) THPITCH(1) THDIR(0) ANNOTHAXISDIR(0 0 -1) "
            "ANNOTHDIASTARTPNT(13.5 10 10) ANNOTHDIAENDPNT(13.5 10 2) "
            "ANNOFTDIASTARTPNT(13 10 10) ANNOFTDIAENDPNT(13 10 2)))) ";
    }
    return " ANNOTATIONSETS(ANNOTATIONSETTHREAD(" + threads + "))";
}

size_t featureListPlace(const std::vector<nxstandin::inspect::featureInfoC>& features, tag_t tag) {
    for (size_t i = 0; i < features.size(); ++i) {
        if (features[i].tag == tag) {
            return i;
        }
    }
    return features.size();
}

TEST_F(featurePatternTest, theBaseFeaturesThreadsArePatternedAndMovedAfterThePattern) {
    build(partWithSettings(
        blockWithHole(twoThreads()) + " " +
        patternOf("PAT", "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    const tagEntryS hole = featureRecord("HOLE1");
    ASSERT_EQ(hole.tags.count(), 3U) << "the cut and its two threads";
    const std::vector<nxstandin::inspect::featureInfoC> patterns = patternFeatures();
    ASSERT_EQ(patterns.size(), 1U);
    auto* pattern = dynamic_cast<NXOpen::Features::IContainerFeature*>(
        NXOpen::NXObjectManager::Get(patterns[0].tag));
    ASSERT_NE(pattern, nullptr);
    for (NXOpen::Features::Feature* instance : pattern->GetFeatures()) {
        auto* copies = dynamic_cast<NXOpen::Features::IContainerFeature*>(instance);
        ASSERT_NE(copies, nullptr);
        EXPECT_EQ(copies->GetFeatures().size(), 3U) << "every instance repeats all three";
    }
    const std::vector<nxstandin::inspect::featureInfoC> order =
        nxstandin::inspect::features(current());
    const size_t patternPlace = featureListPlace(order, patterns[0].tag);
    EXPECT_LT(featureListPlace(order, hole.tags.at(0)), patternPlace);
    EXPECT_GT(featureListPlace(order, hole.tags.at(1)), patternPlace);
    EXPECT_GT(featureListPlace(order, hole.tags.at(2)), featureListPlace(order, hole.tags.at(1)));
    EXPECT_LT(featureListPlace(order, hole.tags.at(2)), order.size());
    EXPECT_NEAR(totalVolume(), 8000.0 - 270.0 * kPi, 1e-6 * 8000.0);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(featurePatternTest, aLongNameIsMadeAnNxNameAndQuotedTo383Characters) {
    const std::string longName(400, 'n');
    build(partWithSettings(
        blockWithHole() + " " +
        patternOf(longName, "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    const std::vector<nxstandin::inspect::featureInfoC> patterns = patternFeatures();
    ASSERT_EQ(patterns.size(), 1U);
    EXPECT_EQ(nameBeforeTimestamp(patterns[0].name),
              makeNXObjectName(mzComStringC::fromUtf8(longName.c_str())).GetUTF8Text());

    freshPart("long name refused.prt");
    nxstandin::testctl::messageNextCommit("Pattern Feature", "injected failure");
    build(partWithSettings(
        blockWithHole() + " " +
        patternOf(longName, "HOLE1", 10, 10, kFrames[0], {{10, 10}, {20, 10}, {30, 10}})));
    const std::vector<std::string> found = messages();
    ASSERT_FALSE(found.empty());
    const std::string expected = "Failed to create feature pattern '" + std::string(383, 'n') +
                                 "' for feature 'HOLE1'. The pattern will be resolved as "
                                 "individual features.\nat line 1: FEATPATTERN \"";
    EXPECT_EQ(found[0].rfind(expected, 0), 0U) << found[0].substr(0, 600);
}

} // namespace
