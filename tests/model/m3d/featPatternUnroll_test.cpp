// Tests of the unrolling of feature patterns into copies: the body path with its footprints, the
// reuse of datum planes, the drilling and sweep paths with their names and references, and the
// emission of the copies into a list.

#include "model/features/featPatternUnroll.h"
#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dFeatDrillingC.h"
#include "model/m3d/m3dPartDetailLevelC.h"
#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "partFootprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::itemsOf;

using m3dTestSupport::childText;
using m3dTestSupport::expectNear;
using m3dTestSupport::findNamed;
using m3dTestSupport::kExtrude;
using m3dTestSupport::kIdentity;
using m3dTestSupport::kPlaneXY;
using m3dTestSupport::kSquare10;
using m3dTestSupport::kSquareSketch;
using m3dTestSupport::nameOf;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using featPatternUnrollTest = metaTreeTestC;

// The layout frame whose points (u, v) lie at (u, 0, v): its instances leave the XY plane.
const std::string kUpright = "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1)";

// Builds the text of a pattern named PAT whose base feature has its reference point at the origin,
// so a layout point gives the move of its copy directly. The default base is the extrude "E"; the
// drilling and sweep tests pass their own feature name.
std::string unrollPattern(const std::string& points, const std::string& layout = kIdentity,
                          const std::string& base = "E") {
    return "FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"" + base + "\") POINT3D(0 0 0)) FPSKETCH(" +
           layout + " FPSKETCHPOINTS(" + points + ")))";
}

// The plane a sketch is placed on.
std::string planeOf(metaTreePtrT sketch) {
    // Reads the plane by name from the sketch node, so a test can tell a reused plane from a new
    // one without comparing matrices.
    return m3dSketchC(sketch, 0).getSketchOn().getPlaneName().toUtf8();
}

// Runs the whole path from pattern to item list. Both point lists must give the same result: the
// second one also names the base position (0 0), which is skipped without using up a number, so
// the copies are E_1 and E_2 either way.
TEST_F(featPatternUnrollTest, aPatternOfAnExtrudeBecomesMovedCopiesOnTheirOwnSketches) {
    for (const std::string points :
         {"POINT(20 0) POINT(40 0)", "POINT(0 0) POINT(20 0) POINT(40 0)"}) {
        metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                                  " " + unrollPattern(points) + "))");
        const metaTreePtrT items = itemsOf(part);
        // The base footprint is taken before the pattern is applied, and its size is asserted
        // because two empty footprints would make the comparisons below pass without proving
        // anything.
        const std::vector<vec3d> base = partFootprint::ofFeature(findNamed(items, "E"));
        ASSERT_EQ(base.size(), 16u) << "eight vertices at both ends";
        // The result is 1 although two copies appear, so it does not count copies.
        EXPECT_EQ(m3dPartItemsC(items, 0).applyPatternAlternates(), 1);
        EXPECT_EQ(childNames(items), (std::vector<std::string>{"Plane XY", "S", "E", "PAT_SKETCH_1",
                                                               "PAT_SKETCH_2", "E_1", "E_2"}))
            << points << ": the plane is reused, the base position gets no copy";
        EXPECT_EQ(childText(findNamed(items, "E_2"), "USED"), "USED(\"PAT_SKETCH_2\")");
        EXPECT_EQ(planeOf(findNamed(items, "PAT_SKETCH_1")), "Plane XY");
        // Copy k must sit 20 * k along x from the base: E_1 at 20 and E_2 at 40, matching the
        // points of both lists once the base position is left out.
        for (int32_t k = 1; k <= 2; ++k) {
            const std::string name = "E_" + std::to_string(k);
            EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, name)),
                                               partFootprint::moved(base, vec3d(20.0 * k, 0, 0))))
                << name;
        }
        // Applying replaces the pattern: its copies take its place and the pattern item itself is
        // gone.
        EXPECT_EQ(findNamed(items, "PAT"), 0u);
    }
}

