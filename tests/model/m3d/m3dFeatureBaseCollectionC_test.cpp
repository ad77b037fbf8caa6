// Tests of feature collections and part items: lookup through existing histories, renames with
// the level-of-detail lists, name suffixes, the inversion of solid operations and the application
// of alternate histories by tag.

#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::str;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatureBaseCollectionCTest = metaTreeTestC;

// The feature is taken by value, so the temporaries returned by at() and getFeature() can be
// passed directly. The name is written into the local string, and the text is copied out before
// that string goes away.
std::string featureName(m3dFeatGenC feature) {
    mzComStringC name;
    return feature.getName(name).toUtf8();
}

TEST_F(m3dFeatureBaseCollectionCTest, findSearchesExistingHistoriesDepthFirst) {
    metaObjectC tree = parsed("ITEMS(FOEFEAT(NAME(\"A\") HISTORY(BASE(NAME(\"H\")))) "
                              "BASE(NAME(\"H\") VALUE(2)))");
    m3dFeatureBaseCollectionC items(tree.getNodeHandle(), 0);
    // Two features are called H. The one inside A's HISTORY is found first, because the search
    // goes down into A before it moves on to A's sibling. The VALUE(2) one is hidden by it.
    const m3dFeatGenC found = items.findFeatureByName(str("H"));
    ASSERT_TRUE(found.hasNode());
    EXPECT_EQ(metaObjectC(found.parent(), 0).typeName().toUtf8(), "HISTORY");
    EXPECT_FALSE(items.findFeatureByName(str("missing")).hasNode());
    EXPECT_FALSE(m3dFeatureBaseCollectionC().findFeatureByName(str("H")).hasNode());
    EXPECT_TRUE(items.isPartItems());
    // The collection of a feature found in a history is that HISTORY node and not the outer ITEMS,
    // which matters to code that inserts or removes next to the result.
    EXPECT_EQ(found.getParentCollection().getNodeHandle(), found.parent());

    // An empty name finds the first child without NAME, which then has an empty one.
    metaObjectC unnamed = parsed("ITEMS(BASE(NAME(\"A\")) CUT() PLANE())");
    m3dFeatureBaseCollectionC list(unnamed.getNodeHandle(), 0);
    // Positions count from 0, so this is the CUT. Comparing its name appended an empty NAME, and
    // the search ended there, which is why PLANE still has none in the text below.
    EXPECT_EQ(list.findFeatureByName(str("")).getNodeHandle(), unnamed.childAtPosition(1));
    EXPECT_EQ(rendered(unnamed.getNodeHandle()), "ITEMS(BASE(NAME(\"A\")) CUT(NAME()) PLANE())");
}

TEST_F(m3dFeatureBaseCollectionCTest, findNeverProducesAHistory) {
    const std::string text = "ITEMS(FEATPATTERN(NAME(\"P\")) BASE(NAME(\"E\")))";
    metaObjectC tree = parsed(text);
    m3dFeatureBaseCollectionC items(tree.getNodeHandle(), 0);
    // E stands behind the pattern, so the search has to pass P. A pattern reports that it can have
    // an alternate history, and asking for that history by a creating call would leave a HISTORY
    // node in the text compared below.
    EXPECT_TRUE(items.findFeatureByName(str("E")).hasNode());
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);
}

TEST_F(m3dFeatureBaseCollectionCTest, getFeatureTakesTheFirstOfATagAndCreatesNothing) {
    const std::string text = "ITEMS(BASE(NAME(\"a\")) CUT(NAME(\"b\")) CUT(NAME(\"c\")))";
    metaObjectC tree = parsed(text);
    const m3dPartItemsC items(tree.getNodeHandle(), 0);
    // Two CUT nodes are in the list and the one that comes first, b, is returned. A tag in another
    // case or one that is absent gives a feature without a node, and the unchanged text shows that
    // neither lookup appended a child.
    EXPECT_EQ(featureName(items.getFeature(str("CUT"))), "b");
    EXPECT_FALSE(items.getFeature(str("DRILLING")).hasNode());
    EXPECT_FALSE(items.getFeature(str("cut")).hasNode());
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);
}

TEST_F(m3dFeatureBaseCollectionCTest, collectionsOverAnotherFacadeFollowTheCopyRule) {
    const std::string text = "ITEMS(BASE(NAME(\"a\")))";
    metaObjectC tree = parsed(text);
    // A facade made from a handle with 0 does not own the node, and a collection built over it
    // with 0 refers to the same node, so an edit through either is seen by both.
    const metaObjectC view(tree.getNodeHandle(), 0);
    const m3dPartItemsC items(view, 0);
    EXPECT_EQ(items.getNodeHandle(), tree.getNodeHandle());
    EXPECT_FALSE(items.owns());
    EXPECT_TRUE(items.isPartItems());
    EXPECT_EQ(featureName(items.at(0)), "a") << "the list part views the node too";

    metaObjectC owning = parsed(text);
    // With -1 over a source that owns its tree, the collection gets a tree of its own. Later edits
    // to the copy do not reach the source, so this form is wrong for code that means to change the
    // original.
    const m3dFeatureBaseCollectionC copy(owning, -1);
    EXPECT_TRUE(copy.owns());
    EXPECT_NE(copy.getNodeHandle(), owning.getNodeHandle()) << "an owning source is cloned";
    EXPECT_EQ(rendered(copy.getNodeHandle()), text);
    // The list part of the collection has to follow the clone too, otherwise count() and the node
    // handle would speak of different trees.
    EXPECT_EQ(copy.count(), 1);
}

