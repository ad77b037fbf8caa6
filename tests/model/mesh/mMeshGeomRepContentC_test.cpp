// Tests of the mesh carried as a geometry representation: which child is the content, the
// operations handed to it (answering 1 also without content), the content a façade adds, and a
// part's unit change reaching its mesh representation with the new unit base itself.

#include "model/mesh/mMeshGeomRepContentC.h"

#include "model/mesh/mMeshPartC.h"

#include "model/m3d/m3dPartC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using meshTestSupport::numbersOf;
using meshTestSupport::pathOf;
using meshTestSupport::pointOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

class mMeshGeomRepContentCTest : public metaTestSupport::metaTreeTestC {};

TEST_F(mMeshGeomRepContentCTest, thePartComesBeforeTheAssembly) {
    metaObjectC tree = parsed("MESHREPCONTENT(MESHASM(MESHSIZE(MINPK(0 0 0) MAXPK(1 1 1)))"
                              " MESHPART(MESH3DPKS(POINT3D(1 2 3))))");
    mMeshGeomRepContentC representation(tree.getNodeHandle(), 0);
    EXPECT_EQ(representation.getContent().getNodeHandle(),
              childOf(tree.getNodeHandle(), "MESHPART"));
    const std::string assemblyBefore = rendered(childOf(tree.getNodeHandle(), "MESHASM"));
    EXPECT_EQ(representation.scale(2.0), 1);
    EXPECT_TRUE(near(pointOf(pathOf(tree.getNodeHandle(), {"MESHPART", "MESH3DPKS", "POINT3D"})),
                     vec3d(2, 4, 6)));
    EXPECT_EQ(rendered(childOf(tree.getNodeHandle(), "MESHASM")), assemblyBefore);
}

TEST_F(mMeshGeomRepContentCTest, withoutContentNothingChanges) {
    metaObjectC tree = parsed("MESHREPCONTENT(NAME(\"m\"))");
    const std::string before = rendered(tree.getNodeHandle());
    mGeomRepresentationC representation(tree.getNodeHandle(), 0); // through the family
    EXPECT_EQ(representation.getContent().getNodeHandle(), 0);
    EXPECT_EQ(representation.scale(2.0), 1);
    EXPECT_EQ(representation.transform(matrixC4x4<double>::identity()), 1);
    representation.setUnitBase(25.4, true);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

TEST_F(mMeshGeomRepContentCTest, setContentClonesAnOwnedDocument) {
    metaObjectC tree = parsed("MESHREPCONTENT()");
    mMeshGeomRepContentC representation(tree.getNodeHandle(), 0);
    mMeshPartC part{mMeshPartC::newNodeT{}};
    representation.setContent(part);
    const metaTreePtrT content = representation.getContent().getNodeHandle();
    ASSERT_NE(content, 0);
    EXPECT_NE(content, part.getNodeHandle());
    metaObjectC free = parsed("MESHASM()");
    free.clearOwns(); // the representation takes the node itself
    representation.setContent(mMeshDocC(free.getNodeHandle(), 0));
    EXPECT_EQ(metaApi::getParent(free.getNodeHandle()), tree.getNodeHandle());
    EXPECT_EQ(representation.getContent().getNodeHandle(), content);
}

TEST_F(mMeshGeomRepContentCTest, aPartsUnitChangeReachesItsMesh) {
    metaObjectC tree = parsed("PART(GEOMREPS(MESHREPCONTENT(MESHPART(MESH3DPKS(POINT3D(25.4 0 0))"
                              " MESHPARTTHRS(MESHPARTTHR(MPTD(2.54)))))))");
    m3dPartC part(tree.getNodeHandle(), 0);
    part.setUnitBase(25.4, false);
    const metaTreePtrT mesh =
        pathOf(tree.getNodeHandle(), {"GEOMREPS", "MESHREPCONTENT", "MESHPART"});
    EXPECT_TRUE(near(pointOf(pathOf(mesh, {"MESH3DPKS", "POINT3D"})), vec3d(1, 0, 0)));
    EXPECT_EQ(numbersOf(pathOf(mesh, {"MESHPARTPREFS", "UNITBASE"})), std::vector<double>{25.4});
    EXPECT_DOUBLE_EQ(numbersOf(pathOf(mesh, {"MESHPARTTHRS", "MESHPARTTHR", "MPTD"})).at(0), 0.1);
}

} // namespace