// A new sketch may refer to an existing plane only if that plane stands before the pattern in the
// item list and agrees with the sketch in normal and in offset. Otherwise one new plane is made
// and shared by both copies.
TEST_F(featPatternUnrollTest, planesAreReusedOnlyWhenTheyComeFirstAndLieWhereTheSketchLies) {
    // The texts before and after are placed around the sketch, extrude and pattern; planes lists
    // the new planes expected in the history, and sketchPlane is the plane both copied sketches
    // must name.
    struct caseS {
        const char* label;
        std::string before;
        std::string after;
        std::vector<std::string> planes;
        std::string sketchPlane;
    };
    // The matrix is given row by row with the origin in the last row, so "3 4 0 1" at its end puts
    // the plane's origin at (3, 4, 0).
    const auto plane = [](const char* name, const char* mat) {
        return std::string("PLANE(NAME(\"") + name + "\") TYP(ABS_PLANE) MAT(" + mat + "))";
    };
    // The first plane is turned by 90 degrees about z and shifted to (3, 4, 0), yet it still has
    // normal +z and height 0, so it is reused and no plane is created. The other three each fail
    // one condition: position in the list, direction of the normal, or an offset of 1e-7, which is
    // already too much to count as coplanar.
    const caseS cases[] = {
        {"a coplanar plane before the pattern",
         plane("Q", "0 1 0 0 -1 0 0 0 0 0 1 0 3 4 0 1"),
         "",
         {},
         "Q"},
        {"the same plane after it",
         "",
         plane("Q", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1"),
         {"PAT Plane 1"},
         "PAT Plane 1"},
        {"an opposite normal",
         plane("Q", "1 0 0 0 0 -1 0 0 0 0 -1 0 0 0 0 1"),
         "",
         {"PAT Plane 1"},
         "PAT Plane 1"},
        {"an origin 1e-7 off the plane",
         plane("Q", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 1e-7 1"),
         "",
         {"PAT Plane 1"},
         "PAT Plane 1"},
    };
    for (const caseS& c : cases) {
        // The sketch is written out with a matrix and no plane name, so a reused plane can only
        // have been found by its geometry.
        metaObjectC part = parsed("PART(ITEMS(" + c.before + " SKETCH(NAME(\"S\") " + kIdentity +
                                  " " + kSquare10 + ") " + kExtrude + " " +
                                  unrollPattern("POINT(20 0) POINT(40 0)") + " " + c.after + "))");
        m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
        // The history is read from the pattern without applying it, so it holds just what the
        // unrolling creates; a reused plane shows up only as a name in the sketches.
        const metaTreePtrT history = pat.getAlternateHistory().getNodeHandle();
        ASSERT_NE(history, 0u) << c.label;
        std::vector<std::string> planes;
        for (metaTreePtrT child = metaApi::getFirstChild(history); child != 0;
             child = metaApi::getNext(child)) {
            if (metaApi::getTag(child).toUtf8() == "PLANE") {
                planes.push_back(nameOf(child));
            }
        }
        EXPECT_EQ(planes, c.planes) << c.label << ": coincident instance planes are shared";
        EXPECT_EQ(planeOf(findNamed(history, "PAT_SKETCH_1")), c.sketchPlane) << c.label;
        EXPECT_EQ(planeOf(findNamed(history, "PAT_SKETCH_2")), c.sketchPlane) << c.label;
    }
}

// With the upright layout the points (0 10) and (0 20) lie at heights 10 and 20, so neither copy
// can use Plane XY or the other's plane. In the resulting list planes come before sketches and
// sketches before bodies, so each item follows what it refers to by name.
TEST_F(featPatternUnrollTest, instancesOffTheSketchPlaneGetAPlaneEach) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + unrollPattern("POINT(0 10) POINT(0 20)", kUpright) + "))");
    const metaTreePtrT items = itemsOf(part);
    EXPECT_EQ(m3dPartItemsC(items, 0).applyPatternAlternates(), 1);
    EXPECT_EQ(childNames(items),
              (std::vector<std::string>{"Plane XY", "S", "E", "PAT Plane 1", "PAT Plane 2",
                                        "PAT_SKETCH_1", "PAT_SKETCH_2", "E_1", "E_2"}));
    EXPECT_EQ(planeOf(findNamed(items, "PAT_SKETCH_2")), "PAT Plane 2");
    metaObjectC plane2(findNamed(items, "PAT Plane 2"), 0);
    // Element [3][2] is the z of the origin, as translations stand in the last row; the second
    // point (0 20) gives exactly 20.
    EXPECT_EQ(getTransformMatrix(plane2).m[3][2], 20.0);
    EXPECT_EQ(childText(findNamed(items, "E_1"), "USED"), "USED(\"PAT_SKETCH_1\")");
}

// A drilling with its own sketch DS and cut DC nested in its HISTORY. DC refers to DS by name, so
// a copy has to rename both and adapt the reference as well.
const std::string kDrilling =
    "DRILLING(NAME(\"D\") STARTPOINT(0 0 0) DIRECTION(0 0 -1) ORIENTATION(1 0 0) DEPTH(5) "
    "DIAMETER(2) HISTORY(SKETCH(NAME(\"DS\") " +
    kIdentity +
    " LOOP(CIRCLE(POINT(0 0) RAD(1)))) CUT(NAME(\"DC\") TYP(EXTRUDE) USED(\"DS\") PARAM(5 1 0))))";