TEST_F(m3dFeatureBaseCollectionCTest, renameFeatureUpdatesTheExclusionListsOfItsPart) {
    metaObjectC tree =
        parsed("PART(NAME(\"P\") ITEMS(BASE(NAME(\"E\")) CUT(NAME(\"C\"))) "
               "PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L1\") PARTLODEXCFEATLST(\"E\" \"C\" \"E\")) "
               "PARTLODENT(NAME(\"L2\") PARTLODEXCFEATLST(\"C\")))))");
    m3dDocumentC part(tree.getNodeHandle(), 0);
    // The items keep their place inside the PART, and through it the rename can reach the PARTLOD
    // lists that stand beside ITEMS.
    m3dPartItemsC items = part.getPartItems();
    const std::string before = rendered(tree.getNodeHandle());
    // The name is looked up first. When it is missing the call returns false before it touches any
    // reference, so there is nothing to undo.
    EXPECT_FALSE(items.renameFeature(str("X"), str("Y")));
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "a missing name changes nothing";

    EXPECT_TRUE(items.renameFeature(str("E"), str("E2")));
    EXPECT_EQ(featureName(items.at(0)), "E2");
    // L1 lists E twice, and the later entry is the one that takes the new name. C in both lists is
    // untouched, since entries are matched by name.
    EXPECT_EQ(rendered(part.getDetailLevel().getNodeHandle()),
              "PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L1\") PARTLODEXCFEATLST(\"E\" \"C\" \"E2\")) "
              "PARTLODENT(NAME(\"L2\") PARTLODEXCFEATLST(\"C\"))))");
}

// The features of a part under the given names, every reference written with the name it refers
// to: an offset plane on the XY plane, a sketch on the offset plane, an extrude of the sketch and
// a level of detail that leaves out the extrude, the sketch and the offset plane. Without a part
// only the ITEMS list.
std::string itemsText(const std::string& xy, const std::string& o, const std::string& s,
                      const std::string& e) {
    // Each name appears where it is defined and again where the next feature refers to it: xy in
    // the offset plane's PARAM, o in the sketch's PLANE, s in the extrude's USED. The expected
    // text after a rename is thus the same call with one argument changed.
    return "ITEMS(PLANE(NAME(\"" + xy + "\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)) " +
           "PLANE(NAME(\"" + o + "\") TYP(OFF_TO_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1) " +
           "PARAM(1 10.0 \"" + xy + "\")) " + "SKETCH(NAME(\"" + s + "\") SKETCHON(PLANE(\"" + o +
           "\"))) " + "BASE(NAME(\"" + e + "\") TYP(EXTRUDE) USED(\"" + s +
           "\") PARAM(10.0 0.0 0.0)))";
}

std::string collectionPartText(const std::string& xy, const std::string& o, const std::string& s,
                               const std::string& e) {
    // The exclusion list holds e, s and o but not xy, so renaming the XY plane has to leave
    // PARTLOD as it is.
    return "PART(NAME(\"P\") " + itemsText(xy, o, s, e) +
           " PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L\") PARTLODEXCFEATLST(\"" + e + "\" \"" + s +
           "\" \"" + o + "\")))))";
}

TEST_F(m3dFeatureBaseCollectionCTest, renameFeatureKeepsEveryKindOfReferenceConsistent) {
    struct caseS {
        const char* oldName;
        const char* newName;
        // The names after the rename: XY plane, offset plane, sketch, extrude.
        const char* xy;
        const char* o;
        const char* s;
        const char* e;
    };
    // Each row renames one feature, and exactly one of the four expected names differs from the
    // start. For S to S2, both USED("S") and the exclusion entry must follow while "O" and "E"
    // stay.
    const caseS cases[] = {
        {"Plane XY", "Base XY", "Base XY", "O", "S", "E"}, // the offset plane's PARAM
        {"O", "O2", "Plane XY", "O2", "S", "E"},           // the sketch's PLANE and the exclusion
        {"S", "S2", "Plane XY", "O", "S2", "E"},           // the extrude's USED and the exclusion
        {"E", "E2", "Plane XY", "O", "S", "E2"},           // the exclusion
    };
    const std::string before = collectionPartText("Plane XY", "O", "S", "E");
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(before);
        m3dPartItemsC items = m3dDocumentC(tree.getNodeHandle(), 0).getPartItems();
        EXPECT_TRUE(items.renameFeature(str(c.oldName), str(c.newName))) << c.oldName;
        // The whole part is compared, so a reference left with the old name fails the test, and so
        // does a node that the rename added on the way.
        EXPECT_EQ(rendered(tree.getNodeHandle()), collectionPartText(c.xy, c.o, c.s, c.e))
            << c.oldName;

        // The same rename on an ITEMS list with no PART above it. References among the features
        // still have to follow, but there are no exclusion lists to update.
        metaObjectC bare = parsed(itemsText("Plane XY", "O", "S", "E"));
        EXPECT_TRUE(m3dFeatureBaseCollectionC(bare.getNodeHandle(), 0)
                        .renameFeature(str(c.oldName), str(c.newName)))
            << c.oldName;
        EXPECT_EQ(rendered(bare.getNodeHandle()), itemsText(c.xy, c.o, c.s, c.e))
            << c.oldName << ": outside a part no level of detail is made";
    }
    // The tree is parsed afresh, because those used in the loop have already been renamed.
    metaObjectC tree = parsed(before);
    EXPECT_FALSE(
        m3dDocumentC(tree.getNodeHandle(), 0).getPartItems().renameFeature(str("X"), str("Y")));
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "a missing name changes nothing";
}

