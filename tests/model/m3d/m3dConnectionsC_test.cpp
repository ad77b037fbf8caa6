// Tests of the connection points: lookups by position and by name (first match, exact case), the
// way from a point up to its list, and the frames under scale and transform (the origin scaled,
// the frame kept right-handed under a mirror).

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"

#include "model/meta/metaObjPoint3dC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::diagonal;
using m3dTestSupport::nameOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The child positions and the point indexes differ on purpose. The NAME at position 1 is no point,
// so the points 0 to 3 are the children 0, 2, 3 and 4. The name CP1 occurs on the first and the
// last point and on the stray NAME, and the point at position 3 has no name.
const char kPoints[] = "CONNECT(CONNPOINT(NAME(\"CP1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1))"
                       " NAME(\"CP1\") CONNPOINT(NAME(\"cp2\")) CONNPOINT()"
                       " CONNPOINT(NAME(\"CP1\") MAT(0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1)))";

matrixC4x4<double> connectionFrame(m3dConnPointC& point) {
    return point.getMatrixNode().getMatrix();
}

using m3dConnectionsCTest = metaTreeTestC;

TEST_F(m3dConnectionsCTest, pointsAreCountedAndIndexedAmongTheConnPointChildrenOnly) {
    metaObjectC tree = parsed(kPoints);
    const m3dConnectionsC points(tree.getNodeHandle(), 0);
    EXPECT_EQ(points.countConnPoints(), 4);
    // Point 1 is child 2, because the NAME between them is skipped. Indexes start at 0, and one
    // past the end or below zero gives a view without a node, as checked below.
    EXPECT_EQ(points.getConnPoint(1).getNodeHandle(), tree.childAtPosition(2));
    EXPECT_FALSE(points.getConnPoint(1).owns());
    EXPECT_EQ(points.getConnPoint(4).hasNode(), 0);
    EXPECT_EQ(points.getConnPoint(-1).hasNode(), 0);
}

// The search runs from the front and compares case: "CP1" stops at child 0 although child 4 has
// the same name, "cp2" finds child 2, and "CP2" finds nothing.
TEST_F(m3dConnectionsCTest, findByNameAnswersTheFirstExactMatch) {
    struct caseS {
        const char* name;
        int32_t position; // of the child found; -1 for none
    };
    // clang-format off
    const caseS cases[] = {
        {"CP1", 0},
        {"cp2", 2},
        {"CP2", -1},
        {"cp1", -1},
        {"",    3},  // the point without NAME reads the empty name
    };
    // clang-format on
    for (const caseS& c : cases) {
        // Each case parses its own tree, because a search can write into it: reading the name of a
        // point without NAME appends an empty one. A shared tree would carry that change into the
        // next case.
        metaObjectC tree = parsed(kPoints);
        const m3dConnPointC found =
            m3dConnectionsC(tree.getNodeHandle(), 0).findByName(mzComStringC(c.name));
        // For a case without a match the expected handle is 0, which is what a view without a node
        // answers.
        const metaTreePtrT expected = c.position < 0 ? 0 : tree.childAtPosition(c.position);
        EXPECT_EQ(found.getNodeHandle(), expected) << c.name;
        EXPECT_FALSE(found.owns()) << c.name;
    }
}

TEST_F(m3dConnectionsCTest, findByNameGivesAPointWithoutNameAnEmptyName) {
    metaObjectC tree = parsed("CONNECT(CONNPOINT() NAME(\"x\"))");
    (void)m3dConnectionsC(tree.getNodeHandle(), 0).findByName(mzComStringC("x"));
    // The search reads the name of the only point, which appends NAME() to it, and goes on without
    // a match. The sibling NAME("x") has the text searched for but is not a point.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "CONNECT(CONNPOINT(NAME()) NAME(\"x\"))")
        << "only CONNPOINT children are read";
}

TEST_F(m3dConnectionsCTest, aPointFindsItsListAbove) {
    metaObjectC tree = parsed("PART(CONNECT(CONNPOINT(NAME(\"a\"))) X(CONNPOINT()))");
    const m3dConnPointC listed(metaApi::getFirstChild(tree.childAtPosition(0)), 0);
    EXPECT_EQ(listed.getConnections().getNodeHandle(), tree.childAtPosition(0));
    // This point's parent is X and not a CONNECT, so there is no list to answer, although the node
    // itself is still a connection point.
    const m3dConnPointC stray(metaApi::getFirstChild(tree.childAtPosition(1)), 0);
    EXPECT_EQ(stray.getConnections().hasNode(), 0);
    EXPECT_TRUE(stray.isConnPoint());
}

// The comparison covers the whole tag and its case, so connpoint does not count. A value token and
// the handle 0 answer false as well.
TEST_F(m3dConnectionsCTest, isConnPointNodeAsksForTheTagExactly) {
    metaObjectC tree = parsed("X(CONNPOINT() CONNECT() connpoint() 5)");
    EXPECT_TRUE(isConnPointNode(tree.childAtPosition(0)));
    EXPECT_FALSE(isConnPointNode(tree.childAtPosition(1)));
    EXPECT_FALSE(isConnPointNode(tree.childAtPosition(2)));
    EXPECT_FALSE(isConnPointNode(tree.childAtPosition(3))) << "a value token";
    EXPECT_FALSE(isConnPointNode(0));
    EXPECT_FALSE(m3dConnPointC().isConnPoint());
}