// A drilling is copied as one item together with its nested history. Numbers start at 0 here,
// unlike those of body copies, and the planes are again shared between copies that lie in the same
// one.
TEST_F(featPatternUnrollTest, drillingsAreCopiedWholeWithTheirAlternateFeaturesRenamed) {
    // The planes member has one entry per copy, not one per created plane, so a shared plane is
    // repeated.
    struct caseS {
        const char* label;
        std::string layout;
        std::string points;
        std::vector<vec3d> starts;
        std::vector<std::string> planes;
    };
    const caseS cases[] = {
        {"instances above each other",
         kUpright,
         "POINT(0 10) POINT(0 20) POINT(0 30)",
         {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}},
         {"PAT_PLANE_0", "PAT_PLANE_1", "PAT_PLANE_2"}},
        {"instances in one plane",
         kIdentity,
         "POINT(10 0) POINT(20 0) POINT(30 0)",
         {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
         {"PAT_PLANE_0", "PAT_PLANE_0", "PAT_PLANE_0"}},
    };
    for (const caseS& c : cases) {
        metaObjectC part =
            parsed("PART(ITEMS(" + kDrilling + " " + unrollPattern(c.points, c.layout, "D") + "))");
        m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
        const metaTreePtrT history = pat.getAlternateHistory().getNodeHandle();
        ASSERT_NE(history, 0u) << c.label;
        std::vector<std::string> expected;
        // Reduces the plane per copy to the planes created by dropping neighbouring repeats. Three
        // entries of PAT_PLANE_0 become one, so the second case expects four items in the history,
        // while the first expects three planes and three drillings. Equal names must therefore
        // stand together in the cases.
        for (const std::string& planeName : c.planes) {
            if (expected.empty() || expected.back() != planeName) {
                expected.push_back(planeName);
            }
        }
        expected.insert(expected.end(), {"PAT_DRILLING_0", "PAT_DRILLING_1", "PAT_DRILLING_2"});
        EXPECT_EQ(childNames(history), expected) << c.label;
        for (int32_t n = 0; n < 3; ++n) {
            const std::string suffix = "_" + std::to_string(n);
            m3dFeatDrillingC drilling(findNamed(history, "PAT_DRILLING" + suffix), 0);
            expectNear(drilling.getStartPoint(), c.starts[static_cast<size_t>(n)], c.label);
            // The sketch is looked up below the drilling, not in the whole history, which proves
            // that each copy carries its own.
            const metaTreePtrT sketch = findNamed(drilling.getNodeHandle(), "PAT_DS" + suffix);
            ASSERT_NE(sketch, 0u) << c.label << suffix;
            EXPECT_EQ(planeOf(sketch), c.planes[static_cast<size_t>(n)]) << c.label << suffix;
            // The copied cut must use the sketch of its own copy; a reference left at "DS" would
            // tie it to the base drilling.
            EXPECT_EQ(childText(findNamed(drilling.getNodeHandle(), "PAT_DC" + suffix), "USED"),
                      "USED(\"PAT_DS" + suffix + "\")");
        }
        EXPECT_NE(findNamed(itemsOf(part), "DS"), 0u) << "the base drilling keeps its names";
    }
}

