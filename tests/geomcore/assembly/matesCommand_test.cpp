// The MATES command through the 3D build: mates between the connection points of two cubes
// become positioning constraints that the stand-in's solver solves, so the moving cube ends
// where the mate puts it (also after the assembly is opened again from its file); the sign
// rule, the rotation mate's two constraints, swivel and tilt groups, mates that cannot be
// built and an empty MATES.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assemblyFixture.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

namespace {

using namespace assemblyTest;
namespace inspect = nxstandin::inspect;

class matesCommand : public assemblyTestC {
protected:
    // Cube A at the origin and cube B at (100, 0, bZ), with the mates, UseAsmMates 1.
    static std::string mated(const std::string& mates, double bZ = 3.0) {
        return assemblyText(build3dTest::setting("UseAsmMates", "1"),
                            member("A", kIdentity, cubePart()) +
                                member("B", translation(100, 0, bZ), cubePart()),
                            mates);
    }
    static std::vector<inspect::constraintInfoC> ofType(tag_t part, int type) {
        std::vector<inspect::constraintInfoC> found;
        for (const inspect::constraintInfoC& c : inspect::constraints(part)) {
            if (c.type == type) {
                found.push_back(c);
            }
        }
        return found;
    }
    static void expectAt(tag_t component, double x, double y, double z) {
        const std::array<double, 3> at = translationOf(component);
        EXPECT_NEAR(at[0], x, 1e-6);
        EXPECT_NEAR(at[1], y, 1e-6);
        EXPECT_NEAR(at[2], z, 1e-6);
    }
};

// The cube's "_AP" plane of CP1 lies at the component's z + 10 (the cubes are not turned).
TEST_F(matesCommand, aDistanceMatePutsTheMovingCubeAtItsValueAlongTheFixedZ) {
    const std::string text = mated(mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)"));
    const builtS built = build(text);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<NXOpen::Assemblies::Component*> comps = components(partOf(built));
    ASSERT_EQ(comps.size(), 2U);
    expectAt(comps[0]->Tag(), 0, 0, 0);
    expectAt(comps[1]->Tag(), 100, 0, 5);
    const double planeA = translationOf(comps[0]->Tag())[2] + 10.0;
    const double planeB = translationOf(comps[1]->Tag())[2] + 10.0;
    EXPECT_NEAR(planeB - planeA, 5.0, 1e-6) << "B's CP1_AP 5 above A's";
    const std::vector<inspect::constraintInfoC> distances = ofType(partOf(built), 4);
    ASSERT_EQ(distances.size(), 1U);
    EXPECT_EQ(distances[0].valueText, "5");
    EXPECT_FALSE(distances[0].expressionDriven) << "a fixed value";

    // Saved where the solve put it: opened again from its file as the conversion leaves it.
    restart();
    const partBuildTest::convertedPartS converted = partBuildTest::convertNeutralText(text, pool());
    ASSERT_EQ(converted.answer, 1) << converted.errorText;
    ASSERT_NE(converted.reopened, nullptr);
    const std::vector<NXOpen::Assemblies::Component*> reopened =
        components(converted.reopened->Tag());
    ASSERT_EQ(reopened.size(), 2U);
    expectAt(reopened[1]->Tag(), 100, 0, 5);
}

TEST_F(matesCommand, aSecondPointBelowTheFirstNegatesAndSwapsValueAndLimits) {
    const builtS built = build(mated(mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)"), -20.0));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<inspect::constraintInfoC> distances = ofType(partOf(built), 4);
    ASSERT_EQ(distances.size(), 1U);
    EXPECT_EQ(distances[0].valueText, "-5");
    expectAt(components(partOf(built))[1]->Tag(), 100, 0, -5);

    restart();
    const builtS limited =
        build(mated(mate("TRANSZ", "CP1@1", "CP1@2", "FREEVAL(5) MINVAL(1) MAXVAL(8)"), -20.0));
    ASSERT_EQ(limited.answer, 1) << limited.errorText;
    const std::vector<inspect::constraintInfoC> free = ofType(partOf(limited), 4);
    ASSERT_EQ(free.size(), 1U);
    EXPECT_EQ(free[0].valueText, "-5");
    EXPECT_TRUE(free[0].expressionDriven);
    EXPECT_DOUBLE_EQ(std::stod(free[0].lowerText), -8.0);
    EXPECT_DOUBLE_EQ(std::stod(free[0].upperText), -1.0);
}

TEST_F(matesCommand, aRotationMateIsAnAngleAndAnAxisConstraintThatTheSolveHolds) {
    const builtS built = build(mated(mate("ROTATEZ", "CP1@1", "CP1@2", "FREEVAL(30)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const tag_t assembly = partOf(built);
    const std::vector<inspect::constraintInfoC> angles = ofType(assembly, 9);
    ASSERT_EQ(angles.size(), 1U);
    EXPECT_EQ(angles[0].valueText, "-30");
    EXPECT_TRUE(angles[0].expressionDriven);
    EXPECT_EQ(angles[0].alignment, 1);
    const std::vector<inspect::constraintInfoC> axes = ofType(assembly, 1);
    ASSERT_EQ(axes.size(), 1U);
    EXPECT_EQ(axes[0].alignment, 1) << "both Z axes point up";

    double t[4][4] = {};
    (void)UF_ASSEM_ask_transform_of_occ(components(assembly)[1]->Tag(), t);
    // B's CP1_RA: through (5, 5, 10) of B along B's Z (column 2); A's: x = y = 5 along Z.
    const double zx = t[0][2], zy = t[1][2], zz = t[2][2];
    EXPECT_LT(std::hypot(zx, zy), 1e-9) << "the axes are parallel";
    EXPECT_GT(zz, 0.0);
    const double px = t[0][0] * 5 + t[0][1] * 5 + t[0][2] * 10 + t[0][3];
    const double py = t[1][0] * 5 + t[1][1] * 5 + t[1][2] * 10 + t[1][3];
    EXPECT_LT(std::hypot(px - 5.0, py - 5.0), 1e-6) << "and coincide";
    // The CP1_RP normals are the points' X axes: 30 degrees apart.
    const double angle = std::acos(std::clamp(t[0][0], -1.0, 1.0));
    EXPECT_NEAR(angle, M_PI / 6.0, 1e-6);
}

TEST_F(matesCommand, swivelAndTiltGroupsAndMatesThatCannotBeBuilt) {
    struct caseS {
        const char* label;
        std::string mates;
        double bZ;           // where B ends
        int distances;       // distance constraints made
        int fixes;           // fix constraints left
        std::string line;    // expected among the trace lines ("" none)
        std::string warning; // the start of one of the creation warnings ("" none)
    };
    const caseS cases[] = {
        {"a tilt below 1e-4 is no tilt",
         mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)") +
             mate("TILT", "CP1@1", "CP1@2", "VALUE(0.00005)"),
         5.0, 1, 1, "", ""},
        {"a tilt skips its whole group",
         mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)") +
             mate("TILT", "CP1@1", "CP1@2", "VALUE(0.5)"),
         3.0, 0, 2, "",
         "Skipped an unsupported swivel/tilt constraint between B and A; the member's other "
         "mates are skipped with it: TRANSZ (line "},
        {"a value that is no number", mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(nan)"), 3.0, 0, 2, "",
         "The mate TRANSZ is not made: its VALUE(nan) does not read as a finite number\n"},
        {"two distances that cannot both hold",
         mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)") +
             mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(8)"),
         3.0, 2, 1, "",
         "NX does not solve the mates: these cannot hold together with the others of their "
         "members and are not made: TRANSZ (line "},
        {"a connection point that does not exist", mate("TRANSZ", "CP1@1", "NONE@2", "VALUE(5)"),
         3.0, 0, 2, "",
         "The mate TRANSZ is not made: its reference 'NONE@2' names no connection point of its "
         "member's part\n"},
        {"a member out of range", mate("TRANSZ", "CP1@1", "CP1@3", "VALUE(5)"), 3.0, 0, 2, "",
         "The mate TRANSZ is not made: its reference 'CP1@3' selects no member (the assembly has "
         "2)\n"},
        {"an empty MATES", "", 3.0, 0, 2, "", ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        restart();
        std::string text = mated(c.mates);
        if (c.mates.empty()) {
            text.insert(text.size() - 1, "MATES()");
        }
        markLog();
        const builtS built = build(text);
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const tag_t assembly = partOf(built);
        const std::vector<NXOpen::Assemblies::Component*> comps = components(assembly);
        ASSERT_EQ(comps.size(), 2U);
        expectAt(comps[0]->Tag(), 0, 0, 0);
        expectAt(comps[1]->Tag(), 100, 0, c.bZ);
        EXPECT_EQ(static_cast<int>(ofType(assembly, 4).size()), c.distances);
        EXPECT_EQ(static_cast<int>(ofType(assembly, 3).size()), c.fixes)
            << "a moved cube's fix is gone, the others stay";
        EXPECT_GE(inspect::positioner(assembly).solves, 1) << "the finishing calls ran";
        const std::vector<std::string> lines = linesAt(5000);
        if (!c.line.empty()) {
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        }
        const std::vector<std::string> found = warnings();
        if (!c.warning.empty()) {
            EXPECT_NE(
                std::find_if(found.begin(), found.end(),
                             [&](const std::string& w) { return w.rfind(c.warning, 0) == 0; }),
                found.end())
                << (found.empty() ? "no warning" : found.front());
        }
        for (const std::string& w : found) {
            if (c.warning.empty()) {
                EXPECT_EQ(w.find("onstraint"), std::string::npos) << w;
            }
        }
    }
}

} // namespace

namespace {

using namespace assemblyTest;

using matesFailure = assemblyTestC;

// NX refusing a mate's constraint is a warning: the mate is undone and the build goes on.
TEST_F(matesFailure, aConstraintNxRefusesIsUndoneWithAWarning) {
    // The two fix constraints come first; the mate's constraint is the third.
    nxstandin::testctl::failNext("ComponentPositioner::CreateConstraint", 3520016, 1, 2);
    markLog();
    const builtS built =
        build(assemblyText(build3dTest::setting("UseAsmMates", "1"),
                           member("A", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", cubePart()) +
                               member("B", translation(100, 0, 3), cubePart()),
                           mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)")));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    const std::vector<std::string> found = warnings();
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const std::string& w) {
        return w.rfind("Constraint creation failed: ", 0) == 0 &&
               w.find("\nat line ") != std::string::npos;
    }));
    const tag_t assembly = partOf(built);
    const std::array<double, 3> at = translationOf(components(assembly)[1]->Tag());
    EXPECT_NEAR(at[2], 3.0, 1e-9) << "B did not move";
    for (const inspect::constraintInfoC& c : inspect::constraints(assembly)) {
        EXPECT_EQ(c.type, 3) << "only the fixes stay";
    }
}

// A mate whose references resolve in the model but whose datums NX does not find (any of the
// six lookups by name in the member parts, which follow one lookup of the build) is not made,
// told at the mate's line; B stays.
TEST_F(matesFailure, aMateWhoseDatumsNxDoesNotFindIsToldAtItsLine) {
    for (int lookup = 1; lookup <= 6; ++lookup) {
        SCOPED_TRACE("datum lookup " + std::to_string(lookup));
        restart();
        nxstandin::testctl::failNext("UF_OBJ_cycle_by_name_and_type", 3520016, 1, lookup);
        markLog();
        const builtS built =
            build(assemblyText(build3dTest::setting("UseAsmMates", "1"),
                               member("A", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1", cubePart()) +
                                   member("B", translation(100, 0, 3), cubePart()),
                               mate("TRANSZ", "CP1@1", "CP1@2", "VALUE(5)")));
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const std::vector<std::string> found = warnings();
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const std::string& w) {
            return w.rfind("The mate TRANSZ is not made: NX gets no constraint of it", 0) == 0 &&
                   w.find("\nat line ") != std::string::npos;
        })) << (found.empty() ? "no warning" : found.front());
        const tag_t assembly = partOf(built);
        EXPECT_NEAR(translationOf(components(assembly)[1]->Tag())[2], 3.0, 1e-9);
    }
}

} // namespace
