// Tests of the size box an assembly gathers from its members: the empty box without members, a
// placed member box, and members whose box is absent, which bound nothing (and gain nothing).

#include "model/mesh/mMeshAsmC.h"

#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using meshTestSupport::pathOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

class mMeshAsmCSizeTest : public metaTestSupport::metaTreeTestC {};

vec3d corner(const metaObjectC& tree, const char* tag) {
    return meshTestSupport::pointOf(pathOf(tree.getNodeHandle(), {"MESHSIZE", tag}));
}

TEST_F(mMeshAsmCSizeTest, noMembersWriteTheEmptyBox) {
    metaObjectC tree = parsed("MESHASM()");
    mMeshAsmC(tree.getNodeHandle(), 0).updateSize();
    EXPECT_TRUE(near(corner(tree, "MINPK"), vec3d(1e10)));
    EXPECT_TRUE(near(corner(tree, "MAXPK"), vec3d(-1e10)));
}

TEST_F(mMeshAsmCSizeTest, membersAddTheirPlacedBoxes) {
    struct caseS {
        const char* label;
        const char* members;
        vec3d low;
        vec3d high;
    };
    const caseS cases[] = {
        {"one member moved by 10 in x", "MESHMEM(POOLID(0) MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1))",
         vec3d(10, 0, 0), vec3d(11, 1, 1)},
        {"a member of a document without box adds nothing",
         "MESHMEM(POOLID(0) MAT(1 0 0 0 0 1 0 0 0 0 1 0 10 0 0 1)) MESHMEM(POOLID(1))",
         vec3d(10, 0, 0), vec3d(11, 1, 1)},
        {"a member of the empty box or past the pool adds nothing",
         "MESHMEM(POOLID(2)) MESHMEM(POOLID(9)) MESHMEM(POOLID(0))", vec3d(0, 0, 0),
         vec3d(1, 1, 1)},
        {"a quarter turn about z is still bounded",
         "MESHMEM(POOLID(0) MAT(0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1))", vec3d(-1, 0, 0),
         vec3d(0, 1, 1)},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(std::string("MESHASM(MESHMEMS(") + c.members +
                                  ") MESHDOCPOOL(MESHPART(MESHSIZE(MINPK(0 0 0) MAXPK(1 1 1)))"
                                  " MESHPART(MESH3DPKS())"
                                  " MESHPART(MESHSIZE(MINPK(1e10 1e10 1e10)"
                                  " MAXPK(-1e10 -1e10 -1e10)))))");
        const std::string poolBefore = rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL"));
        mMeshAsmC(tree.getNodeHandle(), 0).updateSize();
        EXPECT_TRUE(near(corner(tree, "MINPK"), c.low)) << c.label;
        EXPECT_TRUE(near(corner(tree, "MAXPK"), c.high)) << c.label;
        EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MESHDOCPOOL")), poolBefore) << c.label;
    }
}

} // namespace
