// Tests of the mesh part's layout: the getters that create their child once, the new owned node,
// the size box corners, the threads and their diameter, and the point lists' two-point access.

#include "model/mesh/mMeshPartC.h"

#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using metaTestSupport::liveNodes;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// These tests fix when reading may change the tree. The part's getters answer views of child nodes
// and add a missing child on first use, and the size corners and thread diameter do the same, so
// the order of reading and checking matters here. A view without a node adds nothing and answers
// zeros. Several tests therefore compare rendered text or ask for a child's presence around a
// read.
class mMeshPartCTest : public metaTestSupport::metaTreeTestC {};

TEST_F(mMeshPartCTest, gettersCreateTheirChildOnce) {
    metaObjectC tree = parsed("MESHPART()");
    mMeshPartC part(tree.getNodeHandle(), 0);
    EXPECT_EQ(part.getPoints().count(), 0);
    // The second getPoints has to find the child that the first one added, not append another.
    EXPECT_EQ(part.getPoints().getNodeHandle(), childOf(tree.getNodeHandle(), "MESH3DPKS"));
    (void)part.getNormals();
    (void)part.getPatches();
    (void)part.getThreads();
    (void)part.getPartPreferences();
    // The children stand in the order of the first calls, and the points list appears once
    // although it was asked for twice.
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "MESHPART(MESH3DPKS() MESH3DNORS() MESHPATCHES() MESHPARTTHRS() MESHPARTPREFS())");
}

TEST_F(mMeshPartCTest, aNewPartOwnsItsFreeNode) {
    const int64_t before = liveNodes();
    {
        mMeshPartC part{mMeshPartC::newNodeT{}};
        ASSERT_NE(part.object().hasNode(), 0);
        EXPECT_TRUE(part.owns());
        EXPECT_TRUE(part.isPart());
        // Without a parent nothing else would release the node, so the part has to do it at the
        // end of this scope.
        EXPECT_EQ(part.object().parent(), 0);
        (void)part.getPoints();
        // The part has a child by now, so the equal count after the scope shows that the whole
        // subtree is released, not just its top.
        EXPECT_GT(liveNodes(), before);
    }
    EXPECT_EQ(liveNodes(), before);
}

TEST_F(mMeshPartCTest, sizeCornersReadOnlyThreeValues) {
    struct caseS {
        const char* label;
        const char* text;
        vec3d expected;
    };
    // A corner counts only with exactly three numbers. Otherwise it is zero as a whole: (1 2)
    // reads as (0, 0, 0), not (1, 2, 0).
    const caseS cases[] = {
        {"three values", "MESHSIZE(MINPK(1 2 3))", vec3d(1, 2, 3)},
        {"two values", "MESHSIZE(MINPK(1 2))", vec3d()},
        {"four values", "MESHSIZE(MINPK(1 2 3 4))", vec3d()},
        {"a text among them", "MESHSIZE(MINPK(1 \"2\" 3))", vec3d()},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        mMeshSizeC size(tree.getNodeHandle(), 0);
        EXPECT_TRUE(near(size.minPoint(), c.expected)) << c.label;
    }
    metaObjectC fresh = parsed("MESHSIZE()");
    mMeshSizeC size(fresh.getNodeHandle(), 0);
    // This has to come before minPoint, which adds the missing "MINPK". Nothing asks for the upper
    // corner, so that one stays absent.
    EXPECT_FALSE(size.hasMinPk());
    EXPECT_TRUE(near(size.minPoint(), vec3d()));
    EXPECT_TRUE(size.hasMinPk());
    EXPECT_FALSE(size.hasMaxPk());
}

TEST_F(mMeshPartCTest, aThreadWithoutDiameterReadsNotFound) {
    metaObjectC tree = parsed("MESHPART(MESHPARTTHRS(MESHPARTTHR(MPTS(1 2 3))))");
    mMeshPartC part(tree.getNodeHandle(), 0);
    mMeshPartThreadsC threads = part.getThreads();
    ASSERT_EQ(threads.getCount(), 1);
    mMeshPartThreadC thread = threads.getThread(0);
    int32_t found = 1;
    EXPECT_EQ(thread.getDiameter(&found), 0.0);
    EXPECT_EQ(found, 0);
    // The read added an "MPTD" without a value, so "not found" speaks of the value and not of the
    // node.
    EXPECT_NE(childOf(thread.getNodeHandle(), "MPTD"), 0);
    thread.setDiameter(6.0);
    EXPECT_EQ(thread.getDiameter(&found), 6.0);
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(near(thread.getStartPoint().getPoint(), vec3d(1, 2, 3)));
}

TEST_F(mMeshPartCTest, aThreadPastTheEndHasNoNodeAndCreatesNothing) {
    metaObjectC tree = parsed("MESHPART(MESHPARTTHRS(MESHPARTTHR(MPTD(6))))");
    mMeshPartC part(tree.getNodeHandle(), 0);
    const mMeshPartThreadsC threads = part.getThreads();
    // The text is taken after getThreads, so any difference later comes from the thread past the
    // end.
    const std::string before = rendered(tree.getNodeHandle());
    mMeshPartThreadC past = threads.getThread(threads.getCount());
    EXPECT_EQ(past.getNodeHandle(), 0);
    EXPECT_EQ(past.getStartPoint().getNodeHandle(), 0);
    EXPECT_EQ(past.getEndPoint().getNodeHandle(), 0);
    int32_t found = 1;
    EXPECT_EQ(past.getDiameter(&found), 0.0);
    EXPECT_EQ(found, 0);
    past.transform(matrixC4x4<double>::identity());
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

TEST_F(mMeshPartCTest, pointListsHoldAtLeastAndTakeTwoPoints) {
    metaObjectC tree = parsed("MESH3DPKS(POINT3D(9 9 9) POINT3D(8 8) POINT3D(1 1 1))");
    mMeshPartPointsC points(tree.getNodeHandle(), 0);
    // The count is a lower bound: three points already satisfy 2, and none is removed.
    points.ensureCount(2);
    EXPECT_EQ(points.count(), 3);
    // Only the first two entries are written, and the malformed (8 8) becomes a full point.
    points.setTwoPoints(vec3d(1, 2, 3), vec3d(4, 5, 6));
    vec3d first;
    vec3d second;
    points.getTwoPoints(&first, &second);
    EXPECT_TRUE(near(first, vec3d(1, 2, 3)));
    EXPECT_TRUE(near(second, vec3d(4, 5, 6)));
    points.ensureCount(5);
    EXPECT_EQ(points.count(), 5);

    metaObjectC empty = parsed("MESH3DNORS()");
    mMeshPartNormalsC normals(empty.getNodeHandle(), 0);
    // An empty list overwrites both outputs with zeros, so `first` loses its (1, 2, 3), and the
    // list gains no points by being read.
    normals.getTwoPoints(&first, &second);
    EXPECT_TRUE(near(first, vec3d()));
    EXPECT_EQ(normals.count(), 0);
    // Writing, unlike reading, adds the two points that are missing.
    normals.setTwoPoints(vec3d(0, 0, 1), vec3d(0, 1, 0));
    EXPECT_EQ(rendered(empty.getNodeHandle()),
              "MESH3DNORS(POINT3D(0.0 0.0 1.0) POINT3D(0.0 1.0 0.0))");
}

} // namespace
