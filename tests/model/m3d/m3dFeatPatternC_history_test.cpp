// Tests of a pattern's alternate history and its application: the copies standing where the
// pattern stood, patterns that stay, the expansions of a list and of a document's leaves, and the
// queries that must not store copies.

#include "model/features/m3dFeatPatternC.h"
#include "model/features/m3dPartItemsC.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/m3d/m3dPartDetailLevelC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"
#include "partFootprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childNames;
using m3dTestSupport::itemsOf;

using m3dTestSupport::childText;
using m3dTestSupport::findNamed;
using m3dTestSupport::kExtrude;
using m3dTestSupport::kIdentity;
using m3dTestSupport::kPlaneXY;
using m3dTestSupport::kSquareSketch;
using m3dTestSupport::nameOf;
using m3dTestSupport::str;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dFeatPatternCHistoryTest = metaTreeTestC;

// Builds a pattern whose points are plain offsets of the base feature: the base point is the
// origin and the pattern's sketch has the identity placement, so POINT(20 0) stands for a copy
// moved by (20, 0, 0).
std::string historyPattern(const char* name, const std::string& points, const char* base = "E") {
    return std::string("FEATPATTERN(NAME(\"") + name + "\") FPBASEFEAT(NAME(\"" + base +
           "\") POINT3D(0 0 0)) FPSKETCH(" + kIdentity + " FPSKETCHPOINTS(" + points + ")))";
}

// Whether any node under the node (itself included) is tagged "HISTORY".
bool holdsHistory(metaTreePtrT node) {
    // Only a name node is asked for its tag; of other nodes just the children are searched.
    if (metaApi::isNameNode(node) && metaApi::getTag(node).toUtf8() == "HISTORY") {
        return true;
    }
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (holdsHistory(child)) {
            return true;
        }
    }
    return false;
}

TEST_F(m3dFeatPatternCHistoryTest, twoPatternsExpandLaterFirstEachInItsOwnPlace) {
    // The sketch K stands between the patterns, so the resulting order shows that the copies of
    // each went to its own place and not to the end of the list.
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + historyPattern("P1", "POINT(20 0)") + " SKETCH(NAME(\"K\")) " +
                              historyPattern("P2", "POINT(0 20)") + "))");
    const metaTreePtrT items = itemsOf(part);
    EXPECT_EQ(m3dPartItemsC(items, 0).applyPatternAlternates(), 1);
    // The later pattern, expanded first, took E_1; the earlier one's copy gets the next free name.
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"Plane XY", "S", "E", "P1_SKETCH_1",
                                                           "E_1_2", "K", "P2_SKETCH_1", "E_1"}));
    // A copied feature uses the sketch made for its own instance and not S, otherwise it would lie
    // on top of E.
    EXPECT_EQ(childText(findNamed(items, "E_1_2"), "USED"), "USED(\"P1_SKETCH_1\")");
    const std::vector<vec3d> base = partFootprint::ofFeature(findNamed(items, "E"));
    // Names and offsets cross over: E_1_2 belongs to P1 and lies at x = 20, while E_1 belongs to
    // P2 and lies at y = 20. The base E itself is not moved, so it can be read after the
    // expansion.
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "E_1_2")),
                                       partFootprint::moved(base, vec3d(20, 0, 0))));
    EXPECT_TRUE(partFootprint::sameSet(partFootprint::ofFeature(findNamed(items, "E_1")),
                                       partFootprint::moved(base, vec3d(0, 20, 0))));
}

// The pattern also has a point from which a copy could be made, but the stored HISTORY wins: X and
// Y come out and no E_1 appears.
TEST_F(m3dFeatPatternCHistoryTest, anExistingHistoryIsUsedAsItIs) {
    metaObjectC part = parsed("PART(ITEMS(" + kSquareSketch + " " + kExtrude +
                              " FEATPATTERN(NAME(\"PAT\") FPBASEFEAT(NAME(\"E\")) "
                              "FPSKETCH(FPSKETCHPOINTS(POINT(20 0))) "
                              "HISTORY(BASE(NAME(\"X\") USED(\"S\")) CUT(NAME(\"Y\")))) "
                              "SKETCH(NAME(\"after\"))))");
    const metaTreePtrT items = itemsOf(part);
    m3dFeatPatternC pat(findNamed(items, "PAT"), 0);
    EXPECT_EQ(childNames(pat.getAlternateHistory().getNodeHandle()),
              (std::vector<std::string>{"X", "Y"}));
    // Called on the generic feature, so the dispatch by tag has to find the pattern's own version.
    EXPECT_EQ(m3dFeatGenC(pat.getNodeHandle(), 0).applyAlternateHistory(), 1)
        << "through the family";
    // The children of HISTORY take the place of the pattern in their old order, ahead of the
    // feature that followed it, and the pattern itself is gone.
    EXPECT_EQ(childNames(items), (std::vector<std::string>{"S", "E", "X", "Y", "after"}));
}

