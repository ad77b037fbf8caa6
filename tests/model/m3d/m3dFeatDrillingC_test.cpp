// Tests of the drilling feature: the reversal that swaps the start and the end of a hole, the frame
// of the hole, scale and transform (optional values stay optional, directions are normalised and a
// direction without length is never divided by it), the parallel test, the solid operation, the
// axes of its alternate features, the accessors with their presence tests, and the constructors.

#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dFeatDrillingC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A feature of the alternate history that names one axis: from its POINT3D one unit along z.
class axisFeatureC : public m3dFeatGenC {
public:
    // Appends one record for this feature and returns 1. The second point lies one unit above the
    // first, so POINT3D(4 5 6) gives an axis from (4, 5, 6) to (4, 5, 7), and the node handle lets
    // a test see which feature added the record.
    int32_t collectAxes(pageMemC<featureAxisS>& axes) override {
        featureAxisS& record = axes.append();
        record.pointA = metaObjPoint3dC(childByKey(mzComStringC("POINT3D")), 0).getPoint();
        record.pointB = addVectors(record.pointA, vec3d(0, 0, 1));
        record.feature = getNodeHandle();
        return 1;
    }
};

} // namespace

// The specialisation has to stand outside the unnamed namespace, since it must be declared in a
// namespace that encloses the template. The tag it sets is the one the test trees use for this
// feature.
template <> inline constexpr const char* metaObjectClassKeyword<axisFeatureC> = "TESTAXISFEAT";