TEST_F(m3dFeatureBaseCollectionCTest, appendNameSuffixRenamesEveryChild) {
    metaObjectC tree = parsed("ITEMS(BASE(NAME(\"a\")) CUT(NAME(\"b\")))");
    m3dFeatureBaseCollectionC items(tree.getNodeHandle(), 0);
    // The suffix is added to the name each child already has, so a becomes a_X. Calling it twice
    // would add it twice.
    EXPECT_TRUE(items.appendNameSuffix(str("_X")));
    EXPECT_EQ(rendered(tree.getNodeHandle()), "ITEMS(BASE(NAME(\"a_X\")) CUT(NAME(\"b_X\")))");
    metaObjectC empty = parsed("ITEMS()");
    // With no children nothing is renamed, and the result is false.
    EXPECT_FALSE(m3dFeatureBaseCollectionC(empty.getNodeHandle(), 0).appendNameSuffix(str("_X")));
}

TEST_F(m3dFeatureBaseCollectionCTest, invertIsItsOwnInverseAndEntersOnlyExistingHistories) {
    const std::string text = "ITEMS(BASE(NAME(\"a\")) CUT(NAME(\"b\")) PLANE(NAME(\"p\")) "
                             "FEATPATTERN(NAME(\"q\")) FOEFEAT(HISTORY(BASE(NAME(\"h\")))))";
    metaObjectC tree = parsed(text);
    m3dFeatureBaseCollectionC items(tree.getNodeHandle(), 0);
    // BASE and CUT trade tags while the names stay, so references by name remain valid. PLANE
    // keeps its tag, and so does FEATPATTERN, which must not gain a HISTORY from the visit. The
    // existing history of FOEFEAT is entered and its BASE becomes a CUT.
    items.invertSolidOperations();
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ITEMS(CUT(NAME(\"a\")) BASE(NAME(\"b\")) PLANE(NAME(\"p\")) "
              "FEATPATTERN(NAME(\"q\")) FOEFEAT(HISTORY(CUT(NAME(\"h\")))))");
    // A second run has to restore the exact text, including the feature inside the history. This
    // fails if a node is visited twice in one run or if the run leaves new nodes behind.
    items.invertSolidOperations();
    EXPECT_EQ(rendered(tree.getNodeHandle()), text);
}

TEST_F(m3dFeatureBaseCollectionCTest, applyAlternateHistoriesByModeAndStopsAtAFailure) {
    struct caseS {
        const char* label;
        int32_t mode;
        int32_t result;
        const char* after;
    };
    // Probes (a test class registered for "TESTPROBE") add 1 to VALUE; a negative VALUE fails.
    const char* text = "ITEMS(TESTPROBE(VALUE(1)) BASE(NAME(\"e\")) TESTPROBE(VALUE(-1)) "
                       "TESTPROBE(VALUE(5)))";
    // In mode 1 the first probe goes from 1 to 2.0, the probe with -1 fails and the run ends with
    // 0, so the last probe keeps 5. The first change is not taken back, and a caller that gets 0
    // is left with a partly changed list.
    const caseS cases[] = {
        {"mode 2 applies nothing", 2, 1, text},
        {"mode 0 without a listed tag", 0, 1, text},
        {"mode 1 stops at the failing probe", 1, 0,
         "ITEMS(TESTPROBE(VALUE(2.0)) BASE(NAME(\"e\")) TESTPROBE(VALUE(-1)) "
         "TESTPROBE(VALUE(5)))"},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(text);
        m3dPartItemsC items(tree.getNodeHandle(), 0);
        pageMemC<mzComStringC> tags;
        // The tag list names BASE and no TESTPROBE. In mode 0 the probes therefore stay as they
        // are and the result is 1, while mode 1 runs them although they are not listed.
        tags.append(str("BASE"));
        EXPECT_EQ(items.applyAlternateHistories(c.mode, tags), c.result) << c.label;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.after) << c.label;
    }
}

} // namespace
