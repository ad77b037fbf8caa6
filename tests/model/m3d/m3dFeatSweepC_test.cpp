// Tests of the sweep feature: its sketch list, solid operation and references, and the split of a
// sweep over more than two profiles into a chain of two-profile sweeps in its part's item list.

#include "model/features/m3dFeatSweepC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/m3d/m3dDocumentC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using m3dTestSupport::nameOf;
using m3dTestSupport::str;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatSweepCTest = metaTreeTestC;

// The NAME of every child of the list with its sketch list, "name:A,B".
std::vector<std::string> chain(metaTreePtrT list) {
    // The order of the result is the order of the siblings, so a comparison checks both where the
    // copies were inserted and which profiles each one kept.
    std::vector<std::string> out;
    for (metaTreePtrT child = metaApi::getFirstChild(list); child != 0;
         child = metaApi::getNext(child)) {
        std::string entry = nameOf(child);
        // Children other than sweeps add just their name. For a sweep without SWEEPSKLIST,
        // getSketchList appends an empty one, so calling this helper can change the tree it
        // describes.
        if (metaApi::getTag(child).toUtf8() == "SWEEP") {
            entry += ":";
            const std::vector<std::string> names =
                strings(m3dFeatSweepC(child, 0).getSketchList().allStrings());
            for (size_t i = 0; i < names.size(); ++i) {
                entry += (i == 0 ? "" : ",") + names[i];
            }
        }
        out.push_back(entry);
    }
    return out;
}

// A list of n profiles gives n - 1 sweeps, and each neighbouring pair shares a profile: A,B then
// B,C then C,D. Without the shared profile the pieces would not join up.
TEST_F(m3dFeatSweepCTest, aSweepOverManyProfilesBecomesAChainOfTwoProfileSweeps) {
    metaObjectC tree = parsed("ITEMS(SKETCH(NAME(\"A\")) SWEEP(NAME(\"SW\") "
                              "SWEEPSKLIST(\"A\" \"B\" \"C\" \"D\") SOLIDOP(3) "
                              "ANNOTATIONSETS(ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"x\"))))) "
                              "BASE(NAME(\"E\")))");
    m3dFeatSweepC sweep(findNamed(tree.getNodeHandle(), "SW"), 0);
    EXPECT_TRUE(sweep.expandSweep());
    // The original keeps its name and the first pair. The copies are named after it with a running
    // number and _CPY, and stand between it and E, so features that follow still come after the
    // whole chain.
    EXPECT_EQ(chain(tree.getNodeHandle()),
              (std::vector<std::string>{"A", "SW:A,B", "SW1_CPY:B,C", "SW2_CPY:C,D", "E"}));
    // Each piece has to carry the solid operation and the annotations of the original. A copy that
    // lost SOLIDOP would read as 0 and add material where the sweep removes it.
    for (const char* name : {"SW", "SW1_CPY", "SW2_CPY"}) {
        const metaTreePtrT node = findNamed(tree.getNodeHandle(), name);
        EXPECT_EQ(childText(node, "SOLIDOP"), "SOLIDOP(3)") << name;
        EXPECT_EQ(childText(node, "ANNOTATIONSETS"),
                  "ANNOTATIONSETS(ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"x\"))))")
            << name;
        EXPECT_EQ(m3dFeatGenC(node, 0).getSolidOperation(), 1) << name << ": SOLIDOP 3 removes";
    }
}