namespace {

// Registration runs as this constant is initialised, before the tests run, so that a TESTAXISFEAT
// node reached as a general feature leads to the class above. The value itself is not read.
[[maybe_unused]] const bool kAxisFeatureRegistered =
    metaObjectInterfaceHelperC<axisFeatureC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();

using m3dTestSupport::childTags;
using m3dTestSupport::expectNear;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatDrillingCTest = metaTreeTestC;

// Every value of a drilling, read through its accessors.
struct drillingValuesS {
    // The order of these fields must match the list in the function that fills them: it is
    // positional, and two swapped doubles would still compile.
    double depth, diameter;
    double counterboreDepth, counterboreDiameter, countersinkDepth, countersinkAngle;
    double endCounterboreDepth, endCounterboreDiameter, endCountersinkDepth, endCountersinkAngle;
    int32_t inverted;
    vec3d start, direction, orientation;
};

drillingValuesS drillingValues(m3dFeatDrillingC& d) {
    return {d.getDepth(),
            d.getDiameter(),
            d.getCounterboreDepth(),
            d.getCounterboreDiameter(),
            d.getCountersinkDepth(),
            d.getCountersinkAngle(),
            d.getEndCounterboreDepth(),
            d.getEndCounterboreDiameter(),
            d.getEndCountersinkDepth(),
            d.getEndCountersinkAngle(),
            d.isInverted(),
            d.getStartPoint(),
            d.getDirection(),
            d.getOrientation()};
}

// The two countersink angles are looked up by tag on the same node, the other six by their
// presence tests. None of these checks may create a child, or the result would be true by itself.
bool hasEveryOptionalValue(const m3dFeatDrillingC& d) {
    const metaObjectC view(d.getNodeHandle(), 0);
    return d.hasCounterboreDepth() && d.hasCounterboreDiameter() && d.hasCountersinkDepth() &&
           view.hasChildNamed(mzComStringC("COUNTERSINKANGLE")) && d.hasEndCounterboreDepth() &&
           d.hasEndCounterboreDiameter() && d.hasEndCountersinkDepth() &&
           view.hasChildNamed(mzComStringC("ENDCOUNTERSINKANGLE"));
}

// The new start is the old one moved by depth along the direction: (0, 0, 0) plus 10 times (0, 0,
// -1) is (0, 0, -10). Direction and orientation change sign together, which leaves their cross
// product, the second axis of the frame, as it was.
TEST_F(m3dFeatDrillingCTest, reverseStartsTheHoleWhereItEnded) {
    metaObjectC tree =
        parsed("DRILLING(NAME(\"d\") STARTPOINT(0 0 0) DIRECTION(0 0 -1) ORIENTATION(1 0 0)"
               " DEPTH(10) DIAMETER(6) INVERTED(0))");
    m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
    drilling.reverse();
    expectNear(drilling.getStartPoint(), {0, 0, -10}, "start");
    expectNear(drilling.getDirection(), {0, 0, 1}, "direction");
    expectNear(drilling.getOrientation(), {-1, 0, 0}, "orientation");
    EXPECT_EQ(drilling.isInverted(), 1);
    EXPECT_EQ(drilling.getDepth(), 10.0);
    EXPECT_TRUE(hasEveryOptionalValue(drilling)) << "a missing value reads 0 and is written";

    // From (0, 0, -10) the hole now runs 10 along +z, which leads back to the origin, and the
    // inverted flag returns to 0.
    drilling.reverse();
    expectNear(drilling.getStartPoint(), {0, 0, 0}, "start after two reversals");
    EXPECT_EQ(drilling.isInverted(), 0);
}

// Reversing exchanges each start value with its counterpart at the end. With only one side
// present, the missing side counts as 0, so the counterbore of 2 by 12 moves to the end and the
// start is left with zeros.
TEST_F(m3dFeatDrillingCTest, reverseMovesTheCounterboreToTheEndAndBackAgain) {
    metaObjectC lone = parsed("DRILLING(COUNTERBOREDEPTH(2) COUNTERBOREDIAMETER(12))");
    m3dFeatDrillingC counterbored(lone.getNodeHandle(), 0);
    counterbored.reverse();
    EXPECT_EQ(counterbored.getEndCounterboreDepth(), 2.0);
    EXPECT_EQ(counterbored.getEndCounterboreDiameter(), 12.0);
    EXPECT_EQ(counterbored.getCounterboreDepth(), 0.0);
    EXPECT_EQ(counterbored.getCounterboreDiameter(), 0.0);
    EXPECT_TRUE(hasEveryOptionalValue(counterbored));

    // The ten lengths and angles all differ, so a value swapped with the wrong partner would show.
    // The direction has length 1, since 0.36 + 0.64 = 1, and the orientation is perpendicular to
    // it.
    metaObjectC full =
        parsed("DRILLING(STARTPOINT(1 2 3) DIRECTION(0.6 0 0.8) ORIENTATION(0.8 0 -0.6) DEPTH(7.5)"
               " DIAMETER(5) COUNTERBOREDEPTH(1) COUNTERBOREDIAMETER(9) COUNTERSINKDEPTH(0.5)"
               " COUNTERSINKANGLE(90) ENDCOUNTERBOREDEPTH(2) ENDCOUNTERBOREDIAMETER(8)"
               " ENDCOUNTERSINKDEPTH(0.25) ENDCOUNTERSINKANGLE(120) INVERTED(1))");
    m3dFeatDrillingC drilling(full.getNodeHandle(), 0);
    // The values are copied out before the first reversal, because the accessors read the tree and
    // would show the changed state later.
    const drillingValuesS before = drillingValues(drilling);
    drilling.reverse();
    const drillingValuesS once = drillingValues(drilling);
    // One pair from each side is enough here: the counterbore depth becomes 2 and the end
    // countersink angle 90. The flag toggles, so a hole that began inverted ends at 0.
    EXPECT_EQ(once.counterboreDepth, before.endCounterboreDepth);
    EXPECT_EQ(once.endCountersinkAngle, before.countersinkAngle);
    EXPECT_EQ(once.inverted, 0);
    drilling.reverse();
    const drillingValuesS twice = drillingValues(drilling);
    EXPECT_EQ(twice.depth, before.depth);
    EXPECT_EQ(twice.diameter, before.diameter);
    EXPECT_EQ(twice.counterboreDepth, before.counterboreDepth);
    EXPECT_EQ(twice.counterboreDiameter, before.counterboreDiameter);
    EXPECT_EQ(twice.countersinkDepth, before.countersinkDepth);
    EXPECT_EQ(twice.countersinkAngle, before.countersinkAngle);
    EXPECT_EQ(twice.endCounterboreDepth, before.endCounterboreDepth);
    EXPECT_EQ(twice.endCounterboreDiameter, before.endCounterboreDiameter);
    EXPECT_EQ(twice.endCountersinkDepth, before.endCountersinkDepth);
    EXPECT_EQ(twice.endCountersinkAngle, before.endCountersinkAngle);
    EXPECT_EQ(twice.inverted, before.inverted);
    // The start goes from (1, 2, 3) to (5.5, 2, 9) and back by adding products, which may round,
    // so it is compared with a tolerance. The directions only change sign twice, which is exact.
    expectNear(twice.start, before.start, "start, up to rounding");
    EXPECT_EQ(twice.direction, before.direction);
    EXPECT_EQ(twice.orientation, before.orientation);
}

// The rows are the orientation, the direction crossed with the orientation, the hole's axis and
// the start point. Here (0, 0, -1) crossed with (1, 0, 0) gives (0, -1, 0).
TEST_F(m3dFeatDrillingCTest, thePlacementMatrixIsTheFrameOfTheHole) {
    metaObjectC tree = parsed("DRILLING(ORIENTATION(1 0 0) DIRECTION(0 0 -1) STARTPOINT(5 5 0))");
    m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
    EXPECT_EQ(drilling.getPlacementMatrix(),
              matrixOf({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 5, 5, 0, 1}));

    // The third row is the first crossed with the second, not the stored direction. With (2, 0, 0)
    // and (0, 3, 0) the second row is (0, 0, -6) and the third (0, 12, 0), so the lengths
    // multiply. A caller that needs a rigid frame has to store perpendicular unit vectors. The
    // missing start point reads as the origin.
    metaObjectC unnormalised = parsed("DRILLING(ORIENTATION(2 0 0) DIRECTION(0 3 0))");
    EXPECT_EQ(m3dFeatDrillingC(unnormalised.getNodeHandle(), 0).getPlacementMatrix(),
              matrixOf({2, 0, 0, 0, 0, 0, -6, 0, 0, 12, 0, 0, 0, 0, 0, 1}))
        << "nothing is normalised";
}

// Lengths and the start point are multiplied; angles and directions are not. The directions keep
// their integer spelling, which shows that they are not even written back.
TEST_F(m3dFeatDrillingCTest, scaleKeepsOptionalValuesOptional) {
    metaObjectC tree = parsed("DRILLING(STARTPOINT(1 2 3) DIRECTION(0 0 1) ORIENTATION(1 0 0)"
                              " DEPTH(10) DIAMETER(6) SINKANGLE(118) CONEANGLE(3))");
    m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
    EXPECT_EQ(drilling.scale(2), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "DRILLING(STARTPOINT(2.0 4.0 6.0) DIRECTION(0 0 1) ORIENTATION(1 0 0) DEPTH(20.0)"
              " DIAMETER(12.0) SINKANGLE(118) CONEANGLE(3))");

    // Of the optional lengths only those already present are halved, and no others appear. The two
    // required values that were missing are appended after the existing children.
    metaObjectC bored = parsed("DRILLING(DEPTH(10) COUNTERBOREDEPTH(2) ENDCOUNTERSINKDEPTH(1)"
                               " COUNTERSINKANGLE(90))");
    m3dFeatDrillingC counterbored(bored.getNodeHandle(), 0);
    EXPECT_EQ(counterbored.scale(0.5), 1);
    EXPECT_EQ(rendered(bored.getNodeHandle()),
              "DRILLING(DEPTH(5.0) COUNTERBOREDEPTH(1.0) ENDCOUNTERSINKDEPTH(0.5)"
              " COUNTERSINKANGLE(90) DIAMETER(0.0) STARTPOINT(0.0 0.0 0.0))")
        << "the angle stays; a missing DIAMETER and STARTPOINT are written";
    // A factor of 0 would wipe out the sizes for good, so the call returns 0 and the depth is
    // still the 5 of the previous scaling.
    EXPECT_EQ(counterbored.scale(0), 0) << "a refused factor";
    EXPECT_EQ(counterbored.getDepth(), 5.0);
}

// Points are row vectors multiplied from the left, so the last row of a matrix holds the
// translation. Angles do not change under any of the matrices used here.
TEST_F(m3dFeatDrillingCTest, transformMapsThePointAndNormalisesTheDirections) {
    struct caseS {
        const char* label;
        mat4x4d matrix;
        const char* drilling;
        vec3d start, direction, orientation;
        double depth, diameter, counterboreDepth, endCountersinkDepth, countersinkAngle;
    };
    // COUNTERBOREDIAMETER is left out on purpose: the check at the end of the loop needs an
    // optional value that is absent from the start.
    const char* const optional = " COUNTERBOREDEPTH(2) ENDCOUNTERSINKDEPTH(1) COUNTERSINKANGLE(90)";
    // This string must outlive the table below, whose entries keep only a pointer to its
    // characters. The directions have lengths 2 and 3 so that normalising them is visible.
    const std::string standard =
        std::string("DRILLING(STARTPOINT(1 2 3) DIRECTION(0 0 2) ORIENTATION(3 0 0) DEPTH(10)"
                    " DIAMETER(6)") +
        optional + ")";
    // In the quarter turn x maps to y and y to -x, which takes (1, 2, 3) to (-2, 1, 3). In the
    // last case the start is first moved to (2, 3, 4) and then doubled to (4, 6, 8), while the
    // depth goes from 10 to 20.
    const caseS cases[] = {
        {"a translation moves the start and rewrites the directions normalised",
         matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}),
         standard.c_str(),
         {6, 8, 10},
         {0, 0, 1},
         {1, 0, 0},
         10,
         6,
         2,
         1,
         90},
        {"90 degrees about z turns both directions",
         matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
         standard.c_str(),
         {-2, 1, 3},
         {0, 0, 1},
         {0, 1, 0},
         10,
         6,
         2,
         1,
         90},
        {"an element (3, 3) of 2 doubles the lengths present and the mapped start",
         matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 2}),
         standard.c_str(),
         {4, 6, 8},
         {0, 0, 1},
         {1, 0, 0},
         20,
         12,
         4,
         2,
         90},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.drilling);
        // This view and the one that transforms refer to the same node, so the accessors below see
        // the new values without a new view.
        m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
        // Through the family, as pattern copies and placements reach it.
        EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).transform(c.matrix), 1) << c.label;
        expectNear(drilling.getStartPoint(), c.start, c.label);
        expectNear(drilling.getDirection(), c.direction, c.label);
        expectNear(drilling.getOrientation(), c.orientation, c.label);
        EXPECT_EQ(drilling.getDepth(), c.depth) << c.label;
        EXPECT_EQ(drilling.getDiameter(), c.diameter) << c.label;
        EXPECT_EQ(drilling.getCounterboreDepth(), c.counterboreDepth) << c.label;
        EXPECT_EQ(drilling.getEndCountersinkDepth(), c.endCountersinkDepth) << c.label;
        EXPECT_EQ(drilling.getCountersinkAngle(), c.countersinkAngle) << c.label;
        // The missing diameter is asked for by its presence test only, after the transformation,
        // so a node found here would have been made on the way.
        EXPECT_FALSE(drilling.hasCounterboreDiameter()) << c.label << ": no optional node made";
    }
}

