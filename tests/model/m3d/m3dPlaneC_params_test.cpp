// Tests of the PARAM lists of offset and rotated planes: which lists read, what the writers keep
// in place and what they write anew.

#include "model/features/m3dPlaneC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPlaneCParamsTest = metaTreeTestC;

// ---- PARAM -----------------------------------------------------------------------------------

TEST_F(m3dPlaneCParamsTest, offsetParametersReadOnlyFromThreeItems) {
    // On failure the three outputs must keep what the caller put in, so the failing rows expect
    // the start values 9, 9.0 and "unset".
    struct caseS {
        const char* param;
        bool ok;
        int32_t negate;
        double offset;
        const char* reference;
    };
    // The list reads when it has exactly three items. The flag becomes 1 for a number other than
    // 0: 0.5 gives 1, which a cut to an integer before the test would turn into 0. A bare name R
    // in the third place still counts as read but gives an empty reference.
    const caseS cases[] = {
        {"PARAM(1 10.0 \"Plane XY\")", true, 1, 10.0, "Plane XY"},
        {"PARAM(0 3 \"R\")", true, 0, 3.0, "R"},
        {"PARAM(0.5 1.0 \"R\")", true, 1, 1.0, "R"},
        {"PARAM(-2 1.0 \"R\")", true, 1, 1.0, "R"},
        {"PARAM(1 2.0 R)", true, 1, 2.0, ""},
        {"PARAM(1 10.0)", false, 9, 9.0, "unset"},
        {"PARAM(1 10.0 \"R\" 4)", false, 9, 9.0, "unset"},
        {"PARAM()", false, 9, 9.0, "unset"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("PLANE(TYP(OFF_TO_PLANE) ") + c.param + ")");
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        // Start values that no successful row expects, so an output left unwritten shows up.
        int32_t negate = 9;
        double offset = 9.0;
        mzComStringC reference("unset", -1);
        EXPECT_EQ(plane.getOffsetParameters(&negate, &offset, &reference), c.ok) << c.param;
        EXPECT_EQ(negate, c.negate) << c.param;
        EXPECT_EQ(offset, c.offset) << c.param;
        EXPECT_EQ(reference.toUtf8(), c.reference) << c.param;
    }
}

// Reading is not free of side effects here: asking for the parameter list of a plane without PARAM
// appends an empty one to the tree. The read itself still fails, because the new list has no
// items.
TEST_F(m3dPlaneCParamsTest, missingParamIsAppendedEmptyByItsReaders) {
    metaObjectC tree = parsed("PLANE(NAME(\"O\") TYP(OFF_TO_PLANE))");
    m3dPlaneC plane(tree.getNodeHandle(), 0);
    int32_t negate = 0;
    double offset = 0.0;
    mzComStringC reference;
    EXPECT_FALSE(plane.getOffsetParameters(&negate, &offset, &reference));
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) PARAM())");
    // Both kinds of list are views of the same PARAM node. What its items mean depends on the TYP
    // of the plane, not on the node.
    EXPECT_EQ(plane.getRotParamList().getNodeHandle(), plane.getOffsetParamList().getNodeHandle());

    // A plane without a node gives a list without a node, and the two setters must simply return.
    // They have no result to compare, so reaching the end is the check.
    m3dPlaneC empty;
    EXPECT_FALSE(empty.getOffsetParamList().hasNode());
    EXPECT_FALSE(empty.getOffsetParameters(&negate, &offset, &reference));
    empty.setOffsetParameters(1, 2.0, reference);
    empty.setRotParameters(1.0, reference, 0);
}

TEST_F(m3dPlaneCParamsTest, offsetParametersAreWrittenInPlaceOrAnew) {
    // With three items in place, an item is overwritten when its node is of the fitting kind and
    // otherwise left, so "x" and the bare P survive while the offset between them becomes 2.5.
    // With another number of items the list is replaced as a whole, as PARAM(A B C D) shows.
    struct caseS {
        const char* before;
        const char* after;
    };
    // Written: negate 3, offset 2.5, reference "Q".
    const caseS cases[] = {
        {"PARAM(0 10.0 \"P\")", "PARAM(1 2.5 \"Q\")"},
        {"PARAM(1.0 7 \"P\")", "PARAM(1 2.5 \"Q\")"},
        {"PARAM(\"x\" 10.0 P)", "PARAM(\"x\" 2.5 P)"},
        {"PARAM(1 \"y\" \"P\")", "PARAM(1 \"y\" \"Q\")"},
        {"PARAM(1 10.0)", "PARAM(1 2.5 \"Q\")"},
        {"PARAM(A B C D)", "PARAM(1 2.5 \"Q\")"},
        {"PARAM()", "PARAM(1 2.5 \"Q\")"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("PLANE(") + c.before + ")");
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        // Writes through the list and not through the plane, which keeps TYP out of it. The flag 3
        // is stored as 1.
        plane.getOffsetParamList().writeOffsetParameters(3, 2.5, mzComStringC("Q", -1));
        EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), c.after) << c.before;
        EXPECT_FALSE(plane.hasType()) << c.before << ": the list writer leaves TYP alone";
    }
    // The setter of the plane does more than the list writer: it also turns TYP into OFF_TO_PLANE,
    // here from ABS_PLANE.
    metaObjectC tree = parsed("PLANE(TYP(ABS_PLANE) PARAM(1 10.0 \"P\"))");
    m3dPlaneC plane(tree.getNodeHandle(), 0);
    plane.setOffsetParameters(0, 4.0, mzComStringC("R", -1));
    EXPECT_EQ(rendered(tree.getNodeHandle()), "PLANE(TYP(OFF_TO_PLANE) PARAM(0 4.0 \"R\"))");
}

