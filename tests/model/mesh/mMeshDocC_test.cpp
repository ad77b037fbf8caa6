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

} // namespace