// A direction is replaced only if its image has a length to divide by. Otherwise the stored value
// stays as it was, even when it is not normalised, as ORIENTATION(0 0 5) shows.
TEST_F(m3dFeatDrillingCTest, aDirectionWithoutLengthIsKeptAndNeverDividedByIt) {
    // Turns x into y, so a valid orientation of (1, 0, 0) is rewritten as (0.0, 1.0, 0.0) even
    // when the direction beside it has no length.
    const mat4x4d rotation = matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    // The third row is zero, so whatever points along z is mapped to the zero vector although the
    // stored direction itself is valid.
    const mat4x4d flattening = matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    struct caseS {
        const char* label;
        const char* drilling;
        mat4x4d matrix;
        const char* direction;   // as stored afterwards
        const char* orientation; // as stored afterwards
    };
    const caseS cases[] = {
        {"a zero direction stays (0, 0, 0) after a rotation",
         "DRILLING(DIRECTION(0 0 0) ORIENTATION(1 0 0))", rotation, "DIRECTION(0 0 0)",
         "ORIENTATION(0.0 1.0 0.0)"},
        {"a missing direction stays empty", "DRILLING(ORIENTATION(1 0 0))", rotation, "DIRECTION()",
         "ORIENTATION(0.0 1.0 0.0)"},
        {"a direction the matrix flattens to nothing keeps its value",
         "DRILLING(DIRECTION(0 0 -1) ORIENTATION(0 0 5))", flattening, "DIRECTION(0 0 -1)",
         "ORIENTATION(0 0 5)"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.drilling);
        m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
        EXPECT_EQ(drilling.transform(c.matrix), 1) << c.label;
        const std::string text = rendered(tree.getNodeHandle());
        // The texts are compared as stored: integer spelling means the child was not written,
        // decimals mean it was. Comparing numbers could not tell the two apart.
        EXPECT_NE(text.find(c.direction), std::string::npos) << c.label << ": " << text;
        EXPECT_NE(text.find(c.orientation), std::string::npos) << c.label << ": " << text;
        // Dividing a zero vector by its length of 0 would give values that are not numbers, and
        // they would turn up in the rendered text.
        EXPECT_EQ(text.find("nan"), std::string::npos) << c.label << ": " << text;
    }
}

