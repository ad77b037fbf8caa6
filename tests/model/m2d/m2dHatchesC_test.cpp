// Tests of the hatches of a figure: their accessors, scaling lines and loop geometry while the
// references stay, and marking the shapes that loops reference with their hatch's index.

#include "model/m2d/m2dHatchesC.h"

#include "model/m2d/m2dHatchLoopsC.h"

#include "model/meta/metaObjectRefC.h"

#include "m2dDocTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace m2dDocTestSupport;

using m2dHatchesCTest = metaTreeTestC;

// Makes the index-th reference of the loop (path below the hatches) name the item at the path.
void refer(metaTreePtrT figure, const std::string& loop, int32_t index, const std::string& item) {
    // The path starts below M2DHATCHES, and "#n" picks the n-th child of that keyword counting
    // from zero, so index 1 means the second MOREF of the loop.
    const metaTreePtrT record =
        nodeAt(figure, "M2DHATCHES/" + loop + "/M2DHATCHLOOPSHREFS/MOREF#" + std::to_string(index));
    // A fatal assertion leaves only this helper, not the test that called it. The test goes on
    // with the reference unset, so a wrong path shows up here first and then in later
    // expectations.
    ASSERT_NE(record, metaTreePtrT{0}) << loop;
    metaObjectRefC(record, 0).setTarget(nodeAt(figure, item));
}

// Three hatches: the first and the third reference line A, the second line B; the third also
// holds a reference whose target is gone.
const char* const kThreeHatches =
    "FIGURE(FIGURITEMS(LINE(POINT(0 0) POINT(1 0)) LINE(POINT(0 1) POINT(1 1)) "
    "LINE(POINT(5 5) POINT(6 6))) M2DHATCHES("
    "M2DHATCH(M2DHATCHLOOPS(M2DHATCHLOOP(M2DHATCHLOOPSHREFS(MOREF())))) "
    "M2DHATCH(M2DHATCHLOOPS(M2DHATCHLOOP(M2DHATCHLOOPSHREFS(MOREF())))) "
    "M2DHATCH(M2DHATCHLOOPS(M2DHATCHLOOP() M2DHATCHLOOP(M2DHATCHLOOPSHREFS(MOREF() MOREF()))))))";

// LINE#0 is referenced by hatches 0 and 2 to show that the later index replaces the earlier one.
// LINE#1 has a single hatch, and LINE#2 is removed before marking to leave a reference without a
// target.
TEST_F(m2dHatchesCTest, markingWritesEachReferencedShapeItsLastHatchIndex) {
    metaObjectC tree = parsed(kThreeHatches);
    const metaTreePtrT root = tree.getNodeHandle();
    refer(root, "M2DHATCH#0/M2DHATCHLOOPS/M2DHATCHLOOP", 0, "FIGURITEMS/LINE#0");
    refer(root, "M2DHATCH#1/M2DHATCHLOOPS/M2DHATCHLOOP", 0, "FIGURITEMS/LINE#1");
    refer(root, "M2DHATCH#2/M2DHATCHLOOPS/M2DHATCHLOOP#1", 0, "FIGURITEMS/LINE#0");
    // This has to happen while the third line still exists, because refer() finds its target by
    // path.
    refer(root, "M2DHATCH#2/M2DHATCHLOOPS/M2DHATCHLOOP#1", 1, "FIGURITEMS/LINE#2");
    // The third line is deleted (the temporary view releases it): its reference finds nothing.
    ASSERT_EQ(metaObjectC(nodeAt(root, "FIGURITEMS/LINE#2"), 0).detach(1), 1);

    // The view is made with 0 and does not own the node; tree does, so tree has to outlive it.
    m2dHatchesC hatches(nodeAt(root, "M2DHATCHES"), 0);
    // The result 3 matches the references that still find a shape: hatch 0 to LINE#0, hatch 1 to
    // LINE#1 and hatch 2 to LINE#0 again. The fourth, to the deleted line, adds nothing, though
    // only two distinct lines are marked.
    EXPECT_EQ(hatches.markReferencedShapes(), 3);
    EXPECT_EQ(renderedAt(root, "FIGURITEMS/LINE#0/HATCHIDX"), "HATCHIDX(2)");
    EXPECT_EQ(renderedAt(root, "FIGURITEMS/LINE#1/HATCHIDX"), "HATCHIDX(1)");
    // Two LINE tags mean that the dead reference neither brought the deleted line back nor left a
    // HATCHIDX directly in the item list.
    EXPECT_EQ(childTags(nodeAt(root, "FIGURITEMS")), "LINE LINE") << "nothing written elsewhere";
    // This loop was parsed as a bare M2DHATCHLOOP(). Marking asks each loop for its references,
    // and that leaves an empty block behind where there was none.
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH#2/M2DHATCHLOOPS/M2DHATCHLOOP#0"),
              "M2DHATCHLOOP(M2DHATCHLOOPSHREFS())");
}

