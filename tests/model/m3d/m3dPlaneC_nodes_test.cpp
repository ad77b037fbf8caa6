// Tests of the node tests of feature tags and plane kinds, and of the references of a feature in
// a list reduced to those that no other referenced feature holds.

#include "model/features/m3dPlaneC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A feature class of the tests: it refers to the names held by its REFS child, in order.
class testRefsFeatC : public m3dFeatGenC {
public:
    // Appends to names without clearing them and without dropping duplicates, so the order in REFS
    // is the order the caller sees. The return value is 1 whatever was found.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override {
        const metaObjListStrContainerC refs(childNamedAt(mzComStringC("REFS", -1)), 0);
        names.appendAll(refs.allStrings());
        return 1;
    }
};

} // namespace

// A specialization must stand in a namespace that encloses its template, so the unnamed namespace
// is closed before it and opened again after it. It also has to come before the registration
// below, since a use that instantiates the primary template first would make the program
// ill-formed.
template <> inline constexpr const char* metaObjectClassKeyword<testRefsFeatC> = "TESTREFS";

namespace {

// Kept for the side effect of its initializer, as the value is not read. The registration ties the
// TESTREFS tag to the class above, so that a node reached through a feature list runs its
// collectReferencedNames.
[[maybe_unused]] const bool kRefsRegistered =
    metaObjectInterfaceHelperC<testRefsFeatC, m3dFeatGenC>::registerHelper<m3dFeatGenC>();

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPlaneCNodesTest = metaTreeTestC;

// ---- node tests ------------------------------------------------------------------------------

TEST_F(m3dPlaneCNodesTest, nodeTestsCompareTheTagExactly) {
    struct caseS {
        const char* text;
        bool base, cut, drilling, pattern, plane, items;
    };
    // A row has at most one true column, so it also checks that the other tests reject the tag.
    // The last three rows match none: two differ in case, and the quoted one is a string node that
    // merely has the text of a tag.
    const caseS cases[] = {
        {"BASE", true, false, false, false, false, false},
        {"CUT", false, true, false, false, false, false},
        {"DRILLING", false, false, true, false, false, false},
        {"FEATPATTERN", false, false, false, true, false, false},
        {"PLANE", false, false, false, false, true, false},
        {"ITEMS", false, false, false, false, false, true},
        {"plane", false, false, false, false, false, false},
        {"Base", false, false, false, false, false, false},
        {"\"PLANE\"", false, false, false, false, false, false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        // Some tests exist in two forms, one for an object and one for a bare handle. Both are
        // asked about the same node and must agree.
        const metaTreePtrT node = tree.getNodeHandle();
        EXPECT_EQ(isBaseNode(tree), c.base) << c.text;
        EXPECT_EQ(isCutNode(tree), c.cut) << c.text;
        EXPECT_EQ(isDrillingNode(tree), c.drilling) << c.text;
        EXPECT_EQ(isFeatPatternNode(tree), c.pattern) << c.text;
        EXPECT_EQ(isFeatPatternHandle(node), c.pattern) << c.text;
        EXPECT_EQ(isPlaneNode(tree), c.plane) << c.text;
        EXPECT_EQ(isPlaneHandle(node), c.plane) << c.text;
        EXPECT_EQ(isItemsHandle(node), c.items) << c.text;
    }
    // An object without a node and the handle 0 must give false in each test. One combined
    // condition is enough, since a single true would fail it.
    const metaObjectC empty;
    EXPECT_FALSE(isBaseNode(empty) || isCutNode(empty) || isDrillingNode(empty) ||
                 isFeatPatternNode(empty) || isPlaneNode(empty) || isBasicPlaneNode(empty) ||
                 isOffsetPlaneNode(empty));
    EXPECT_FALSE(isFeatPatternHandle(0) || isItemsHandle(0) || isPlaneHandle(0));
}

// The kind needs two things, the tag PLANE and a matching TYP. BASE(TYP(XY)) fails on the tag,
// TYP(zx) on the case, and a rotated plane is neither basic nor offset.
TEST_F(m3dPlaneCNodesTest, planeKindNodeTestsNeedAPlaneNode) {
    struct caseS {
        const char* text;
        bool basic, offset;
    };
    const caseS cases[] = {
        {"PLANE(TYP(ZX))", true, false},
        {"PLANE(TYP(OFF_TO_PLANE))", false, true},
        {"PLANE(TYP(ROT_TO_PLANE))", false, false},
        {"PLANE(TYP(zx))", false, false},
        {"BASE(TYP(XY))", false, false},
        {"SKETCH(TYP(OFF_TO_PLANE))", false, false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        EXPECT_EQ(isBasicPlaneNode(tree), c.basic) << c.text;
        EXPECT_EQ(isOffsetPlaneNode(tree), c.offset) << c.text;
        // Asking for the kind must not edit the tree. This is worth a check because other readers
        // of a plane do, such as the PARAM readers, which append a missing PARAM.
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.text) << c.text << ": only looked at";
    }
}

// ---- references of a feature in a list -------------------------------------------------------

TEST_F(m3dPlaneCNodesTest, featureReferencesReduceToThoseNoOtherListedFeatureHolds) {
    // A plane refers to the plane it is offset from; F refers to what its REFS list names.
    const std::string planes = "PLANE(NAME(\"X\") TYP(XY)) "
                               "PLANE(NAME(\"Y\") TYP(OFF_TO_PLANE) PARAM(0 1.0 \"X\")) "
                               "PLANE(NAME(\"Z\") TYP(OFF_TO_PLANE) PARAM(0 1.0 \"Y\")) "
                               "PLANE(NAME(\"P\") TYP(OFF_TO_PLANE) PARAM(0 1.0 \"Q\")) "
                               "PLANE(NAME(\"Q\") TYP(OFF_TO_PLANE) PARAM(0 1.0 \"P\")) "
                               "PLANE(NAME(\"S\") TYP(OFF_TO_PLANE) PARAM(0 1.0 \"S\")) ";
    // The field whole is the result with 0 as the last argument, in the order of REFS; reduced is
    // the result with 1.
    struct caseS {
        const char* refs;
        std::vector<std::string> whole;
        std::vector<std::string> reduced;
    };
    // A name is dropped when another listed feature refers to it. For X, Y, Z the plane Y holds X
    // and Z holds Y, so Z alone remains. P and Q hold each other, and both stay instead of
    // cancelling out. S holds only itself, which does not count, and a name without a feature such
    // as "Missing" is kept.
    const caseS cases[] = {
        {"REFS(\"Y\" \"X\")", {"Y", "X"}, {"Y"}},
        {"REFS(\"X\" \"Y\")", {"X", "Y"}, {"Y"}},
        {"REFS(\"X\" \"Y\" \"Z\")", {"X", "Y", "Z"}, {"Z"}},
        {"REFS(\"Z\" \"Missing\")", {"Z", "Missing"}, {"Z", "Missing"}},
        {"REFS(\"P\" \"Q\")", {"P", "Q"}, {"P", "Q"}},
        {"REFS(\"S\" \"X\")", {"S", "X"}, {"S", "X"}},
        {"REFS()", {}, {}},
    };
    for (const caseS& c : cases) {
        // A new tree for each case, with F placed after the planes it refers to, so its references
        // are found by name in the same list.
        metaObjectC items = parsed("ITEMS(" + planes + "TESTREFS(NAME(\"F\") " + c.refs + "))");
        m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
        const mzComStringC f("F", -1);
        EXPECT_EQ(strings(collectFeatureReferences(list, f, 0)), c.whole) << c.refs;
        EXPECT_EQ(strings(collectFeatureReferences(list, f, 1)), c.reduced) << c.refs;
    }
    // Without F the query goes to a real plane. The single reference of Z is Y, and Z holding it
    // is no reason to drop it. A feature name that is not in the list gives an empty result.
    metaObjectC items = parsed("ITEMS(" + planes + ")");
    m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
    EXPECT_EQ(strings(collectFeatureReferences(list, mzComStringC("Z", -1), 1)),
              (std::vector<std::string>{"Y"}));
    EXPECT_TRUE(collectFeatureReferences(list, mzComStringC("none", -1), 1).isEmpty());
}
} // namespace