// Only the line matters, not its sense or length: (0, 0, 2) is parallel to both (0, 0, -1) and (0,
// 0, 5). A slant of 1e-3 is already too much. A zero or missing direction on either side is
// parallel to nothing.
TEST_F(m3dFeatDrillingCTest, isParallelToComparesTheDirectionBothWays) {
    struct caseS {
        const char* drilling;
        vec3d argument;
        bool parallel;
    };
    const caseS cases[] = {
        {"DRILLING(DIRECTION(0 0 2))", {0, 0, -1}, true},
        {"DRILLING(DIRECTION(0 0 2))", {0, 0, 5}, true},
        {"DRILLING(DIRECTION(0 0 2))", {0, 1e-3, 1}, false},
        {"DRILLING(DIRECTION(0 0 0))", {0, 0, 1}, false},
        {"DRILLING()", {0, 0, 1}, false},
        {"DRILLING(DIRECTION(0 0 1))", {0, 0, 0}, false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.drilling);
        // Through the feature family, as the builders ask it.
        EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).isParallelTo(c.argument), c.parallel)
            << c.drilling << " against (" << c.argument.x << ", " << c.argument.y << ", "
            << c.argument.z << ")";
        // An empty DRILLING is the telling case: a read that creates its child would leave a
        // DIRECTION behind.
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.drilling) << "the query only looks";
    }
}