// The loop holds its own geometry and also a reference to a line of the figure. Scaling has to
// change the first and leave the second and its target alone.
TEST_F(m2dHatchesCTest, scaleDoublesLinesAndLoopGeometryAndKeepsReferences) {
    metaObjectC tree =
        parsed("FIGURE(FIGURITEMS(LINE(POINT(1 1) POINT(2 2))) M2DHATCHES("
               "M2DHATCH(M2DHATCHLINES(LINE(POINT(0 0) POINT(1 1)) LINE(POINT(1 0) POINT(2 1))) "
               "M2DHATCHLOOPS(M2DHATCHLOOP(M2DHATCHLOOPGEOM(LINE(POINT(1 1) POINT(2 2)) "
               "ARC(POINT(2 2) POINT(3 3) POINT(4 2))) M2DHATCHLOOPSHREFS(MOREF())))) "
               "M2DHATCH()))");
    const metaTreePtrT root = tree.getNodeHandle();
    refer(root, "M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP", 0, "FIGURITEMS/LINE");
    // The rendered references are kept as text before scaling, so the comparison below needs no
    // knowledge of how a set MOREF is written.
    const std::string references =
        renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP/M2DHATCHLOOPSHREFS");

    m2dHatchesC(nodeAt(root, "M2DHATCHES"), 0).scale(2.0);
    // Scaled coordinates come back as doubles, so POINT(2 1) reads POINT(4.0 2.0). The decimal
    // point also tells a rewritten 0.0 from an untouched 0.
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLINES"),
              "M2DHATCHLINES(LINE(POINT(0.0 0.0) POINT(2.0 2.0)) "
              "LINE(POINT(2.0 0.0) POINT(4.0 2.0)))");
    // All three points of the arc are doubled, so it keeps its shape: the radius grows from 1 to 2
    // and the centre moves from (3, 2) to (6, 4).
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP/M2DHATCHLOOPGEOM"),
              "M2DHATCHLOOPGEOM(LINE(POINT(2.0 2.0) POINT(4.0 4.0)) "
              "ARC(POINT(4.0 4.0) POINT(6.0 6.0) POINT(8.0 4.0)))");
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH/M2DHATCHLOOPS/M2DHATCHLOOP/M2DHATCHLOOPSHREFS"),
              references);
    EXPECT_EQ(renderedAt(root, "M2DHATCHES/M2DHATCH#1"),
              "M2DHATCH(M2DHATCHLINES() M2DHATCHLOOPS())")
        << "a bare hatch gains its empty blocks";
    // The line that the loop references keeps its integer text, which shows that scale() does not
    // follow references into the figure's items.
    EXPECT_EQ(renderedAt(root, "FIGURITEMS"), "FIGURITEMS(LINE(POINT(1 1) POINT(2 2)))");
}

TEST_F(m2dHatchesCTest, accessorsCountIndexAndResolveTargets) {
    metaObjectC tree = parsed(kThreeHatches);
    const metaTreePtrT root = tree.getNodeHandle();
    refer(root, "M2DHATCH#0/M2DHATCHLOOPS/M2DHATCHLOOP", 0, "FIGURITEMS/LINE#1");
    m2dHatchesC hatches(nodeAt(root, "M2DHATCHES"), 0);
    ASSERT_EQ(hatches.getCount(), 3);
    // Valid indexes run from 0 to 2. The count itself and a negative index both give a view
    // without a node instead of failing.
    EXPECT_EQ(hatches.getItem(3).hasNode(), 0);
    EXPECT_EQ(hatches.getItem(-1).hasNode(), 0);
    EXPECT_EQ(hatches.getItem(3).getLoops().getCount(), 0) << "an empty façade stays empty";
    m2dHatchLoopsC loops = hatches.getItem(2).getLoops();
    ASSERT_EQ(loops.getCount(), 2);
    EXPECT_EQ(loops.getItem(2).hasNode(), 0);
    m2dHatchLoopRefListC references = hatches.getItem(0).getLoops().getItem(0).getReferences();
    ASSERT_EQ(references.count(), 1);
    EXPECT_EQ(references.at(0).getTargetShape().getNodeHandle(), nodeAt(root, "FIGURITEMS/LINE#1"));
    // Index 1 is past the only reference, yet the chained getTargetShape() can still be called and
    // yields a view without a node.
    EXPECT_EQ(references.at(1).getTargetShape().hasNode(), 0);
    EXPECT_EQ(hatches.getItem(0).getLines().getCount(), 0);
    EXPECT_EQ(hatches.getItem(0).getLines().getItem(0).hasNode(), 0);

    // Constructed with 1, the list makes a node of its own with its keyword and owns it, unlike
    // the views above that were made on existing nodes with 0.
    m2dHatchLoopShapeListC owned(1);
    EXPECT_EQ(owned.typeName(), text("M2DHATCHLOOPGEOM"));
    EXPECT_TRUE(owned.owns());
}

} // namespace
