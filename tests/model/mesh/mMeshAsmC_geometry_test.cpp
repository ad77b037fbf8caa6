// Tests of a mesh assembly's unit base, transform and scale: placements compose as A·T, a pool
// document shared by two members is scaled and converted once, a non-recursive unit change
// touches only the placements and the size box, and refused values change nothing.

#include "model/mesh/mMeshAsmC.h"

#include "model/mesh/mMeshDocPoolC.h"
#include "model/mesh/mMeshMembersC.h"
#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using meshTestSupport::numbersOf;
using meshTestSupport::pathOf;
using meshTestSupport::pointOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

class mMeshAsmCGeometryTest : public metaTestSupport::metaTreeTestC {};

// Two members over one pool part, the second placed at x = 5 with an explosion offset.
const char kSharedPool[] =
    "MESHASM(MESHMEMS("
    "MESHMEM(POOLID(0) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))"
    " MESHMEM(POOLID(0) MAT(0 1 0 0 -1 0 0 0 0 0 1 0 5 0 0 1)"
    " EXPMAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 3 1)))"
    " MESHSIZE(MINPK(0 0 0) MAXPK(6 1 1))"
    " MESHDOCPOOL(MESHPART(MESH3DPKS(POINT3D(1 1 1)) MESHSIZE(MINPK(0 0 0) MAXPK(1 1 1)))))";

vec3d poolPoint(const metaObjectC& tree) {
    return pointOf(
        pathOf(tree.getNodeHandle(), {"MESHDOCPOOL", "MESHPART", "MESH3DPKS", "POINT3D"}));
}

std::vector<double> memberMatrix(const metaObjectC& tree, int32_t member, const char* tag) {
    const mMeshMembersC members = mMeshAsmC(tree.getNodeHandle(), 0).getMembers();
    return numbersOf(childOf(members.getMember(member).getNodeHandle(), tag));
}

TEST_F(mMeshAsmCGeometryTest, scaleReachesASharedPoolDocumentOnce) {
    metaObjectC tree = parsed(kSharedPool);
    mMeshAsmC assembly(tree.getNodeHandle(), 0);
    assembly.scale(2.0);
    EXPECT_TRUE(near(poolPoint(tree), vec3d(2, 2, 2)));
    EXPECT_EQ(memberMatrix(tree, 1, "MAT").at(12), 10.0);
    EXPECT_EQ(memberMatrix(tree, 1, "EXPMAT").at(14), 6.0);
    EXPECT_TRUE(near(assembly.getSize().maxPoint(), vec3d(12, 2, 2)));
}

TEST_F(mMeshAsmCGeometryTest, aRecursiveUnitChangeConvertsASharedDocumentOnce) {
    metaObjectC tree = parsed(kSharedPool);
    mMeshAsmC assembly(tree.getNodeHandle(), 0);
    assembly.setUnitBase(25.4, true);
    EXPECT_TRUE(near(poolPoint(tree), vec3d(1 / 25.4, 1 / 25.4, 1 / 25.4)));
    EXPECT_DOUBLE_EQ(memberMatrix(tree, 1, "MAT").at(12), 5 / 25.4);
    const metaTreePtrT poolUnit =
        pathOf(tree.getNodeHandle(), {"MESHDOCPOOL", "MESHPART", "MESHPARTPREFS", "UNITBASE"});
    EXPECT_EQ(numbersOf(poolUnit), std::vector<double>{25.4});
    // Already at 25.4: the members' documents are still visited and change nothing.
    const std::string converted = rendered(tree.getNodeHandle());
    assembly.setUnitBase(25.4, true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), converted);
}

TEST_F(mMeshAsmCGeometryTest, aFlatUnitChangeTouchesOnlyPlacementsAndTheBox) {
    metaObjectC tree = parsed(kSharedPool);
    const std::string poolBefore = rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL"));
    mMeshAsmC assembly(tree.getNodeHandle(), 0);
    assembly.setUnitBase(10.0, false);
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL")), poolBefore);
    EXPECT_EQ(numbersOf(pathOf(tree.getNodeHandle(), {"MESHASMPREFS", "UNITBASE"})),
              std::vector<double>{10.0});
    const std::vector<double> placed = memberMatrix(tree, 1, "MAT");
    EXPECT_EQ(placed.at(1), 1.0); // the rotation stays
    EXPECT_DOUBLE_EQ(placed.at(12), 0.5);
    EXPECT_DOUBLE_EQ(memberMatrix(tree, 1, "EXPMAT").at(14), 0.3);
    // A member without EXPMAT now holds the identity there.
    EXPECT_EQ(memberMatrix(tree, 0, "EXPMAT"),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(near(assembly.getSize().maxPoint(), vec3d(0.6, 0.1, 0.1)));
}

TEST_F(mMeshAsmCGeometryTest, aTransformComposesEveryPlacementAndLeavesThePool) {
    metaObjectC tree = parsed("MESHASM(MESHMEMS(MESHMEM(POOLID(0)"
                              " MAT(0 1 0 0 -1 0 0 0 0 0 1 0 5 0 0 1)"
                              " EXPMAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 3 1)) MESHMEM(POOLID(0)))"
                              " MESHDOCPOOL(MESHPART(MESH3DPKS(POINT3D(1 1 1)))))");
    const std::string poolBefore = rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL"));
    const std::vector<double> explosionBefore = memberMatrix(tree, 0, "EXPMAT");
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 1.0;
    shift.m[3][1] = 2.0;
    shift.m[3][2] = 3.0;
    mMeshAsmC(tree.getNodeHandle(), 0).transform(shift);
    EXPECT_EQ(memberMatrix(tree, 0, "MAT"),
              (std::vector<double>{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 6, 2, 3, 1}));
    EXPECT_EQ(memberMatrix(tree, 1, "MAT"),
              (std::vector<double>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}));
    EXPECT_EQ(memberMatrix(tree, 0, "EXPMAT"), explosionBefore);
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL")), poolBefore);
}

TEST_F(mMeshAsmCGeometryTest, refusedValuesAndAZeroUnitBaseChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double unitBases[] = {0.0, nan, inf, -25.4};
    for (const double unitBase : unitBases) {
        metaObjectC tree = parsed(kSharedPool);
        const std::string before = rendered(tree.getNodeHandle());
        mMeshAsmC(tree.getNodeHandle(), 0).setUnitBase(unitBase, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << unitBase;
    }
    const double factors[] = {nan, inf, 0.0};
    for (const double factor : factors) {
        metaObjectC tree = parsed(kSharedPool);
        const std::string before = rendered(tree.getNodeHandle());
        mMeshAsmC(tree.getNodeHandle(), 0).scale(factor);
        mMeshAsmC(tree.getNodeHandle(), 0).scaleMemberPlacements(factor);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << factor;
    }
}

} // namespace