// The stored 0 is the value a BASE reports for adding material. The answer must still be 1, as for
// a cut, so it cannot come from the child.
TEST_F(m3dFeatDrillingCTest, aDrillingAlwaysRemovesMaterial) {
    metaObjectC tree = parsed("DRILLING(SOLIDOP(0))");
    EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).getSolidOperation(), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "DRILLING(SOLIDOP(0))") << "SOLIDOP is not read";
}

// The result is the length of the whole list, not the number of axes added. The bare drilling adds
// none and still returns 1 for the record put in beforehand; the second call returns 3 for that
// record and two new ones.
TEST_F(m3dFeatDrillingCTest, axesComeFromAnExistingAlternateHistoryOnly) {
    metaObjectC bare = parsed("DRILLING(NAME(\"d\"))");
    pageMemC<featureAxisS> axes;
    // A recognisable record placed first, to show that the calls append and neither clear nor
    // reorder the list.
    axes.append().pointA = vec3d(9, 9, 9);
    EXPECT_EQ(m3dFeatGenC(bare.getNodeHandle(), 0).collectAxes(axes), 1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "DRILLING(NAME(\"d\"))") << "no HISTORY is made";

    // Axis features stand at positions 1 and 3, between features that contribute nothing, so their
    // records must follow history order and skip the others.
    metaObjectC tree = parsed("DRILLING(HISTORY(SKETCH(NAME(\"s\")) TESTAXISFEAT(POINT3D(1 2 3))"
                              " OTHER() TESTAXISFEAT(POINT3D(4 5 6))))");
    EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).collectAxes(axes), 3);
    // The records are read by index next, so a wrong count has to end the test here.
    ASSERT_EQ(axes.count(), 3u);
    EXPECT_EQ(axes.at(0).pointA, vec3d(9, 9, 9)) << "records held before stay first";
    EXPECT_EQ(axes.at(1).pointA, vec3d(1, 2, 3));
    EXPECT_EQ(axes.at(2).pointB, vec3d(4, 5, 7));
    // The node handles in the records are compared with the history's own children, so an axis
    // leads back to the feature that defined it and not to a copy.
    const metaObjectC history(tree.childNamedAt(mzComStringC("HISTORY")), 0);
    EXPECT_EQ(axes.at(1).feature, history.childAtPosition(1)) << "each record names its feature";
    EXPECT_EQ(axes.at(2).feature, history.childAtPosition(3));
}

