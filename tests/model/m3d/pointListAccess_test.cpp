// Tests of the indexed access to the points of a point list: only "POINT3D" children count,
// writes replace malformed values, and an index without point reads and writes nothing.

#include "model/m3d/pointListAccess.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using pointListAccessTest = metaTreeTestC;

const char kList[] = "POINTS3D(POINT3D(1 2 3) X(9 9 9) POINT3D(4 5))";

TEST_F(pointListAccessTest, pointsAreCountedAmongThePoint3dChildrenOnly) {
    struct caseS {
        int32_t index;
        bool found;
        vec3d point;
    };
    const caseS cases[] = {
        {0, true, {1.0, 2.0, 3.0}},
        {1, true, {0.0, 0.0, 0.0}}, // two values read as the origin
        {2, false, {0.0, 0.0, 0.0}},
        {-1, false, {0.0, 0.0, 0.0}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(kList);
        const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
        const mObjPoint3dC point = getPoint3dAt(list, c.index);
        EXPECT_EQ(point.hasNode() != 0, c.found) << "index " << c.index;
        EXPECT_EQ(point.getPoint(), c.point) << "index " << c.index;
        EXPECT_EQ(rendered(tree.getNodeHandle()), rendered(parsed(kList).getNodeHandle()))
            << "index " << c.index << ": nothing created";
    }
}

TEST_F(pointListAccessTest, writesReplaceTheValuesOfAnExistingPointOnly) {
    metaObjectC tree = parsed(kList);
    const metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    setPoint3dAt(list, 1, vec3d(7.0, 8.0, 9.0));
    setPoint3dAt(list, 0, vec3d(-1.0, 0.0, 0.5));
    setPoint3dAt(list, 2, vec3d(6.0, 6.0, 6.0));
    setPoint3dAt(list, -1, vec3d(6.0, 6.0, 6.0));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "POINTS3D(POINT3D(-1.0 0.0 0.5) X(9 9 9) POINT3D(7.0 8.0 9.0))");
    setPoint3dAt(metaObjKeyContainerC(), 0, vec3d(1.0, 1.0, 1.0)); // a list without node
}

} // namespace
