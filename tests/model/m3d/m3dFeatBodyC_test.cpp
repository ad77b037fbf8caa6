// Tests of the body features: the parameter record read as a unit and its direction mode, the
// scaling of an extrusion's extent, the profile sketch and its references, the solid operations
// of base and cut, and whether a body's axis is parallel to a direction.

#include "model/features/m3dFeatBaseC.h"
#include "model/features/m3dFeatCutC.h"
#include "model/features/m3dFeatParamFieldC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dSketchC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::str;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatBodyCTest = metaTreeTestC;

// Both flags count only when the record holds exactly three numbers. A set second flag gives mode
// 2 whatever the first says, and the first flag alone gives 1. Two values, four values, a quoted
// flag or a flag of 0.5 fall back to mode 0.
TEST_F(m3dFeatBodyCTest, theParameterRecordIsReadAsAUnit) {
    struct caseS {
        const char* param;
        int32_t mode;
        double extent; // the first value as stored
    };
    // The extent does not depend on the rest of the record: PARAM(5 1) has no valid mode but still
    // reads 5. Only a missing or quoted first value reads 0.
    const caseS cases[] = {
        {"PARAM(5 1 1)", 2, 5}, {"PARAM(5 1 0)", 1, 5},     {"PARAM(5 0.5 0)", 0, 5},
        {"PARAM(5 0 1)", 2, 5}, {"PARAM(5 1)", 0, 5},       {"PARAM(5 1 1 1)", 0, 5},
        {"PARAM()", 0, 0},      {"PARAM(5 \"1\" 1)", 0, 5}, {"PARAM(\"x\" 1 1)", 0, 0},
    };
    for (const caseS& c : cases) {
        // The reading needs TYP nowhere in these checks; it is there so that the record sits in an
        // ordinary extrusion.
        metaObjectC tree = parsed(std::string("BASE(TYP(EXTRUDE) ") + c.param + ")");
        m3dFeatBaseC feature(tree.getNodeHandle(), 0);
        EXPECT_EQ(feature.getParamAxisIndex(), c.mode) << c.param;
        EXPECT_EQ(feature.getParam().getDouble(), c.extent) << c.param;
    }
    // A feature without PARAM reads mode 0, but the read is not free of effects: it leaves an
    // empty PARAM behind, so the tree renders differently afterwards.
    metaObjectC bare = parsed("CUT()");
    EXPECT_EQ(m3dFeatCutC(bare.getNodeHandle(), 0).getParamAxisIndex(), 0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "CUT(PARAM())") << "the read appends PARAM";
}

// A writer first takes the record as it reads, then stores extent and both flags again. PARAM(5 1)
// with a new extent of 8 becomes 8, 0, 0, because the lone flag of an incomplete record was not
// valid and is not carried over. An unknown mode such as 7 clears both flags.
TEST_F(m3dFeatBodyCTest, writersLeaveExactlyThreeNumbers) {
    struct caseS {
        const char* param;
        // A plain function pointer is enough because the lambdas below capture nothing and convert
        // to it.
        void (*write)(m3dFeatBodyC&);
        const char* after;
    };
    const caseS cases[] = {
        {"PARAM(5 1 0)", [](m3dFeatBodyC& f) { f.setParamAxisIndex(2); }, "PARAM(5.0 0.0 1.0)"},
        {"PARAM(5 0 1)", [](m3dFeatBodyC& f) { f.setParamAxisIndex(1); }, "PARAM(5.0 1.0 0.0)"},
        {"PARAM(5 1 1)", [](m3dFeatBodyC& f) { f.setParamAxisIndex(7); }, "PARAM(5.0 0.0 0.0)"},
        {"PARAM(5 1 1)", [](m3dFeatBodyC& f) { f.setParamValue(8); }, "PARAM(8.0 1.0 1.0)"},
        {"PARAM(5 1)", [](m3dFeatBodyC& f) { f.setParamValue(8); }, "PARAM(8.0 0.0 0.0)"},
        {"PARAM()", [](m3dFeatBodyC& f) { f.setParamAxisIndex(1); }, "PARAM(0.0 1.0 0.0)"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("BASE(") + c.param + ")");
        m3dFeatBodyC feature(tree.getNodeHandle(), 0);
        c.write(feature);
        EXPECT_EQ(m3dTestSupport::childText(tree.getNodeHandle(), "PARAM"), c.after) << c.param;
    }
}