// The presence tests come first, while the node is still empty; afterwards each setter has to
// create its own child.
TEST_F(m3dFeatDrillingCTest, accessorsReadWriteAndTestTheirChildren) {
    metaObjectC tree = parsed("DRILLING()");
    m3dFeatDrillingC drilling(tree.getNodeHandle(), 0);
    EXPECT_FALSE(drilling.hasCounterboreDepth());
    EXPECT_FALSE(drilling.hasEndCountersinkDepth());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "DRILLING()") << "presence tests create nothing";

    // The lengths and angles are all different, so a setter that writes to the child of another
    // value fails one of the comparisons below.
    drilling.setDepth(12);
    drilling.setDiameter(6.6);
    drilling.setCounterboreDepth(6.4);
    drilling.setCounterboreDiameter(11);
    drilling.setCountersinkDepth(1);
    drilling.setCountersinkAngle(90);
    drilling.setEndCounterboreDepth(2);
    drilling.setEndCounterboreDiameter(10);
    drilling.setEndCountersinkDepth(0.5);
    drilling.setEndCountersinkAngle(120);
    drilling.setInverted(1);
    drilling.setStartPoint({1, 2, 3});
    drilling.setDirection({0, 0, -1});
    drilling.setOrientation({1, 0, 0});
    drilling.setSinkAngle(118);
    drilling.setConic(1);
    drilling.setConeAngle(1.79);
    const drillingValuesS values = drillingValues(drilling);
    EXPECT_EQ(values.depth, 12.0);
    EXPECT_EQ(values.diameter, 6.6);
    EXPECT_EQ(values.counterboreDepth, 6.4);
    EXPECT_EQ(values.counterboreDiameter, 11.0);
    EXPECT_EQ(values.countersinkDepth, 1.0);
    EXPECT_EQ(values.countersinkAngle, 90.0);
    EXPECT_EQ(values.endCounterboreDepth, 2.0);
    EXPECT_EQ(values.endCounterboreDiameter, 10.0);
    EXPECT_EQ(values.endCountersinkDepth, 0.5);
    EXPECT_EQ(values.endCountersinkAngle, 120.0);
    EXPECT_EQ(values.inverted, 1);
    EXPECT_EQ(values.start, vec3d(1, 2, 3));
    EXPECT_EQ(values.direction, vec3d(0, 0, -1));
    EXPECT_EQ(values.orientation, vec3d(1, 0, 0));
    EXPECT_EQ(drilling.getSinkAngle(), 118.0);
    EXPECT_EQ(drilling.getConic(), 1);
    EXPECT_EQ(drilling.getConeAngle(), 1.79);
    EXPECT_TRUE(hasEveryOptionalValue(drilling));
    // The facade shows the child itself, and so how the vector is stored: three decimals under
    // DIRECTION.
    EXPECT_EQ(rendered(drilling.getDirectionFacade().getNodeHandle()), "DIRECTION(0.0 0.0 -1.0)");

    // A drilling without a node must still answer: numbers read 0, presence tests are false and
    // reversing does nothing. The placement matrix keeps 1 in its last corner, so it is not simply
    // all zeros.
    m3dFeatDrillingC none;
    EXPECT_EQ(none.getDepth(), 0.0);
    EXPECT_EQ(none.getStartPoint(), vec3d(0, 0, 0));
    EXPECT_FALSE(none.hasCounterboreDepth());
    none.reverse(); // nothing to turn
    EXPECT_EQ(none.getPlacementMatrix().m[3][3], 1.0);
}