TEST_F(m3dFeatSweepCTest, sweepsOfTwoProfilesOrFewerStayAsTheyAre) {
    // Two profiles are already the final form, so the lists here run from exactly two down to one,
    // none and no SWEEPSKLIST at all.
    const char* const lists[] = {"SWEEPSKLIST(\"A\" \"B\")", "SWEEPSKLIST(\"A\")", "SWEEPSKLIST()",
                                 ""};
    for (const char* list : lists) {
        const std::string text = std::string("ITEMS(SWEEP(NAME(\"SW\") ") + list + "))";
        metaObjectC tree = parsed(text);
        // The result tells whether anything was split. Both ways in are tried, over the item list
        // and on the sweep itself, and neither may report a change.
        EXPECT_FALSE(m3dPartItemsC(tree.getNodeHandle(), 0).convertSweeps()) << list;
        m3dFeatSweepC sweep(metaApi::getFirstChild(tree.getNodeHandle()), 0);
        EXPECT_FALSE(sweep.expandSweep()) << list;
        // The check counts children instead of comparing text, because reading the sketch list of
        // the last case can append an empty SWEEPSKLIST.
        EXPECT_EQ(metaObjectC(tree.getNodeHandle(), 0).childCount(), 1) << list;
    }
    metaObjectC empty = parsed("ITEMS()");
    EXPECT_FALSE(m3dPartItemsC(empty.getNodeHandle(), 0).convertSweeps());
}

TEST_F(m3dFeatSweepCTest, everySweepOfTheItemListGetsItsCopiesRightAfterIt) {
    metaObjectC tree = parsed("PART(ITEMS(SWEEP(NAME(\"P\") SWEEPSKLIST(\"A\" \"B\" \"C\")) "
                              "SKETCH(NAME(\"K\")) "
                              "SWEEP(NAME(\"Q\") SWEEPSKLIST(\"X\" \"Y\" \"Z\")) "
                              "SWEEP(NAME(\"R\") SWEEPSKLIST(\"U\" \"V\"))))");
    const metaTreePtrT items = metaApi::getFirstChild(tree.getNodeHandle());
    // The list grows while it is being worked through. The copies of P go in before K, and the
    // pass still has to reach Q behind them. The copies hold two profiles each, so they are not
    // split again.
    EXPECT_TRUE(m3dPartItemsC(items, 0).convertSweeps());
    EXPECT_EQ(chain(items), (std::vector<std::string>{"P:A,B", "P1_CPY:B,C", "K", "Q:X,Y",
                                                      "Q1_CPY:Y,Z", "R:U,V"}));
}

TEST_F(m3dFeatSweepCTest, thePartSplitsItsOwnAndItsToolsSweepsButNoneInAHistory) {
    // There are three sweeps of three profiles in three places: the part's own item list, a
    // HISTORY below one of its features, and the item list of a part nested in TOOLDOCS.
    metaObjectC tree = parsed(
        "PART(ITEMS(SWEEP(NAME(\"P\") SWEEPSKLIST(\"A\" \"B\" \"C\")"
        " HISTORY(SWEEP(NAME(\"H\") SWEEPSKLIST(\"D\" \"E\" \"F\")))))"
        " TOOLDOCS(TOOLDOC(PART(ITEMS(SWEEP(NAME(\"T\") SWEEPSKLIST(\"X\" \"Y\" \"Z\")))))))");
    m3dDocumentC(tree.getNodeHandle(), 0).expandSweeps(true);
    // Taking the direct child ITEMS of the outer part avoids the nested tool part, which has an
    // ITEMS list of its own.
    const metaTreePtrT items = metaObjectC(tree.getNodeHandle(), 0).childNamedAt(str("ITEMS"));
    EXPECT_EQ(chain(items), (std::vector<std::string>{"P:A,B", "P1_CPY:B,C"}));
    EXPECT_EQ(childText(findNamed(items, "H"), "SWEEPSKLIST"), "SWEEPSKLIST(\"D\" \"E\" \"F\")")
        << "a sweep in an alternate history stays";
    // The parent of T is the tool part's item list, so the copy must have been put there and not
    // into the outer part's list.
    EXPECT_EQ(chain(metaApi::getParent(findNamed(tree.getNodeHandle(), "T"))),
              (std::vector<std::string>{"T:X,Y", "T1_CPY:Y,Z"}));
}