// A pattern is replaced by its copies where it stands directly in the ITEMS of a PART. In other
// places the call returns 0 and must not leave a HISTORY behind.
TEST_F(m3dFeatPatternCHistoryTest, aPatternOutsideAPartsItemsStays) {
    const std::string inner =
        kSquareSketch + " " + kExtrude + " " + historyPattern("PAT", "POINT(20 0)");
    // The four places are the history of another feature, a different list of a part, the ITEMS of
    // an assembly and ITEMS without a parent.
    const std::string texts[] = {
        "PART(ITEMS(FOEFEAT(NAME(\"F\") HISTORY(" + inner + "))))",
        "PART(PARTCONSTITEMS(" + inner + "))",
        "ASSEMBLY(ITEMS(" + inner + "))",
        "ITEMS(" + inner + ")",
    };
    for (const std::string& text : texts) {
        metaObjectC tree = parsed(text);
        const std::string before = rendered(tree.getNodeHandle());
        m3dFeatPatternC pat(findNamed(tree.getNodeHandle(), "PAT"), 0);
        EXPECT_EQ(pat.applyAlternateHistory(), 0) << text;
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << text;
    }
    metaObjectC part = parsed("PART(ITEMS(FOEFEAT(NAME(\"F\") HISTORY(" + inner + "))))");
    // The list looks at its own entries and does not go down into the history of F, so it finds no
    // pattern to apply.
    EXPECT_EQ(m3dPartItemsC(itemsOf(part), 0).applyPatternAlternates(), 0)
        << "no pattern of its own";
    metaObjectC empty = parsed("PART(ITEMS())");
    EXPECT_EQ(m3dPartItemsC(itemsOf(empty), 0).applyPatternAlternates(), 0);
}

TEST_F(m3dFeatPatternCHistoryTest, aPatternWithoutItsBaseFeatureStaysAsItIs) {
    metaObjectC part = parsed("PART(ITEMS(" + kSquareSketch + " " + kExtrude + " " +
                              historyPattern("PAT", "POINT(20 0)", "X") + "))");
    const std::string before = rendered(part.getNodeHandle());
    // The answer is 1 although nothing changes, so it must not be taken as a sign that the tree
    // was altered. expandLeafDocumentPatterns below gives 0 for the same part, because it counts
    // patterns that were applied.
    EXPECT_EQ(m3dPartItemsC(itemsOf(part), 0).applyPatternAlternates(), 1);
    EXPECT_EQ(rendered(part.getNodeHandle()), before);
    EXPECT_EQ(m3dDocumentC(part.getNodeHandle(), 0).expandLeafDocumentPatterns(), 0);
}

TEST_F(m3dFeatPatternCHistoryTest, theLeafDocumentsOfAnAssemblyAreExpandedAndCounted) {
    const std::string partText = "PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                                 " " + historyPattern("PAT", "POINT(20 0) POINT(40 0)") + "))";
    metaObjectC assembly =
        parsed("ASSEMBLY(NAME(\"A\") MEMBER(" + partText + ") MEMBER(" + partText + "))");
    m3dDocumentC document(assembly.getNodeHandle(), 0);
    // Two parts with one pattern each give 2. The count is of patterns, not of copies, of which
    // there are four.
    EXPECT_EQ(document.expandLeafDocumentPatterns(), 2);
    const pageMemC<metaTreePtrT> leaves = document.collectLeafDocuments();
    ASSERT_EQ(leaves.count(), 2u);
    for (uint64_t i = 0; i < leaves.count(); ++i) {
        // Both parts hold the same names afterwards: names have to be free within one part, not
        // across the assembly. Within a pattern the sketches of the instances come first and the
        // features that use them follow.
        EXPECT_EQ(childNames(itemsOf(metaObjectC(leaves.at(i), 0))),
                  (std::vector<std::string>{"Plane XY", "S", "E", "PAT_SKETCH_1", "PAT_SKETCH_2",
                                            "E_1", "E_2"}));
    }
    // The patterns were replaced by their copies, so a second run has nothing to count.
    EXPECT_EQ(document.expandLeafDocumentPatterns(), 0) << "nothing left to apply";

    metaObjectC twice = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                               " " + historyPattern("P1", "POINT(20 0)") + " " +
                               historyPattern("P2", "POINT(40 0)") + "))");
    // Here two patterns in one part give 2, whereas applyPatternAlternates answers 1 for a list
    // with two patterns.
    EXPECT_EQ(m3dDocumentC(twice.getNodeHandle(), 0).expandLeafDocumentPatterns(), 2)
        << "each pattern of one part counted once";
}