// Asking for the threads of a drilling that has none gives an empty set and must not add
// ANNOTATIONSETS to the tree.
TEST_F(m3dFeatDrillingCTest, theThreadSetIsTheFeaturesOwn) {
    metaObjectC bare = parsed("DRILLING(NAME(\"d\"))");
    m3dFeatDrillingC drilling(bare.getNodeHandle(), 0);
    EXPECT_EQ(drilling.getThreadAnnotationSet().count(), 0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "DRILLING(NAME(\"d\"))");

    metaObjectC threaded = parsed("DRILLING(ANNOTATIONSETS(ANNOTATIONSETTHREAD("
                                  "ANNOTATIONTHREAD() ANNOTATIONTHREAD())))");
    EXPECT_EQ(m3dFeatDrillingC(threaded.getNodeHandle(), 0).getThreadAnnotationSet().count(), 2);

    // The thread has a length and an axis point of its own, given in the same coordinates as the
    // hole, so both must follow when the drilling is scaled or moved.
    metaObjectC carried =
        parsed("DRILLING(DEPTH(10) ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD("
               "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(8) ANNOTHAXISPNT(0 0 1)))))))");
    m3dFeatDrillingC withThread(carried.getNodeHandle(), 0);
    EXPECT_EQ(withThread.scale(2), 1);
    // This is a view on the thread's node, taken after the scaling, and it also shows the result
    // of the later transformation.
    m3dAnnotationThreadC thread(
        withThread.getThreadAnnotationSet().getAnnotation(0).getNodeHandle(), 0);
    EXPECT_EQ(thread.getSpecification().getThreadLength(), 16.0) << "the thread scales along";
    // The axis point went from (0, 0, 1) to (0, 0, 2) by the scaling; the translation by 5 along z
    // then gives (0, 0, 7). The order of the two calls matters, since moving first would give 12.
    EXPECT_EQ(withThread.transform(matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1})), 1);
    EXPECT_EQ(thread.getSpecification().getAxisPoint(), vec3d(0, 0, 7)) << "and moves along";
}

