// Rays through a holed block (hits nearest first with their faces, the distance limit, the
// orthogonal filter, the axis form), the clearance data set a ray leaves as it found it, and
// the distance of two objects along a direction.
#include "vormlib/ugbodies.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_clear.h"
#include "uf_modl_topo.h"

#include "creationWarnings.h"
#include "geometryFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

class raysTest : public geometryTestC {
protected:
    // The base SetUp has to come first, because the block is made in the work part it provides.
    // The body is looked up once and kept, so that tests can compare hits with it.
    void SetUp() override {
        geometryTestC::SetUp();
        holedBlock();
        m_body = getSolidBody(workPart());
    }
    // With getBodies 0 the result lists the faces hit, with 1 the body of each hit. The defaults
    // give faces without the orthogonal filter.
    std::vector<tag_t> along(const vectorC3d<double>& from, const vectorC3d<double>& direction,
                             double maxDistance, int32_t getBodies = 0,
                             int32_t orthogonalOnly = 0) {
        return getAllObjOccsAlongVector(workPart(), from, direction, maxDistance, 4, getBodies,
                                        orthogonalOnly);
    }
    tag_t dataset() const {
        tag_t set = NULL_TAG;
        // Finding no data set is not an error: the call still returns 0 and the tag stays
        // NULL_TAG. The tests use that to see that a ray has cleaned up.
        EXPECT_EQ(UF_CLEAR_find_dataset(workPart(), kBodyCountDataset, &set), 0);
        return set;
    }
    tag_t m_body = NULL_TAG;
};

TEST_F(raysTest, hitsNearestFirstWithTheirFacesAndBodies) {
    // From z 50 downwards the top face at z 10 is 40 away and the bottom at z 0 is 50 away, both
    // within the limit of 100. At (5, 5) the ray passes well clear of the hole.
    const std::vector<tag_t> faces = along({5, 5, 50}, {0, 0, -1}, 100);
    ASSERT_EQ(faces.size(), 2U);
    EXPECT_NEAR(faceData(faces[0]).point[2], 10, 1e-9) << "the top face first";
    EXPECT_NEAR(faceData(faces[1]).point[2], 0, 1e-9);
    EXPECT_EQ(along({5, 5, 50}, {0, 0, -1}, 100, 1), (std::vector<tag_t>{m_body, m_body}))
        << "a body entered and left is listed twice";
    EXPECT_TRUE(along({20, 10, 50}, {0, 0, -1}, 100).empty()) << "through the hole";
    // From z 25 the top face is exactly 15 away, so a limit of 15 includes a hit at that very
    // distance, and 14 excludes it.
    EXPECT_EQ(along({5, 5, 25}, {0, 0, -1}, 15).size(), 1U) << "the bottom lies 25 away";
    EXPECT_EQ(along({5, 5, 25}, {0, 0, -1}, 14).size(), 0U);
    EXPECT_EQ(dataset(), NULL_TAG) << "the data set made for the ray is gone";
}

TEST_F(raysTest, theOrthogonalFilterSkipsTheHoleWall) {
    // Along -X at y 13 the ray crosses the hole wall twice, at oblique normals.
    EXPECT_EQ(along({50, 13, 5}, {-1, 0, 0}, 100).size(), 4U);
    EXPECT_EQ(along({50, 13, 5}, {-1, 0, 0}, 100, 0, 1).size(), 2U);
}

TEST_F(raysTest, theAxisFormTriesThePositiveAxesOnly) {
    // This form takes no direction. From x 60 only a ray along -X could reach the block, so the
    // empty result shows that negative directions are not tried.
    EXPECT_TRUE(getAllObjOccsAlongVector(workPart(), {60, 10, 5}, 100, 4, 1).empty())
        << "the block lies in -X only";
    // Starting at z -20, rays along +X and +Y pass below the block. The one along +Z enters at 20
    // and leaves at 30, which lists the body twice.
    EXPECT_EQ(getAllObjOccsAlongVector(workPart(), {5, 5, -20}, 100, 4, 1),
              (std::vector<tag_t>{m_body, m_body}))
        << "+X and +Y miss, +Z hits";
    EXPECT_TRUE(getAllObjOccsAlongVector(NULL_TAG, {5, 5, -20}, 100, 4, 1).empty());
}

TEST_F(raysTest, anExistingDataSetSurvives) {
    tag_t userSet = NULL_TAG;
    // This set carries the name the ray itself works with. The ray must return its hits as usual
    // and must not delete a set that was there before; the same tag afterwards proves it.
    ASSERT_EQ(UF_CLEAR_create_dataset(workPart(), kBodyCountDataset, &userSet), 0);
    EXPECT_EQ(along({5, 5, 50}, {0, 0, -1}, 100).size(), 2U);
    EXPECT_EQ(dataset(), userSet);
}