// A mirror would leave the axes left-handed, and the y axis is negated to repair that. With
// diagonal(-1, 1, 1) the identity frame becomes (-1, 0, 0), (0, 1, 0), (0, 0, 1), and y then turns
// into (0, -1, 0). Two mirrored axes, as in the last case, make a rotation, and nothing is
// negated; only the origin moves from (1, 0, 0) to (-1, 0, 0).
TEST_F(m3dConnectionsCTest, transformKeepsTheFrameRightHanded) {
    struct caseS {
        const char* label;
        const char* point;
        matrixC4x4<double> transform;
        double frame[16]; // the point's frame afterwards, row by row
    };
    // Vectors are rows here, so the translation stands in the last row of the matrix.
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 5.0;
    shift.m[3][2] = -1.0;
    // clang-format off
    const caseS cases[] = {
        {"translation", "CONNPOINT(MAT(0 1 0 0 -1 0 0 0 0 0 1 0 1 2 3 1))", shift,
         {0, 1, 0, 0,  -1, 0, 0, 0,  0, 0, 1, 0,  6, 2, 2, 1}},
        {"mirror in x", "CONNPOINT(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))", diagonal(-1, 1, 1),
         {-1, 0, 0, 0,  0, -1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1}},
        {"no frame: the transform itself, made right-handed", "CONNPOINT()", diagonal(1, 1, -1),
         {1, 0, 0, 0,  0, -1, 0, 0,  0, 0, -1, 0,  0, 0, 0, 1}},
        {"a rotation is kept", "CONNPOINT(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 0 0 1))",
         diagonal(-1, -1, 1),
         {-1, 0, 0, 0,  0, -1, 0, 0,  0, 0, 1, 0,  -1, 0, 0, 1}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.point);
        m3dConnPointC point(tree.getNodeHandle(), 0);
        EXPECT_EQ(point.transform(c.transform), 1) << c.label;
        // Starts at 0 so that the check below proves the matrix was read from a stored node. This
        // matters for the point that had no frame before the transform.
        int32_t found = 0;
        const matrixC4x4<double> frame = point.getMatrixNode().getMatrix(&found);
        EXPECT_EQ(found, 1) << c.label;
        for (int32_t i = 0; i < 16; ++i) {
            // The entries are compared exactly. That works because all the inputs are small whole
            // numbers, which the products and sums keep without rounding.
            EXPECT_EQ(frame.m[i / 4][i % 4], c.frame[i]) << c.label << ", entry " << i;
        }
    }
}

TEST_F(m3dConnectionsCTest, scalingMovesOriginsAndKeepsAxes) {
    metaObjectC tree =
        parsed("CONNECT(CONNPOINT(MAT(0 1 0 0 -1 0 0 0 0 0 1 0 1 2 3 1))"
               " CONNPOINT(NAME(\"bare\")) FOO(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 1 1 1)))");
    m3dConnectionsC points(tree.getNodeHandle(), 0);
    // Only the origin is multiplied, (1, 2, 3) to (2, 4, 6); scaled axes would no longer have unit
    // length. The point without a frame gets the identity written, and the matrix under FOO keeps
    // even its text, since FOO is no point.
    EXPECT_EQ(points.scale(2.0), 1);
    EXPECT_EQ(
        rendered(tree.getNodeHandle()),
        "CONNECT(CONNPOINT(MAT(0.0 1.0 0.0 0.0 -1.0 0.0 0.0 0.0 0.0 0.0 1.0 0.0 2.0 4.0 6.0 1.0))"
        " CONNPOINT(NAME(\"bare\")"
        " MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0))"
        " FOO(MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 1 1 1)))");
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][1] = 1.0;
    EXPECT_EQ(points.transform(shift), 1);
    m3dConnPointC first = points.getConnPoint(0);
    // The y of the origin was doubled from 2 to 4 by the scaling, and the shift adds 1.
    EXPECT_EQ(connectionFrame(first).m[3][1], 5.0);
}

TEST_F(m3dConnectionsCTest, copiesFollowTheCopyRuleWithTheOwnsOverride) {
    metaObjectC tree = parsed("CONNECT(CONNPOINT(NAME(\"a\")))");
    const m3dConnPointC viewing(tree.childAtPosition(0), 0);
    // The -1 leaves the ownership to the copy rule: a copy of a view is another view on the same
    // node.
    const m3dConnPointC shared(viewing, -1);
    EXPECT_EQ(shared.getNodeHandle(), viewing.getNodeHandle()) << "a view is shared";
    EXPECT_FALSE(shared.owns());

    // Counted before the clones are made. The inner block then destroys every owning point before
    // the count is compared.
    const int64_t before = metaTestSupport::liveNodes();
    {
        const m3dConnPointC owning(viewing.cloneNode(0), 1);
        // Two owners of one node would both release it, so copying an owning point has to clone
        // the node.
        const m3dConnPointC copy(owning, -1);
        EXPECT_NE(copy.getNodeHandle(), owning.getNodeHandle()) << "an owning point is cloned";
        EXPECT_TRUE(copy.owns());
        EXPECT_EQ(nameOf(copy.getNodeHandle()), "a");
        const m3dConnPointC plain(copy); // the plain copy follows the same rule
        EXPECT_TRUE(plain.owns());
    }
    EXPECT_EQ(metaTestSupport::liveNodes(), before) << "the clones are released";
}

} // namespace