// The code in the labels is a sum: 1 countersink, 2 end countersink, 4 counterbore, 8 end
// counterbore, 16 thread, 32 for CONIC 1 and 64 for CONIC 2. Three of the refused cases are 4 with
// 8, and 32 with either 1 or 16; CONIC 2 is refused alone.
TEST_F(m3dFeatDrillingCTest, aTrueDrillingIsOneHoleWithoutCounterboresAtBothEnds) {
    // One thread in the set is what makes a case count as threaded; it needs no specification for
    // that.
    const std::string thread = "ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD()))";
    struct caseS {
        const char* label;
        std::string values;
        bool trueDrilling;
    };
    // A depth alone marks a counterbore or countersink as present. In the last case the start
    // depth equals the limit of 1e-6 and does not count, which leaves code 8; if it counted, the
    // code would be 12 and the answer false.
    const caseS cases[] = {
        {"a plain hole (code 0)", "", true},
        {"countersink (1)", "COUNTERSINKDEPTH(1)", true},
        {"end countersink (2)", "ENDCOUNTERSINKDEPTH(1)", true},
        {"counterbore and countersinks (7)",
         "COUNTERBOREDEPTH(2) COUNTERSINKDEPTH(1) ENDCOUNTERSINKDEPTH(1)", true},
        {"end counterbore (8)", "ENDCOUNTERBOREDEPTH(2)", true},
        {"counterbores at both ends (12)", "COUNTERBOREDEPTH(2) ENDCOUNTERBOREDEPTH(2)", false},
        {"threaded with both countersinks (19)",
         "COUNTERSINKDEPTH(1) ENDCOUNTERSINKDEPTH(1) " + thread, true},
        {"tapered alone (32)", "CONIC(1)", true},
        {"tapered with a countersink (33)", "CONIC(1) COUNTERSINKDEPTH(1)", false},
        {"tapered and threaded (48)", "CONIC(1) " + thread, false},
        {"CONIC 2 (64)", "CONIC(2)", false},
        {"values at or below 1e-6 are absent", "COUNTERBOREDEPTH(1e-6) ENDCOUNTERBOREDEPTH(2)",
         true},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed("DRILLING(DEPTH(10) DIAMETER(5) " + c.values + ")");
        EXPECT_EQ(m3dFeatDrillingC(tree.getNodeHandle(), 0).isTrueDrilling(), c.trueDrilling)
            << c.label;
    }
}

// Ownership decides what a copy is: copying an owning object duplicates the tree, copying a view
// gives another view of the same node.
TEST_F(m3dFeatDrillingCTest, constructorsMakeViewCopyAndNewNodes) {
    {
        // Made with 1, the object owns its free tree and releases it at the end of the block.
        m3dFeatDrillingC made = m3dFeatDrillingC::newFreeDrilling(1);
        ASSERT_NE(made.hasNode(), 0);
        EXPECT_EQ(rendered(made.getNodeHandle()), "DRILLING()");
        // The depth is set before copying, so the copy's text shows that the children were
        // duplicated along with the node.
        made.setDepth(4);
        const m3dFeatDrillingC copy(made);
        EXPECT_NE(copy.getNodeHandle(), made.getNodeHandle()) << "an owning copy owns a copy";
        EXPECT_EQ(rendered(copy.getNodeHandle()), "DRILLING(DEPTH(4.0))");
    } // both trees released: the fixture checks that nothing is left

    metaObjectC tree = parsed("ITEMS(DRILLING(DEPTH(3)))");
    const metaObjectC view(tree.childAtPosition(0), 0);
    // Built from a view, the drilling refers to the very same node, and so does the copy taken
    // from it below; neither duplicates the DRILLING in the tree.
    m3dFeatDrillingC over(view, -1);
    EXPECT_EQ(over.getNodeHandle(), view.getNodeHandle());
    const m3dFeatDrillingC second(over);
    EXPECT_EQ(second.getNodeHandle(), view.getNodeHandle()) << "a view's copy is a view";

    // Made with 0, the object does not own its node. It has to be attached to a tree, which then
    // releases it; otherwise the node would be left over when the fixture checks.
    m3dFeatDrillingC handed = m3dFeatDrillingC::newFreeDrilling(0);
    tree.attachNode(handed.getNodeHandle(), 0);
    EXPECT_EQ(childTags(tree.getNodeHandle()), (std::vector<std::string>{"DRILLING", "DRILLING"}));

    // The constructor form makes the same free drilling, owned or handed on.
    {
        const m3dFeatDrillingC owned(1);
        EXPECT_EQ(rendered(owned.getNodeHandle()), "DRILLING()");
        // A parent of 0 means that the new node hangs in no tree, as with the factory function.
        EXPECT_EQ(metaApi::getParent(owned.getNodeHandle()), 0U);
    }
    // The same handing on as above, now through the constructor: the node becomes the third
    // DRILLING of the tree, and the tree is responsible for it from then on.
    const m3dFeatDrillingC free(0);
    tree.attachNode(free.getNodeHandle(), 0);
    EXPECT_EQ(childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"DRILLING", "DRILLING", "DRILLING"}));
}

} // namespace
