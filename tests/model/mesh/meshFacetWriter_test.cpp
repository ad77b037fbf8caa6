// Tests of the writing of a mesh part from facets: one patch per facet, corners numbered from 0
// and never shared, and a part that already holds points numbered on from them.

#include "model/mesh/meshFacetWriter.h"

#include "model/mesh/mMeshPartC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using meshTestSupport::near;
using meshTestSupport::numbersOf;
using meshTestSupport::pointsOf;

class meshFacetWriterTest : public metaTestSupport::metaTreeTestC {};

std::vector<meshFacetS> twoTriangles() {
    const vec3d up(0, 0, 1);
    return {
        {{vec3d(0, 0, 0), vec3d(1, 0, 0), vec3d(0, 1, 0)}, {up, up, up}},
        {{vec3d(1, 0, 0), vec3d(1, 1, 0), vec3d(0, 1, 0)}, {up, up, vec3d(0, 1, 0)}},
    };
}

TEST_F(meshFacetWriterTest, twoTrianglesGiveSixUnsharedCornersInTwoPatches) {
    mMeshPartC part{mMeshPartC::newNodeT{}};
    const std::vector<meshFacetS> facets = twoTriangles();
    appendFacetMesh(part, facets);

    const std::vector<vec3d> points = pointsOf(part.getPoints().getNodeHandle());
    const std::vector<vec3d> normals = pointsOf(part.getNormals().getNodeHandle());
    ASSERT_EQ(points.size(), 6u);
    ASSERT_EQ(normals.size(), 6u);
    EXPECT_TRUE(near(points[3], vec3d(1, 0, 0)));
    EXPECT_TRUE(near(normals[5], vec3d(0, 1, 0)));
    mMeshPatchesC patches = part.getPatches();
    ASSERT_EQ(patches.count(), 2);
    const std::vector<std::vector<double>> expected = {{0, 1, 2}, {3, 4, 5}};
    for (int32_t i = 0; i < 2; ++i) {
        mMeshPatchC patch = patches.at(i);
        EXPECT_EQ(numbersOf(patch.getPointNumbers().getNodeHandle()), expected[i]) << i;
        EXPECT_EQ(numbersOf(patch.getNormalNumbers().getNodeHandle()), expected[i]) << i;
        EXPECT_EQ(patch.getPointNumbers().at(2), static_cast<int32_t>(expected[i][2])) << i;
    }
    // Nothing else of the layout is written.
    EXPECT_EQ(part.object().childCount(), 3);
}

TEST_F(meshFacetWriterTest, aSecondWriteNumbersOnFromThePointsThere) {
    mMeshPartC part{mMeshPartC::newNodeT{}};
    const std::vector<meshFacetS> facets = twoTriangles();
    appendFacetMesh(part, std::span<const meshFacetS>(facets.data(), 1));
    appendFacetMesh(part, std::span<const meshFacetS>(facets.data() + 1, 1));
    mMeshPatchesC patches = part.getPatches();
    ASSERT_EQ(patches.count(), 2);
    EXPECT_EQ(numbersOf(patches.at(1).getPointNumbers().getNodeHandle()),
              (std::vector<double>{3, 4, 5}));
    mMeshPartC empty;
    appendFacetMesh(empty, facets); // no node: nothing happens
}

} // namespace