// Scaling depends on TYP, not on the tag: BASE and CUT both scale when extruded. The 90 of a
// rotation is left alone, as are records of another or a missing TYP.
TEST_F(m3dFeatBodyCTest, scalingMultipliesOnlyAnExtrusionsExtent) {
    struct caseS {
        const char* text;
        const char* paramAfter;
    };
    // Untouched records keep their integer spelling, so PARAM(90 0 1) also shows that nothing was
    // written back. A scaled one is stored as three decimals, which turns PARAM(10 1) into 20.0,
    // 0.0, 0.0.
    const caseS cases[] = {
        {"BASE(TYP(EXTRUDE) PARAM(10 1 0) EXTDFTANGLE(3))", "PARAM(20.0 1.0 0.0)"},
        {"CUT(TYP(EXTRUDE) PARAM(10 1))", "PARAM(20.0 0.0 0.0)"},
        {"BASE(TYP(ROTATE) PARAM(90 0 1))", "PARAM(90 0 1)"},
        {"CUT(TYP(OTHER) PARAM(10 1 0))", "PARAM(10 1 0)"},
        {"BASE(PARAM(10 1 0))", "PARAM(10 1 0)"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        // The result is 1 even for the kinds whose PARAM does not change, so it cannot be used to
        // tell whether an extent was scaled.
        EXPECT_EQ(m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(2.0), 1)
            << c.text << ": reached through the class of the tag";
        EXPECT_EQ(m3dTestSupport::childText(tree.getNodeHandle(), "PARAM"), c.paramAfter) << c.text;
    }
    metaObjectC drafted = parsed("BASE(TYP(EXTRUDE) PARAM(10 0 0) EXTDFTANGLE(3))");
    (void)m3dGeomOpBaseC(drafted.getNodeHandle(), 0).scale(2.0);
    EXPECT_EQ(m3dTestSupport::childText(drafted.getNodeHandle(), "EXTDFTANGLE"), "EXTDFTANGLE(3)")
        << "the draft angle stays";
}

TEST_F(m3dFeatBodyCTest, theDraftAngleIsReadAsStored) {
    metaObjectC tree = parsed("ITEMS(BASE(TYP(EXTRUDE) EXTDFTANGLE(-1.5)) BASE(TYP(EXTRUDE)))");
    // The two views take the BASE nodes by position: the first carries an angle, the second has
    // none.
    m3dFeatExtrudeC drafted(tree.childAtPosition(0), 0);
    m3dFeatExtrudeC plain(tree.childAtPosition(1), 0);
    EXPECT_TRUE(drafted.hasDraftAngle());
    // Starting at 0 makes the 1 below proof that the read sets the flag; the second read must then
    // bring it back to 0.
    int32_t ok = 0;
    EXPECT_EQ(drafted.getDraftAngle(&ok), -1.5);
    EXPECT_EQ(ok, 1);
    // This presence test has to come before the read, since reading a missing angle creates its
    // node and the answer then changes to true.
    EXPECT_FALSE(plain.hasDraftAngle());
    EXPECT_EQ(plain.getDraftAngle(&ok), 0.0);
    EXPECT_EQ(ok, 0);
    EXPECT_TRUE(plain.hasDraftAngle()) << "the read appended an empty angle";
}

// The sketch named by USED lies in the history of another feature, not beside the body, so the
// search has to descend into histories to find it.
TEST_F(m3dFeatBodyCTest, theProfileSketchIsTheFeatureItsUsedNames) {
    metaObjectC tree = parsed("ITEMS(FOEFEAT(NAME(\"f\") HISTORY(SKETCH(NAME(\"s\")))) "
                              "BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\")) "
                              "CUT(NAME(\"c\") USED(\"missing\")))");
    m3dFeatBaseC base(tree.childAtPosition(1), 0);
    const m3dSketchC profile = base.findFeatureSketch();
    // Stops the test here when nothing was found, because the name is read from the node next.
    ASSERT_TRUE(profile.hasNode()) << "found inside an existing history as well";
    EXPECT_EQ(m3dTestSupport::nameOf(profile.getNodeHandle()), "s");
    // A name that matches no feature gives a sketch without a node, both when the body searches
    // for itself and when it is handed the collection. A body without a node gives the same
    // result.
    m3dFeatCutC cut(tree.childAtPosition(2), 0);
    EXPECT_FALSE(cut.findFeatureSketch().hasNode());
    const m3dPartItemsC items(tree.getNodeHandle(), 0);
    EXPECT_EQ(cut.findSketchInCollection(items).hasNode(), 0);
    EXPECT_FALSE(m3dFeatBodyC().findFeatureSketch().hasNode());
}

// Listing and renaming reach differently far: listing BASE yields one name although its history
// also refers to "s", while renaming changes both places and returns 2.
TEST_F(m3dFeatBodyCTest, theReferenceIsUsedAndRenamedExactly) {
    metaObjectC tree = parsed("ITEMS(BASE(NAME(\"b\") USED(\"s\") HISTORY(CUT(USED(\"s\")))) "
                              "CUT(NAME(\"c\") USED(\"S\")) BASE(NAME(\"e\")))");
    m3dFeatGenC base(tree.childAtPosition(0), 0);
    m3dFeatGenC cut(tree.childAtPosition(1), 0);
    m3dFeatGenC bare(tree.childAtPosition(2), 0);
    // The list is shared by both calls, which append to it, so the names stand in call order.
    pageMemC<mzComStringC> names;
    EXPECT_EQ(base.collectReferencedNames(names), 1);
    EXPECT_EQ(bare.collectReferencedNames(names), 1);
    EXPECT_EQ(m3dTestSupport::strings(names), (std::vector<std::string>{"s", ""}))
        << "an empty USED is listed too";

    EXPECT_EQ(base.renameReference(str("s"), str("t")), 2) << "its own and its history's";
    EXPECT_EQ(cut.renameReference(str("s"), str("t")), 0) << "letter case counts";
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ITEMS(BASE(NAME(\"b\") USED(\"t\") HISTORY(CUT(USED(\"t\")))) "
              "CUT(NAME(\"c\") USED(\"S\")) BASE(NAME(\"e\") USED()))")
        << "the empty USED comes from the listing";
    // A fresh tree is needed here, because the listing above has already given the earlier body an
    // empty USED.
    metaObjectC withoutUsed = parsed("BASE(NAME(\"e\"))");
    EXPECT_EQ(m3dFeatGenC(withoutUsed.getNodeHandle(), 0).renameReference(str(""), str("t")), 0);
    EXPECT_EQ(rendered(withoutUsed.getNodeHandle()), "BASE(NAME(\"e\"))")
        << "a body without USED refers to nothing, not even to the empty name";
}

// The operation is 0 for BASE and 1 for CUT. General views over the same nodes must agree with the
// specific ones, or the result would depend on which class a caller happens to hold.
TEST_F(m3dFeatBodyCTest, baseAddsAndCutRemovesThroughEveryView) {
    metaObjectC tree = parsed("ITEMS(BASE() CUT())");
    const metaTreePtrT base = tree.childAtPosition(0);
    const metaTreePtrT cut = tree.childAtPosition(1);
    EXPECT_EQ(m3dFeatGenC(base, 0).getSolidOperation(), 0);
    EXPECT_EQ(m3dFeatGenC(cut, 0).getSolidOperation(), 1);
    EXPECT_EQ(m3dFeatBodyC(base, 0).getSolidOperation(), 0) << "the body view asks the tag";
    EXPECT_EQ(m3dFeatExtrudeC(cut, 0).getSolidOperation(), 1);
    EXPECT_EQ(m3dFeatBaseC(base, 0).getSolidOperation(), 0);
    EXPECT_EQ(m3dFeatCutC(cut, 0).getSolidOperation(), 1);

    // The combined class is both a cut and an extrusion. The casts pick one base at a time and
    // check that both sides work on the same node.
    m3dFeatCutExtrudeC combined(cut, 0);
    EXPECT_EQ(static_cast<m3dFeatCutC&>(combined).getSolidOperation(), 1);
    EXPECT_EQ(static_cast<m3dFeatExtrudeC&>(combined).getNodeHandle(), cut) << "one node";
    m3dFeatBaseRotateC revolve(base, 0);
    EXPECT_EQ(static_cast<m3dFeatBaseC&>(revolve).getSolidOperation(), 0);
}

// A part's items: a sketch of the profile placed with the frame, and the body using it.
std::string bodyOver(const char* body, const char* frame, const char* profile) {
    // The sketch comes first and the body second, which is why the test takes the body at position
    // 1. The sketch is named "s" to match the USED of the bodies.
    return std::string("ITEMS(SKETCH(NAME(\"s\") MAT(") + frame + ") " + profile + ") " + body +
           ")";
}

// An extrusion has an axis along the sketch normal only if its profile is round; a rotation has
// the sketch's centre line. Sign and length of the asked direction do not matter.
TEST_F(m3dFeatBodyCTest, aBodyIsParallelToItsAxisOnly) {
    const char* identity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";
    // The rows are the images of x, y and z, then the position. Local y maps to z and local z to
    // -y, so an upright extrusion runs along y and a centre line along local y runs along z.
    const char* upright = "1 0 0 0 0 0 1 0 0 -1 0 0 0 5 0 1"; // normal along -y
    const char* circle = "LOOP(CIRCLE(POINT(0 0) RAD(2)))";
    const char* halves = "LOOP(ARC(POINT(2 0) POINT(0 2) POINT(-2 0)) "
                         "ARC(POINT(-2 0) POINT(0 -2) POINT(2 0)))";
    const char* rectangle = "LOOP(LINE(POINT(0 0) POINT(1 0)) LINE(POINT(1 0) POINT(1 1)) "
                            "LINE(POINT(1 1) POINT(0 1)) LINE(POINT(0 1) POINT(0 0)))";
    const char* extrude = "BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\"))";
    const char* revolve = "CUT(NAME(\"b\") TYP(ROTATE) USED(\"s\"))";
    // The centre line runs from (0, 0) to (0, 3), along the local y axis of the sketch.
    const std::string axis = std::string(rectangle) + " CENTER(POINT(0 0) POINT(0 3))";
    struct caseS {
        const char* label;
        std::string items;
        vec3d direction;
        bool parallel;
    };
    // A rotation without a centre line is parallel to nothing, not even to a direction of length
    // zero, so a missing axis never matches a missing direction. An unknown TYP or an unresolved
    // USED also answers false.
    const caseS cases[] = {
        {"circle along the normal", bodyOver(extrude, identity, circle), {0, 0, 1}, true},
        {"circle against the normal", bodyOver(extrude, identity, circle), {0, 0, -2}, true},
        {"circle across", bodyOver(extrude, identity, circle), {1, 0, 0}, false},
        {"two halves, placed upright", bodyOver(extrude, upright, halves), {0, 1, 0}, true},
        {"rectangle along the normal", bodyOver(extrude, identity, rectangle), {0, 0, 1}, false},
        {"revolve about its centre line",
         bodyOver(revolve, identity, axis.c_str()),
         {0, 1, 0},
         true},
        {"revolve, upright", bodyOver(revolve, upright, axis.c_str()), {0, 0, -1}, true},
        {"revolve across", bodyOver(revolve, identity, axis.c_str()), {1, 0, 0}, false},
        {"revolve without centre line", bodyOver(revolve, identity, circle), {0, 0, 1}, false},
        {"revolve without centre line, no direction",
         bodyOver(revolve, identity, circle),
         {0, 0, 0},
         false},
        {"another kind",
         bodyOver("BASE(NAME(\"b\") TYP(SWEEP) USED(\"s\"))", identity, circle),
         {0, 0, 1},
         false},
        {"no profile",
         bodyOver("BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"x\"))", identity, circle),
         {0, 0, 1},
         false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.items);
        // The question goes through the general feature view, so tag and TYP have to lead to the
        // matching answer.
        m3dFeatGenC body(tree.childAtPosition(1), 0);
        EXPECT_EQ(body.isParallelTo(c.direction), c.parallel) << c.label;
    }

    // A missing centre line is the case where a creating read would leave a CENTER in the sketch,
    // so the text is searched after asking.
    metaObjectC noAxis = parsed(bodyOver(revolve, identity, circle));
    (void)m3dFeatGenC(noAxis.childAtPosition(1), 0).isParallelTo(vec3d(0, 0, 1));
    EXPECT_EQ(m3dTestSupport::childText(noAxis.getNodeHandle(), "SKETCH").find("CENTER"),
              std::string::npos)
        << "asking creates no centre line";
}

} // namespace