// Every copy the unrolling makes gets a name the model does not have yet: sketches, planes,
// drillings with their own sketch and cut, and sweeps alike.
TEST_F(featPatternUnrollTest, copiesTakeNamesTheModelDoesNotHave) {
    // This plane occupies the name at height 99, far from the copy at (20, 0, 0), so it cannot be
    // reused and the new plane has to evade the name.
    const std::string takenPlane = "PLANE(NAME(\"PAT Plane 1\") TYP(ABS_PLANE) "
                                   "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 99 1))";
    struct caseS {
        const char* label;
        std::string items;
        std::vector<std::string> expected; // names the copies get
    };
    // Each case first occupies the names the copies would normally get, and expects "_2" appended.
    // The kind of item does not matter: in the drilling case a sketch called PAT_PLANE_0 is enough
    // to make the new plane PAT_PLANE_0_2.
    const caseS cases[] = {
        {"body",
         "SKETCH(NAME(\"PAT_SKETCH_1\")) " + takenPlane + " " + kSquareSketch + " " + kExtrude +
             " " + unrollPattern("POINT(20 0)", kUpright),
         {"PAT_SKETCH_1_2", "PAT Plane 1_2"}},
        {"drilling",
         "SKETCH(NAME(\"PAT_DRILLING_0\")) SKETCH(NAME(\"PAT_DS_0\")) "
         "CUT(NAME(\"PAT_DC_0\")) SKETCH(NAME(\"PAT_PLANE_0\")) " +
             kDrilling + " " + unrollPattern("POINT(10 0)", kIdentity, "D"),
         {"PAT_DRILLING_0_2", "PAT_DS_0_2", "PAT_DC_0_2", "PAT_PLANE_0_2"}},
        {"sweep",
         "SKETCH(NAME(\"A\") " + kIdentity +
             ") SKETCH(NAME(\"PAT_SKETCH_0\")) "
             "CUT(NAME(\"PAT_SWEEP_0\")) SWEEP(NAME(\"SW\") SWEEPSKLIST(\"A\") SOLIDOP(0)) " +
             unrollPattern("POINT(20 0)", kIdentity, "SW"),
         {"PAT_SWEEP_0_2", "PAT_SKETCH_0_2"}},
    };
    for (const caseS& c : cases) {
        metaObjectC part = parsed("PART(ITEMS(" + c.items + "))");
        m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
        const metaTreePtrT history = pat.getAlternateHistory().getNodeHandle();
        ASSERT_NE(history, 0u) << c.label;
        for (const std::string& name : c.expected) {
            EXPECT_NE(findNamed(history, name), 0u) << c.label << ": " << name;
        }
        // Compares direct children only; the names nested inside a drilling are covered by the
        // expected list above.
        std::vector<std::string> names = childNames(itemsOf(part));
        for (const std::string& name : childNames(history)) {
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << c.label << ": " << name;
        }
    }
}

// Two instances of a sweep over two sketches give four sketch copies, numbered 0 to 3 in one run.
// The second sweep is number 2, the number of its first sketch. A lies at height 0 and B at 10,
// and moving along x keeps both heights, so two planes serve all four sketches.
TEST_F(featPatternUnrollTest, aSweepCopyTakesACopyOfEachOfItsSketches) {
    metaObjectC part =
        parsed("PART(ITEMS(SKETCH(NAME(\"A\") " + kIdentity + ") SKETCH(NAME(\"B\") " +
               "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)) SWEEP(NAME(\"SW\") "
               "SWEEPSKLIST(\"A\" \"B\") SOLIDOP(0)) " +
               unrollPattern("POINT(20 0) POINT(40 0)", kIdentity, "SW") + "))");
    m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
    const metaTreePtrT history = pat.getAlternateHistory().getNodeHandle();
    ASSERT_NE(history, 0u);
    EXPECT_EQ(
        childNames(history),
        (std::vector<std::string>{"PAT_PLANE_0", "PAT_PLANE_1", "PAT_SKETCH_0", "PAT_SKETCH_1",
                                  "PAT_SKETCH_2", "PAT_SKETCH_3", "PAT_SWEEP_0", "PAT_SWEEP_2"}));
    EXPECT_EQ(
        strings(m3dFeatSweepC(findNamed(history, "PAT_SWEEP_2"), 0).getSketchList().allStrings()),
        (std::vector<std::string>{"PAT_SKETCH_2", "PAT_SKETCH_3"}));
    EXPECT_EQ(planeOf(findNamed(history, "PAT_SKETCH_3")), "PAT_PLANE_1");
    EXPECT_EQ(planeOf(findNamed(history, "PAT_SKETCH_2")), "PAT_PLANE_0");
    metaObjectC copy(findNamed(history, "PAT_SKETCH_3"), 0);
    // The sketch's local origin shows the full move: B starts at (0, 0, 10) and the second point
    // adds 40 along x, giving (40, 0, 10).
    expectNear(transformPoint(vec3d(), getTransformMatrix(copy)), vec3d(40, 0, 10), "moved");
    // The base sweep must still name its own sketches; only the copies get the new list.
    EXPECT_EQ(
        strings(m3dFeatSweepC(findNamed(itemsOf(part), "SW"), 0).getSketchList().allStrings()),
        (std::vector<std::string>{"A", "B"}));
}

