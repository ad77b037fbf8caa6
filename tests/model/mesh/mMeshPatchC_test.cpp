// Tests of a patch's normal: the side of the first corner normal, a first normal in the facet's
// plane, a facet whose corners span no plane (its stored normal, or (0, 0, 0), never NaN), and
// the lists found through the part; and the thread transform's diameter.

#include "model/mesh/mMeshPatchC.h"

#include "model/mesh/mMeshPartC.h"
#include "model/mesh/mMeshPatchesC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::near;
using metaTestSupport::parsed;

// A patch stores only numbers, which index the point and normal lists of its part. To compute its
// normal it either climbs through its patch list to the part and takes the lists there, or uses
// lists handed to it. The corners give the direction, the first corner normal decides the side,
// and that stored normal stands in when the corners span no plane. The last test covers threads,
// whose diameter is stretched by a matrix.
class mMeshPatchCTest : public metaTestSupport::metaTreeTestC {};

TEST_F(mMeshPatchCTest, theNormalFollowsTheFirstCornerNormal) {
    struct caseS {
        const char* label;
        const char* points;
        const char* firstNormal;
        vec3d expected;
    };
    // In this order the edges (1, 0, 0) and (0, 1, 0) have the cross product (0, 0, 1), so the
    // unturned normal is +z.
    const char* const flat = "POINT3D(0 0 0) POINT3D(1 0 0) POINT3D(0 1 0)";
    const char* const line = "POINT3D(0 0 0) POINT3D(1 0 0) POINT3D(2 0 0)";
    // The first normal gives only a side, so (0, 0, -3) turns the result to (0, 0, -1) whatever
    // its length. One in the plane has a dot product of 0 with +z and turns nothing. As a
    // replacement, (0, 0, 2) is brought to length 1.
    const caseS cases[] = {
        {"first normal +z", flat, "0 0 1", vec3d(0, 0, 1)},
        {"first normal -z", flat, "0 0 -3", vec3d(0, 0, -1)},
        {"first normal in the plane", flat, "1 0 0", vec3d(0, 0, 1)},
        {"collinear corners take the stored normal", line, "0 0 2", vec3d(0, 0, 1)},
        {"collinear corners without stored normal", line, "0 0 0", vec3d()},
    };
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed(std::string("MESHPART(MESH3DPKS(") + c.points + ") MESH3DNORS(POINT3D(" +
                   c.firstNormal + ")) MESHPATCHES(MESHPATCH(MPKNRS(0 1 2) MNORNRS(0 0 0))))");
        mMeshPartC part(tree.getNodeHandle(), 0);
        mMeshPatchC patch = part.getPatches().at(0);
        // Starting at (7, 7, 7) shows that the result is really written, which matters for the
        // case that expects zeros.
        vec3d normal(7.0);
        const vec3d answered = patch.computeNormal(&normal);
        EXPECT_TRUE(near(normal, c.expected)) << c.label;
        EXPECT_TRUE(near(answered, c.expected)) << c.label;
        vec3d given;
        patch.computeNormal(&given, part.getPoints(), part.getNormals());
        EXPECT_TRUE(near(given, c.expected)) << c.label;
    }
}

TEST_F(mMeshPatchCTest, theListsAreThoseOfThePartTwoLevelsUp) {
    metaObjectC tree = parsed("MESHPART(MESHPATCHES(MESHPATCH(MPKNRS(0 1 2))))");
    mMeshPartC part(tree.getNodeHandle(), 0);
    mMeshPatchC patch = part.getPatches().at(0);
    EXPECT_EQ(patch.getPatches().getNodeHandle(), part.getPatches().getNodeHandle());
    EXPECT_EQ(patch.getPatches().getPart().getNodeHandle(), tree.getNodeHandle());
    vec3d normal(7.0);
    patch.computeNormal(&normal); // no points at all: every corner is the origin
    EXPECT_TRUE(near(normal, vec3d()));
    // Looking for the points has added an empty list to the part.
    EXPECT_NE(part.object().hasChildNamed(mzComStringC("MESH3DPKS")), 0);
}

TEST_F(mMeshPatchCTest, aThreadTransformStretchesTheDiameterByTheFirstRow) {
    struct caseS {
        const char* label;
        matrixC4x4<double> matrix;
        double diameter;
        vec3d start;
    };
    matrixC4x4<double> doubled = matrixC4x4<double>::identity();
    doubled.m[0][0] = doubled.m[1][1] = doubled.m[2][2] = 2.0;
    matrixC4x4<double> shifted = matrixC4x4<double>::identity();
    shifted.m[3][2] = 4.0;
    // The diameter is multiplied by the length of the matrix's first row: (2, 0, 0) gives 6 * 2 =
    // 12. A translation leaves that row at (1, 0, 0), so 6 stays while the start moves to z = 4.
    const caseS cases[] = {
        {"diag(2, 2, 2, 1)", doubled, 12.0, vec3d(2, 0, 0)},
        {"a translation", shifted, 6.0, vec3d(1, 0, 4)},
    };
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed("MESHPART(MESHPARTTHRS(MESHPARTTHR(MPTS(1 0 0) MPTE(1 0 3) MPTD(6))))");
        mMeshPartC part(tree.getNodeHandle(), 0);
        part.transformThreads(c.matrix);
        mMeshPartThreadC thread = part.getThreads().getThread(0);
        int32_t found = 0;
        EXPECT_EQ(thread.getDiameter(&found), c.diameter) << c.label;
        EXPECT_TRUE(near(thread.getStartPoint().getPoint(), c.start)) << c.label;
    }
}

} // namespace