TEST_F(m3dFeatSweepCTest, aSweepWithoutCollectionKeepsAllItsProfiles) {
    metaObjectC tree = parsed("SWEEP(NAME(\"SW\") SWEEPSKLIST(\"A\" \"B\" \"C\"))");
    const std::string before = rendered(tree.getNodeHandle());
    // The sweep is the root of its tree, so there is no list to take the copies. Cutting its own
    // list to A,B first would lose C, which is why the call has to give up before it changes
    // anything.
    EXPECT_FALSE(m3dFeatSweepC(tree.getNodeHandle(), 0).expandSweep());
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

TEST_F(m3dFeatSweepCTest, referencesAreTheSketchListInOrder) {
    metaObjectC tree = parsed("ITEMS(SWEEP(NAME(\"SW\") SWEEPSKLIST(\"A\" \"B\" \"B\") "
                              "HISTORY(BASE(NAME(\"H\") USED(\"B\")))))");
    m3dFeatGenC feature(metaApi::getFirstChild(tree.getNodeHandle()), 0);
    // Duplicates stay in the result, so B appears twice. The USED("B") inside the history is not
    // collected, otherwise there would be a fourth name.
    pageMemC<mzComStringC> names;
    EXPECT_EQ(feature.collectReferencedNames(names), 1);
    EXPECT_EQ(strings(names), (std::vector<std::string>{"A", "B", "B"}));

    // Renaming reaches further than collecting: it also enters the HISTORY, so the count of 3 is
    // one more than the matching names in the list above.
    EXPECT_EQ(feature.renameReference(str("B"), str("X")), 3) << "two entries and the history";
    EXPECT_EQ(strings(m3dFeatSweepC(feature.getNodeHandle(), 0).getSketchList().allStrings()),
              (std::vector<std::string>{"A", "X", "X"}));
    EXPECT_EQ(feature.renameReference(str("x"), str("Y")), 0) << "names compare exactly";
}

TEST_F(m3dFeatSweepCTest, theSolidOperationFollowsSolidop) {
    struct caseS {
        const char* text;
        int32_t value;
        int32_t ok;
        int32_t operation;
    };
    // A missing SOLIDOP and SOLIDOP(0) both read as value 0 and operation 0, and the ok flag is
    // what separates them. The nonzero values tried here, including -2, give operation 1.
    const caseS cases[] = {
        {"SWEEP(SOLIDOP(0))", 0, 1, 0},
        {"SWEEP(SOLIDOP(1))", 1, 1, 1},
        {"SWEEP(SOLIDOP(-2))", -2, 1, 1},
        {"SWEEP()", 0, 0, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        m3dFeatSweepC sweep(tree.getNodeHandle(), 0);
        // The start value -1 is neither of the expected flags, so a call that forgot to write ok
        // would be noticed.
        int32_t ok = -1;
        EXPECT_EQ(sweep.getSolidOperationValue(&ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).getSolidOperation(), c.operation) << c.text;
        EXPECT_TRUE(isSweep(sweep)) << c.text;
    }
    metaObjectC other = parsed("BASE()");
    // The test looks at the node's tag, so another feature fails it, and a facade without a node
    // has to answer false as well.
    EXPECT_FALSE(isSweep(other));
    EXPECT_FALSE(isSweep(metaObjectC()));
}

TEST_F(m3dFeatSweepCTest, theSketchListIsCreatedEmptyOnReading) {
    metaObjectC tree = parsed("SWEEP(NAME(\"SW\"))");
    // Reading appends the missing SWEEPSKLIST, so even a count changes the tree. On a facade
    // without a node nothing can be appended and the list comes back without one.
    EXPECT_EQ(m3dFeatSweepC(tree.getNodeHandle(), 0).getSketchList().count(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "SWEEP(NAME(\"SW\") SWEEPSKLIST())");
    EXPECT_EQ(m3dFeatSweepC().getSketchList().hasNode(), 0);
}

} // namespace
