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

// The tests hand facets to appendFacetMesh and read back the three lists it fills: points, normals
// and patches. Each facet becomes one patch whose numbers point at corners written for that facet
// alone, and numbering goes on from what the part already holds. The larger cases compare against
// a simple model of the layout, built by expectedOf from the same facets, so mixed shapes need no
// tables written by hand.
class meshFacetWriterTest : public metaTestSupport::metaTreeTestC {};

// The two halves of a unit square share the edge from (1, 0, 0) to (0, 1, 0). The last normal
// differs from the rest, so its place in the list can be checked.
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
    // The square has four distinct corners, but the two on the common edge are written once per
    // triangle, which makes six.
    ASSERT_EQ(points.size(), 6u);
    ASSERT_EQ(normals.size(), 6u);
    // This is the second facet's first corner. It equals points[1] and still has its own entry.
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
    // Three points are there by now, so the second facet has to start at 3; starting at 0 again
    // would make its patch show the first triangle.
    appendFacetMesh(part, std::span<const meshFacetS>(facets.data() + 1, 1));
    mMeshPatchesC patches = part.getPatches();
    ASSERT_EQ(patches.count(), 2);
    EXPECT_EQ(numbersOf(patches.at(1).getPointNumbers().getNodeHandle()),
              (std::vector<double>{3, 4, 5}));
    mMeshPartC empty;
    appendFacetMesh(empty, facets); // no node: nothing happens
}

// The facets' corners as the writer must lay them out: every vertex and every normal in facet
// order, and per facet its running numbers.
struct expectedMeshS {
    std::vector<vec3d> points;
    std::vector<vec3d> normals;
    std::vector<std::vector<double>> pointNumbers;
    std::vector<std::vector<double>> normalNumbers;
};

// Points and normals are counted apart. With three corners but one normal per facet, the second
// facet has point numbers 3, 4, 5 and normal number 1.
expectedMeshS expectedOf(const std::vector<meshFacetS>& facets) {
    expectedMeshS mesh;
    for (const meshFacetS& facet : facets) {
        // The list is added before the corners are visited, so a facet without corners still has
        // an empty entry and later facets keep their index.
        mesh.pointNumbers.emplace_back();
        for (const vec3d& vertex : facet.vertices) {
            // The size before the push is the index the vertex is about to get.
            mesh.pointNumbers.back().push_back(static_cast<double>(mesh.points.size()));
            mesh.points.push_back(vertex);
        }
        mesh.normalNumbers.emplace_back();
        for (const vec3d& normal : facet.normals) {
            mesh.normalNumbers.back().push_back(static_cast<double>(mesh.normals.size()));
            mesh.normals.push_back(normal);
        }
    }
    return mesh;
}

// `count` facets of `corners` corners each, every coordinate distinct.
std::vector<meshFacetS> facetsOf(int32_t count, int32_t corners, int32_t normals) {
    std::vector<meshFacetS> facets(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        for (int32_t c = 0; c < corners; ++c) {
            // The facet and corner indexes are the first two coordinates, so a misplaced point can
            // be traced to where it belongs.
            facets[static_cast<size_t>(i)].vertices.emplace_back(i, c, 0.5 * i + c);
        }
        for (int32_t c = 0; c < normals; ++c) {
            // These normals are not of length 1, so a writer that normalised them would fail the
            // exact comparison below.
            facets[static_cast<size_t>(i)].normals.emplace_back(0, -c, i);
        }
    }
    return facets;
}

std::vector<meshFacetS> joined(std::initializer_list<std::vector<meshFacetS>> parts) {
    std::vector<meshFacetS> all;
    for (const std::vector<meshFacetS>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST_F(meshFacetWriterTest, everyCornerAndNumberIsWrittenWhateverTheFacetsShapes) {
    // The mixed cases check that numbering follows the running totals and not facet index times
    // corner count. After 70 quads the first triangle starts at 280, and after 65 triangles the
    // last quad starts at 475. In the case with fewer normals, the fourth facet has points 9 to 11
    // but normals 3 to 5.
    const struct {
        const char* name;
        std::vector<meshFacetS> facets;
    } cases[] = {
        {"one triangle", facetsOf(1, 3, 3)},
        {"triangles past a multiple of 64", facetsOf(150, 3, 3)},
        {"quads, then triangles, then a quad",
         joined({facetsOf(70, 4, 4), facetsOf(65, 3, 3), facetsOf(1, 4, 4)})},
        {"fewer normals than corners", joined({facetsOf(3, 3, 1), facetsOf(2, 3, 3)})},
        {"facets without corners among others",
         joined({facetsOf(2, 0, 0), facetsOf(5, 3, 3), facetsOf(1, 0, 2)})},
    };
    for (const auto& [name, facets] : cases) {
        mMeshPartC part{mMeshPartC::newNodeT{}};
        appendFacetMesh(part, facets);
        const expectedMeshS expected = expectedOf(facets);
        // Equality is exact because whole numbers and halves of this size have exact double
        // values.
        EXPECT_EQ(pointsOf(part.getPoints().getNodeHandle()), expected.points) << name;
        EXPECT_EQ(pointsOf(part.getNormals().getNodeHandle()), expected.normals) << name;
        mMeshPatchesC patches = part.getPatches();
        // This has to stop the test on a mismatch, since the patch index is used on the expected
        // lists below. Facets without corners count too: each still gets a patch.
        ASSERT_EQ(patches.count(), static_cast<int32_t>(facets.size())) << name;
        for (int32_t i = 0; i < patches.count(); ++i) {
            mMeshPatchC patch = patches.at(i);
            EXPECT_EQ(numbersOf(patch.getPointNumbers().getNodeHandle()),
                      expected.pointNumbers[static_cast<size_t>(i)])
                << name << ", patch " << i;
            EXPECT_EQ(numbersOf(patch.getNormalNumbers().getNodeHandle()),
                      expected.normalNumbers[static_cast<size_t>(i)])
                << name << ", patch " << i;
        }
    }
}

TEST_F(meshFacetWriterTest, aCopiedPatchAndPointReadAsTheirText) {
    mMeshPartC part{mMeshPartC::newNodeT{}};
    appendFacetMesh(part, facetsOf(100, 3, 3));
    // Patch 99 follows 99 triangles, so its numbers start at 99 * 3 = 297. They render as whole
    // numbers, without the decimal point that coordinates have.
    EXPECT_EQ(metaTestSupport::rendered(part.getPatches().at(99).getNodeHandle()),
              "MESHPATCH(MPKNRS(297 298 299) MNORNRS(297 298 299))");
    // Point 299 is corner 2 of facet 99, and its third coordinate is 0.5 * 99 + 2 = 51.5.
    EXPECT_EQ(metaTestSupport::rendered(part.getPoints().at(299).getNodeHandle()),
              "POINT3D(99.0 2.0 51.5)");
}

} // namespace