// The exclude list of a level of detail refers to features by name. Expanding PAT removes the
// feature but does not edit that list: the entry is neither dropped nor replaced by the name of
// the copy.
TEST_F(m3dFeatPatternCHistoryTest, aLevelOfDetailNamingThePatternKeepsThatName) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + historyPattern("PAT", "POINT(20 0)") +
                              ") PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"L\") "
                              "PARTLODEXCFEATLST(\"PAT\")))))");
    EXPECT_EQ(m3dPartItemsC(itemsOf(part), 0).applyPatternAlternates(), 1);
    // findNamed gives 0 when no node has the name, so this says that the pattern is gone.
    EXPECT_EQ(findNamed(itemsOf(part), "PAT"), 0u);
    EXPECT_EQ(strings(m3dDocumentC(part.getNodeHandle(), 0)
                          .getDetailLevel()
                          .findEntry(str("L"))
                          .getExcludeFeatureList()
                          .allStrings()),
              (std::vector<std::string>{"PAT"}));
}

// getAlternateHistory of a pattern would store its copies under HISTORY. Renaming, searching and
// collecting axes have to do without that, or a mere question would change the document.
TEST_F(m3dFeatPatternCHistoryTest, queriesOverAListWithAPatternStoreNoCopies) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + historyPattern("PAT", "POINT(20 0) POINT(40 0)") + "))");
    m3dPartItemsC items(itemsOf(part), 0);
    EXPECT_TRUE(items.renameFeature(str("E"), str("E2")));
    // The pattern refers to its base by name, so the rename has to reach FPBASEFEAT too, otherwise
    // the pattern would lose its base.
    EXPECT_NE(childText(findNamed(itemsOf(part), "PAT"), "FPBASEFEAT").find("\"E2\""),
              std::string::npos);
    // E2_1 is the name the first copy would get if the pattern were expanded; as long as it is
    // not, the search must not find it.
    EXPECT_FALSE(items.findFeatureByName(str("E2_1")).hasNode());
    pageMemC<featureAxisS> axes;
    items.collectAxes(axes);
    m3dFeatGenC(findNamed(itemsOf(part), "PAT"), 0).collectAxes(axes);
    // Checked once at the end, so it covers the rename, the search and both ways of collecting
    // axes.
    EXPECT_FALSE(holdsHistory(part.getNodeHandle()));
}

TEST_F(m3dFeatPatternCHistoryTest, theAxesOfAPatternAreThoseOfItsCopies) {
    const std::string circle = "SKETCH(NAME(\"S\") " + kIdentity +
                               " SKETCHON(PLANE(\"Plane XY\")) LOOP(CIRCLE(POINT(0 0) RAD(2))))";
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + circle + " " + kExtrude + " " +
                              historyPattern("PAT", "POINT(20 0) POINT(40 0)") + "))");
    const metaTreePtrT items = itemsOf(part);
    pageMemC<featureAxisS> baseAxes;
    m3dFeatGenC(findNamed(items, "E"), 0).collectAxes(baseAxes);
    pageMemC<featureAxisS> axes;
    const int32_t count = m3dFeatGenC(findNamed(items, "PAT"), 0).collectAxes(axes);
    // One record per instance and base axis, each the base axis moved to its instance.
    ASSERT_EQ(static_cast<uint64_t>(count), 2 * baseAxes.count());
    for (uint64_t i = 0; i < baseAxes.count(); ++i) {
        for (uint64_t k = 0; k < 2; ++k) {
            // The records are grouped by instance and then by base axis. With two base axes,
            // records 0 and 1 belong to the first instance and 2 and 3 to the second.
            const featureAxisS& moved = axes.at(k * baseAxes.count() + i);
            // k = 0 gives the offset 20 and k = 1 gives 40, the two points of the pattern.
            const vec3d offset(20.0 * static_cast<double>(k + 1), 0, 0);
            m3dTestSupport::expectNear(moved.pointA, addVectors(baseAxes.at(i).pointA, offset),
                                       "axis start");
        }
    }
    // The copies needed to find the axes must not remain in the tree.
    EXPECT_FALSE(holdsHistory(part.getNodeHandle()));
}

// The inversion changes E while the pattern is still a pattern. The copies are made from E
// afterwards and so take over its CUT tag without being inverted themselves.
TEST_F(m3dFeatPatternCHistoryTest, invertingThenExpandingMakesEveryCopyACut) {
    metaObjectC part = parsed("PART(ITEMS(" + kPlaneXY + " " + kSquareSketch + " " + kExtrude +
                              " " + historyPattern("PAT", "POINT(20 0) POINT(40 0)") + "))");
    m3dDocumentC document(part.getNodeHandle(), 0);
    document.invertSolidOperations();
    // Copies stored at this point would be used as they are by the expansion below, since an
    // existing history is not rebuilt.
    EXPECT_FALSE(holdsHistory(part.getNodeHandle())) << "inverting unrolls nothing";
    EXPECT_EQ(document.getPartItems().applyPatternAlternates(), 1);
    for (const char* name : {"E", "E_1", "E_2"}) {
        EXPECT_EQ(metaApi::getTag(findNamed(itemsOf(part), name)).toUtf8(), "CUT") << name;
    }
}

} // namespace