TEST_F(raysTest, withoutADataSetTheRayWarnsAndFindsNothing) {
    setThreshold(1);
    markLog();
    nxstandin::testctl::failNext("UF_CLEAR_create_dataset", 990620);
    // The same ray found two faces in the first ray test, so the empty result here comes from the
    // data set that could not be made.
    EXPECT_TRUE(along({5, 5, 50}, {0, 0, -1}, 100).empty());
    const std::vector<warningS> warnings = warningsIn(lines());
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].level, 0);
    // Searching backwards from position 0 can match only at the start of the text, so this tests
    // the beginning and leaves the varying rest, such as the part's name, uncompared.
    EXPECT_EQ(warnings[0].source.rfind("Geometry engine; part '", 0), 0U) << warnings[0].source;
    EXPECT_EQ(warnings[0].message.rfind("Unable to find solids in the part. dataset", 0), 0U)
        << warnings[0].message;
}

class projectedDistanceTest : public geometryTestC {
protected:
    // Two blocks 5 apart in z: the lower top face at 10, the upper bottom face at 15.
    void SetUp() override {
        geometryTestC::SetUp();
        nxstandin::testctl::makeBlock(workPart(), 40, 20, 10);
        nxstandin::testctl::makeBlock(workPart(), 40, 20, 10, {0, 0, 15});
        const std::vector<tag_t> bodies = getAllBodiesfromPart(workPart());
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with unset tags.
        ASSERT_EQ(bodies.size(), 2U);
        // The assignment relies on the bodies being listed in the order in which they were made,
        // the lower block first.
        m_lower = bodies[0];
        m_upper = bodies[1];
    }
    tag_t planeAt(tag_t body, double z) const {
        // Faces are recognised by the height of the point in their face data. NULL_TAG means that
        // no planar face matched.
        for (const tag_t face : facesOfType(body, UF_MODL_PLANAR_FACE)) {
            if (std::fabs(faceData(face).point[2] - z) < 1e-9) {
                return face;
            }
        }
        return NULL_TAG;
    }
    // The linear edge of the body from (x0, y0, z) along +X or +Y.
    tag_t edgeAlong(tag_t body, double y, double z, bool alongX) const {
        // The parameter y is the fixed coordinate of the edge: its y for edges along X, but its x
        // for edges along Y. The call with 40, 15 and false thus finds the edge along Y at x 40.
        // Both conditions require equal z at the two ends, which rules out vertical edges.
        // Coordinates are compared exactly, as the blocks have whole-number dimensions.
        for (const tag_t edge : edgesOfType(body, UF_MODL_LINEAR_EDGE)) {
            double a[3] = {};
            double b[3] = {};
            int count = 0;
            (void)UF_MODL_ask_edge_verts(edge, a, b, &count);
            const bool xEdge = a[1] == b[1] && a[2] == b[2];
            const bool yEdge = a[0] == b[0] && a[2] == b[2];
            if (a[2] == z && (alongX ? xEdge && a[1] == y : yEdge && a[0] == y)) {
                return edge;
            }
        }
        return NULL_TAG;
    }
    tag_t m_lower = NULL_TAG;
    tag_t m_upper = NULL_TAG;
};

TEST_F(projectedDistanceTest, alongFacesAndEdges) {
    const tag_t top = planeAt(m_lower, 10);
    const tag_t bottom = planeAt(m_upper, 15);
    ASSERT_NE(top, NULL_TAG);
    ASSERT_NE(bottom, NULL_TAG);
    // With a zero vector the direction has to come from the objects themselves. Swapping the faces
    // gives the same positive 5, and the vector of length 2 does not double the result, so only
    // its direction counts.
    EXPECT_NEAR(calculateProjectedDistance(top, bottom, {0, 0, 0}), 5, 1e-9);
    EXPECT_NEAR(calculateProjectedDistance(bottom, top, {0, 0, 0}), 5, 1e-9);
    EXPECT_NEAR(calculateProjectedDistance(top, bottom, {0, 0, 2}), 5, 1e-9);

    const tag_t lowerX = edgeAlong(m_lower, 0, 10, true);
    const tag_t upperX = edgeAlong(m_upper, 0, 15, true);
    const tag_t upperY = edgeAlong(m_upper, 40, 15, false); // along Y at x 40
    ASSERT_NE(lowerX, NULL_TAG);
    ASSERT_NE(upperX, NULL_TAG);
    ASSERT_NE(upperY, NULL_TAG);
    EXPECT_NEAR(calculateProjectedDistance(lowerX, upperX, {0, 0, 0}), 5, 1e-9) << "parallel";
    // One edge runs along X at z 10, the other along Y at z 15. The direction perpendicular to
    // both is z, which gives 15 - 10 = 5.
    EXPECT_NEAR(calculateProjectedDistance(lowerX, upperY, {0, 0, 0}), 5, 1e-9) << "crossing";
}

TEST_F(projectedDistanceTest, anUnmeasuredProjectionIsZeroAndReported) {
    const tag_t top = planeAt(m_lower, 10);
    const tag_t bottom = planeAt(m_upper, 15);
    // The number of entries is taken first, because 0 is also a possible distance. Only a longer
    // log tells a failed measurement from objects that touch.
    const size_t before = nxstandin::inspect::syslog().size();
    nxstandin::testctl::failNext("UF_VEC3_distance_to_plane", 1);
    EXPECT_EQ(calculateProjectedDistance(top, bottom, {0, 0, 0}), 0.0);
    EXPECT_GT(nxstandin::inspect::syslog().size(), before);
}

} // namespace
