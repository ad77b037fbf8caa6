// Tests of the mesh document family: the lookup of a node's class, the keyword tests, and the
// base versions of the document operations reaching the class of the node's tag.

#include "model/mesh/mMeshDocC.h"

#include "model/mesh/mMeshAsmC.h"
#include "model/mesh/mMeshPartC.h"
#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using meshTestSupport::pointOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

class mMeshDocCTest : public metaTestSupport::metaTreeTestC {};

TEST_F(mMeshDocCTest, facadeOfNodeFindsTheClassOfTheTag) {
    struct caseS {
        const char* label;
        const char* text;
        bool part;
        bool assembly;
    };
    const caseS cases[] = {
        {"mesh part", "MESHPART()", true, false},
        {"mesh assembly", "MESHASM()", false, true},
        {"3D part", "PART()", false, false},
        {"unnamed node", "7", false, false},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        const mMeshDocFacadeS facade = mMeshDocC::facadeOfNode(tree.getNodeHandle());
        EXPECT_EQ(facade.node, tree.getNodeHandle()) << c.label;
        EXPECT_EQ(dynamic_cast<mMeshPartC*>(facade.prototype) != nullptr, c.part) << c.label;
        EXPECT_EQ(dynamic_cast<mMeshAsmC*>(facade.prototype) != nullptr, c.assembly) << c.label;
        const mMeshDocC document(tree.getNodeHandle(), 0);
        EXPECT_EQ(document.isPart(), c.part) << c.label;
        EXPECT_EQ(document.isAssembly(), c.assembly) << c.label;
    }
    EXPECT_EQ(mMeshDocC::facadeOfNode(0).prototype, nullptr);
    EXPECT_GE(mMeshDocC::familyIndex(), 0);
    EXPECT_EQ(mMeshDocC::prototypeForTag(mzComStringC("MESHPART")),
              mMeshDocC::facadeOfNode(parsed("MESHPART()").getNodeHandle()).prototype);
}

TEST_F(mMeshDocCTest, baseOperationsReachTheClassOfTheTag) {
    metaObjectC tree = parsed("MESHPART(MESH3DPKS(POINT3D(1 2 3)))");
    mMeshDocC document(tree.getNodeHandle(), 0);
    document.scale(2.0);
    const metaTreePtrT point = childOf(childOf(tree.getNodeHandle(), "MESH3DPKS"), "POINT3D");
    EXPECT_TRUE(near(pointOf(point), vec3d(2, 4, 6)));
    EXPECT_NE(document.getPreferences().getNodeHandle(), 0);
    EXPECT_NE(childOf(tree.getNodeHandle(), "MESHPARTPREFS"), 0);
    // The prototype is bound back to no node after the call.
    EXPECT_EQ(mMeshDocC::prototypeForTag(mzComStringC("MESHPART"))->getNodeHandle(), 0);
}

TEST_F(mMeshDocCTest, baseOperationsDoNothingWithoutAClass) {
    metaObjectC tree = parsed("PART(MESH3DPKS(POINT3D(1 2 3)))");
    const std::string before = rendered(tree.getNodeHandle());
    mMeshDocC document(tree.getNodeHandle(), 0);
    document.scale(2.0);
    document.setUnitBase(25.4, true);
    document.transform(matrixC4x4<double>::identity());
    EXPECT_EQ(document.getPreferences().getNodeHandle(), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
    mMeshDocC empty;
    empty.scale(2.0);
    EXPECT_EQ(empty.getPreferences().getNodeHandle(), 0);
    EXPECT_EQ(empty.getSize().getNodeHandle(), 0);
}

// Each thread binds its own prototype: documents of different trees convert at once.
TEST_F(mMeshDocCTest, threadsDispatchOnTheirOwnPrototypes) {
    constexpr int32_t kThreads = 4;
    std::vector<metaObjectC> trees;
    for (int32_t i = 0; i < kThreads; ++i) {
        trees.push_back(parsed("MESHASM(MESHMEMS(MESHMEM(POOLID(0)))"
                               " MESHDOCPOOL(MESHPART(MESH3DPKS(POINT3D(2 4 8)))))"));
    }
    std::vector<std::thread> threads;
    for (int32_t i = 0; i < kThreads; ++i) {
        threads.emplace_back([&trees, i] {
            for (int32_t round = 0; round < 20; ++round) {
                mMeshDocC(trees[i].getNodeHandle(), 0)
                    .setUnitBase(round % 2 == 0 ? 2.0 : 1.0, true);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const metaObjectC& tree : trees) {
        const metaTreePtrT point = meshTestSupport::pathOf(
            tree.getNodeHandle(), {"MESHDOCPOOL", "MESHPART", "MESH3DPKS", "POINT3D"});
        EXPECT_TRUE(near(pointOf(point), vec3d(2, 4, 8)));
    }
}

// diag(1e300, 1e300, 1e300, 1).
mat4x4d hugeDiagonal() {
    mat4x4d huge = mat4x4d::identity();
    for (int32_t axis = 0; axis < 3; ++axis) {
        huge.m[axis][axis] = 1e300;
    }
    return huge;
}

// Values that would not be finite are refused as on the 3D side: each operation below is taken
// once and refused the second time, when the numbers it would write (values near 1e300 grown by
// 1e300, or by 1e8 for the second change of unit) would not be finite. The refused operation
// changes nothing, unit bases included, and the tree still writes and reads back.
TEST_F(mMeshDocCTest, resultsThatWouldNotBeFiniteAreRefused) {
    struct caseS {
        const char* label;
        const char* text;
        void (*run)(mMeshDocC&, int32_t round);
    };
    const char* const part = "MESHPART(MESHPARTPREFS(UNITBASE(1)) MESH3DPKS(POINT3D(1 2 3))"
                             " MESH3DNORS(POINT3D(0 0 1)) MESHSIZE(MINPK(0 0 0) MAXPK(1 2 3)))";
    const char* const assembly =
        "MESHASM(MESHMEMS(MESHMEM(POOLID(0) MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1)))"
        " MESHSIZE(MINPK(0 0 0) MAXPK(6 1 1)) MESHDOCPOOL(MESHPART(MESH3DPKS(POINT3D(1 1 1)))))";
    auto scale = [](mMeshDocC& d, int32_t) { d.scale(1e300); };
    auto move = [](mMeshDocC& d, int32_t) { d.transform(hugeDiagonal()); };
    auto unit = [](mMeshDocC& d, int32_t round) {
        d.setUnitBase(round == 0 ? 1e-300 : 1e-308, true);
    };
    const caseS cases[] = {
        {"part scaled", part, scale},       {"part moved", part, move},
        {"part's unit", part, unit},        {"assembly scaled", assembly, scale},
        {"assembly moved", assembly, move}, {"assembly's unit", assembly, unit},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        const std::string before = rendered(tree.getNodeHandle());
        mMeshDocC document(tree.getNodeHandle(), 0);
        c.run(document, 0);
        const std::string once = rendered(tree.getNodeHandle());
        EXPECT_NE(once, before) << c.label << " is taken once";
        c.run(document, 1);
        EXPECT_EQ(rendered(tree.getNodeHandle()), once) << c.label << " is refused the second time";
        EXPECT_EQ(rendered(parsed(once).getNodeHandle()), once) << c.label;
    }
}

} // namespace
