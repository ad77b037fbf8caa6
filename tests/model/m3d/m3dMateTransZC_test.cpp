// Tests of the scale of translation mates and of a list of mates: which values scale, which keys
// stay absent, and that other kinds and transforms leave every mate as it was.

#include "model/m3d/m3dMateTransZC.h"

#include "model/m3d/m3dMatesC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dMateTransZCTest = metaTreeTestC;

// VALUE takes precedence: when it is present FREEVAL keeps its number and its spelling, as in the
// third row, where only VALUE goes from 1 to 2.0. FREEVAL is scaled only without VALUE. The limits
// scale in either case, for example -5 * 25.4 = -127.0 and 20 * 25.4 = 508.0. Keys that are absent
// are not created, and a key holding no number stays as it is.
TEST_F(m3dMateTransZCTest, scalesValueOrElseTheFreeValueAndTheLimits) {
    struct caseS {
        const char* mate;
        double factor;
        const char* scaled;
    };
    // clang-format off
    const caseS cases[] = {
        {"TRANSZ(VALUE(10) MINVAL(-5) MAXVAL(20))", 25.4,
         "TRANSZ(VALUE(254.0) MINVAL(-127.0) MAXVAL(508.0))"},
        {"TRANSZ(FREEVAL(2))",                      25.4, "TRANSZ(FREEVAL(50.8))"},
        {"TRANSZ(VALUE(1) FREEVAL(1))",             2.0,  "TRANSZ(VALUE(2.0) FREEVAL(1))"},
        {"TRANSZ(FREEVAL(3) MAXVAL(4))",            2.0,  "TRANSZ(FREEVAL(6.0) MAXVAL(8.0))"},
        {"TRANSZ(MEMBER(\"a@1\" \"b@2\"))",         2.0,  "TRANSZ(MEMBER(\"a@1\" \"b@2\"))"},
        {"TRANSZ(VALUE() MINVAL(\"x\"))",           2.0,  "TRANSZ(VALUE() MINVAL(\"x\"))"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.mate);
        m3dMateTransZC mate(tree.getNodeHandle(), 0);
        // The answer is 1 even for the rows in which nothing could be scaled; 0 is kept for a
        // factor that is refused.
        EXPECT_EQ(mate.scale(c.factor), 1) << c.mate;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.scaled) << c.mate;
    }
}

// Zero and negative factors are refused before a value is touched, so comparing the text once
// after the three calls covers them together with the transform.
TEST_F(m3dMateTransZCTest, aRefusedFactorAndATransformChangeNothing) {
    metaObjectC tree = parsed("TRANSZ(VALUE(10) MINVAL(-5))");
    const std::string before = rendered(tree.getNodeHandle());
    m3dMateTransZC mate(tree.getNodeHandle(), 0);
    EXPECT_EQ(mate.scale(0.0), 0);
    EXPECT_EQ(mate.scale(-1.0), 0);
    EXPECT_EQ(mate.transform(m3dTestSupport::diagonal(2.0, 2.0, 2.0)), 0) << "a mate does not move";
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

// The same factor reaches the list's mates, but only the TRANSZ reacts. ROTATEZ carries VALUE,
// FREEVAL and MINVAL as well, so its unchanged text shows that the mate's kind decides and not the
// keys it holds.
TEST_F(m3dMateTransZCTest, theMatesListScalesItsTranslationMatesOnly) {
    metaObjectC tree = parsed("MATES(TRANSZ(MEMBER(\"a@1\" \"b@2\") VALUE(10))"
                              " ROTATEZ(MEMBER(\"a@1\" \"b@2\") VALUE(90) FREEVAL(5) MINVAL(1))"
                              " SWIVEL(VALUE(3)))");
    const std::string rotate = rendered(tree.childAtPosition(1));
    const std::string swivel = rendered(tree.childAtPosition(2));
    m3dMatesC mates(tree.getNodeHandle(), 0);
    // The call goes through the base view, which knows just the node, so an answer of 1 means that
    // the class was found by the tag MATES.
    m3dGeomOpBaseC asGeometry(tree.getNodeHandle(), 0);
    EXPECT_EQ(asGeometry.scale(2.0), 1) << "the class of MATES";
    EXPECT_EQ(m3dTestSupport::childText(tree.childAtPosition(0), "VALUE"), "VALUE(20.0)");
    EXPECT_EQ(rendered(tree.childAtPosition(1)), rotate) << "a ROTATEZ mate is byte-identical";
    EXPECT_EQ(rendered(tree.childAtPosition(2)), swivel);

    // The list answers 1 to a transform where a single translation mate answers 0, yet neither
    // changes the tree. The text is taken again here because the scaling above has changed it.
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(mates.transform(m3dTestSupport::diagonal(3.0, 3.0, 3.0)), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "transforming changes no mate";
    EXPECT_EQ(mates.scale(0.0), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

} // namespace