TEST_F(m3dPlaneCParamsTest, rotationParametersReadItemByItem) {
    struct caseS {
        const char* param;
        bool ok;
        double angle;
        const char* reference;
        int32_t axis;
    };
    // Items are read in order and each output is set as soon as its item fits, so a failure leaves
    // the earlier ones changed. PA_W comes after a good angle and name, hence 30.0, "R" and the
    // start value 9. A bad reference stops the read before the axis, even if that is valid. Unlike
    // the offset list, a fourth item does no harm.
    const caseS cases[] = {
        {"PARAM(30.0 \"Plane XY\" PA_Z)", true, 30.0, "Plane XY", 2},
        {"PARAM(45 \"R\" PA_X)", true, 45.0, "R", 0},
        {"PARAM(-1.5 \"R\" PA_Y 7)", true, -1.5, "R", 1},
        {"PARAM(30.0 \"R\" PA_W)", false, 30.0, "R", 9},
        {"PARAM(30.0 \"R\" \"PA_X\")", false, 30.0, "R", 9},
        {"PARAM(30.0 \"R\" pa_x)", false, 30.0, "R", 9},
        {"PARAM(30.0 \"R\")", false, 30.0, "R", 9},
        {"PARAM(30.0 R PA_X)", false, 30.0, "unset", 9},
        {"PARAM(\"30\" \"R\" PA_X)", false, 9.0, "unset", 9},
        {"PARAM()", false, 9.0, "unset", 9},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("PLANE(TYP(ROT_TO_PLANE) ") + c.param + ")");
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        double angle = 9.0;
        mzComStringC reference("unset", -1);
        int32_t axis = 9;
        EXPECT_EQ(plane.getRotParameters(&angle, &reference, &axis), c.ok) << c.param;
        EXPECT_EQ(angle, c.angle) << c.param;
        EXPECT_EQ(reference.toUtf8(), c.reference) << c.param;
        EXPECT_EQ(axis, c.axis) << c.param;
    }
}

TEST_F(m3dPlaneCParamsTest, rotationParametersAreWrittenAnew) {
    struct caseS {
        int32_t axis;
        const char* axisName;
    };
    // Axes 0 to 2 map to the three names. Other values are still written, as a name node with an
    // empty tag, so the list keeps its three items.
    const caseS cases[] = {{0, "PA_X"}, {1, "PA_Y"}, {2, "PA_Z"}, {3, ""}, {-1, ""}};
    for (const caseS& c : cases) {
        // Starts from an offset plane, so both the type and items of other kinds have to be
        // replaced.
        metaObjectC tree = parsed("PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0 \"P\"))");
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        plane.setRotParameters(15.0, mzComStringC("Plane ZX", -1), c.axis);
        EXPECT_TRUE(plane.isRotPlane()) << c.axis;
        const m3dRotPlaneParamC list = plane.getRotParamList();
        ASSERT_EQ(list.count(), 3) << c.axis;
        EXPECT_EQ(metaTestSupport::tokens(list.first())[0], "15.0") << c.axis;
        EXPECT_EQ(metaTestSupport::tokens(list.first())[1], "\"Plane ZX\"") << c.axis;
        EXPECT_TRUE(metaApi::isNameNode(list.childAt(2))) << c.axis;
        EXPECT_EQ(metaApi::getTag(list.childAt(2)).toUtf8(), c.axisName) << c.axis;
        double angle = 0.0;
        mzComStringC reference;
        int32_t axis = -7;
        // Reads back what was written. The empty axis name makes the read fail, yet the reference
        // has been filled in by then, which the last check relies on.
        EXPECT_EQ(plane.getRotParameters(&angle, &reference, &axis), c.axisName[0] != '\0')
            << c.axis;
        EXPECT_EQ(reference.toUtf8(), "Plane ZX") << c.axis;
    }
}

} // namespace