// If the base or something it depends on is unusable, the unrolling returns 0, no history is
// offered, and applying does nothing, so the pattern stays in the model.
TEST_F(featPatternUnrollTest, whatCannotBeCopiedLeavesNoHistory) {
    struct caseS {
        const char* label;
        std::string items;
    };
    // The cases cover each kind of base: a name that finds nothing, a sweep with only one of its
    // two sketches present, a drilling lacking either half of its history, and a body whose USED
    // is absent, dangling or names an item that is not a sketch. In the last one the sketch is
    // valid, but a BLEND is not a body.
    const caseS cases[] = {
        {"a missing base feature",
         kSquareSketch + " " + kExtrude + " " + unrollPattern("POINT(20 0)", kIdentity, "X")},
        {"a missing sweep sketch",
         "SKETCH(NAME(\"A\")) SWEEP(NAME(\"SW\") SWEEPSKLIST(\"A\" \"gone\")) " +
             unrollPattern("POINT(20 0)", kIdentity, "SW")},
        {"a drilling without its sketch", "DRILLING(NAME(\"D\") HISTORY(CUT(NAME(\"DC\")))) " +
                                              unrollPattern("POINT(20 0)", kIdentity, "D")},
        {"a drilling without its body", "DRILLING(NAME(\"D\") HISTORY(SKETCH(NAME(\"DS\")))) " +
                                            unrollPattern("POINT(20 0)", kIdentity, "D")},
        {"a body whose USED names no sketch",
         kSquareSketch + " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"gone\") PARAM(5 0 0)) " +
             unrollPattern("POINT(20 0)")},
        {"a body without USED", kSquareSketch + " BASE(NAME(\"E\") TYP(EXTRUDE) PARAM(5 0 0)) " +
                                    unrollPattern("POINT(20 0)")},
        {"a body whose USED names a plane",
         kSquareSketch + " " + kPlaneXY +
             " BASE(NAME(\"E\") TYP(EXTRUDE) USED(\"Plane XY\") PARAM(5 0 0)) " +
             unrollPattern("POINT(20 0)")},
        {"a base that is no body feature",
         kSquareSketch + " BLEND(NAME(\"E\") USED(\"S\")) " + unrollPattern("POINT(20 0)")},
    };
    for (const caseS& c : cases) {
        metaObjectC part = parsed("PART(ITEMS(" + c.items + "))");
        m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
        featPatternUnrollContextC context(mzComStringC("PAT", -1));
        // Called with a pattern and a context this is the unrolling under test, not the text
        // helper of the same name above.
        EXPECT_EQ(unrollPattern(pat, context), 0) << c.label;
        // The text is taken before the history is asked for, so a trace left in the model by
        // either of the next two calls would be noticed.
        const std::string before = rendered(part.getNodeHandle());
        EXPECT_FALSE(pat.getAlternateHistory().hasNode()) << c.label;
        EXPECT_EQ(pat.applyAlternateHistory(), 0) << c.label;
        EXPECT_EQ(rendered(part.getNodeHandle()), before) << c.label << ": the pattern stays";
    }
}

// Emits the copies directly from a context. In a level of detail that excludes the pattern, the
// names of all copies must take the place of "PAT", or the copies would appear in a level that was
// meant to hide them.
TEST_F(featPatternUnrollTest, emittingIntoItemsPutsTheCopiesInTheLevelsOfDetail) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + unrollPattern("POINT(0 10)", kUpright) +
                              ") PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L\") "
                              "PARTLODEXCFEATLST(\"A\" \"PAT\" \"B\")))))");
    m3dFeatPatternC pat(findNamed(itemsOf(part), "PAT"), 0);
    featPatternUnrollContextC context(mzComStringC("PAT", -1));
    ASSERT_EQ(unrollPattern(pat, context), 1);
    // The context counts planes, sketches and final items separately. The single point (0 10) lies
    // at height 10, off Plane XY, so its copy needs a plane of its own.
    EXPECT_EQ(context.planeCount(), 1);
    EXPECT_EQ(context.sketchCount(), 1);
    EXPECT_EQ(context.itemCount(), 1);
    m3dPartItemsC items(itemsOf(part), 0);
    // With 0 as the position the copies go to the front of the list. Unlike applying the pattern,
    // this leaves PAT itself in the items, though the exclude list no longer names it.
    context.emitInto(items, 0);
    EXPECT_EQ(childNames(itemsOf(part)),
              (std::vector<std::string>{"PAT Plane 1", "PAT_SKETCH_1", "E_1", "Plane XY", "S", "E",
                                        "PAT"}))
        << "before the list's first child";
    m3dDocumentC document(part.getNodeHandle(), 0);
    // The replacement happens in place: A and B keep their positions around the new names, which
    // follow the order of emission, plane, sketch, body.
    EXPECT_EQ(strings(document.getDetailLevel()
                          .findEntry(mzComStringC("L", -1))
                          .getExcludeFeatureList()
                          .allStrings()),
              (std::vector<std::string>{"A", "PAT Plane 1", "PAT_SKETCH_1", "E_1", "B"}));
    EXPECT_EQ(context.itemCount(), 1) << "the context keeps its contents";
}

} // namespace
