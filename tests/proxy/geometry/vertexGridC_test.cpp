// The distinct vertex positions of a geometry collection: two points merge only when closer
// than the square root of 1e-5 and the first one stays; the grid answers as the search over
// every kept point would, also across cell borders and far from the origin; a point that is no
// finite number never merges.

#include "proxy/geometry/vertexGridC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using KivoCadProxies::UGNX::vertexGridC;

TEST(vertexGridC, mergesOnlyPointsCloserThanTheMergeDistance) {
    struct caseS {
        const char* m_label;
        vec3d m_second;
        bool m_kept;
    };
    const vec3d first(1.0, 2.0, 3.0);
    const caseS cases[] = {
        {"1e-3 apart along x", {1.001, 2.0, 3.0}, false},
        {"1e-3 apart diagonally",
         {1.0 + 1e-3 / std::sqrt(3.0), 2.0 + 1e-3 / std::sqrt(3.0), 3.0 + 1e-3 / std::sqrt(3.0)},
         false},
        {"0.0031 apart (below the square root of 1e-5)", {1.0, 2.0031, 3.0}, false},
        {"0.0032 apart (above it)", {1.0, 2.0, 3.0032}, true},
        {"the same point", first, false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        vertexGridC grid;
        EXPECT_TRUE(grid.addIfNew(first)) << "the first point seen is kept";
        EXPECT_EQ(grid.addIfNew(c.m_second), c.m_kept);
        EXPECT_EQ(grid.size(), c.m_kept ? 2U : 1U);
    }
}

// The plain rule: a point is new unless one kept before lies closer.
std::vector<bool> keptBySearch(const std::vector<vec3d>& points) {
    std::vector<vec3d> kept;
    std::vector<bool> answers;
    for (const vec3d& p : points) {
        bool near = false;
        for (const vec3d& k : kept) {
            const double dx = p.x - k.x;
            const double dy = p.y - k.y;
            const double dz = p.z - k.z;
            near = near || dx * dx + dy * dy + dz * dz < 0.00001;
        }
        if (!near) {
            kept.push_back(p);
        }
        answers.push_back(!near);
    }
    return answers;
}

TEST(vertexGridC, answersAsTheSearchOverAllKeptPoints) {
    struct caseS {
        const char* m_label;
        vec3d m_centre;
    };
    // Points scattered at about the merge distance, so pairs straddle cell borders.
    const caseS cases[] = {
        {"near the origin", {0.0, 0.0, 0.0}},
        {"at negative coordinates", {-0.01, -0.02, -0.03}},
        {"far from the origin", {1.0e9, -2.0e9, 3.0e9}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        std::mt19937 random(42);
        std::uniform_real_distribution<double> spread(-0.02, 0.02);
        std::vector<vec3d> points;
        for (int i = 0; i < 2000; ++i) {
            points.push_back({c.m_centre.x + spread(random), c.m_centre.y + spread(random),
                              c.m_centre.z + spread(random)});
        }
        vertexGridC grid;
        std::vector<bool> answers;
        for (const vec3d& p : points) {
            answers.push_back(grid.addIfNew(p));
        }
        EXPECT_EQ(answers, keptBySearch(points));
    }
}

TEST(vertexGridC, keepsEveryPointThatIsNoFiniteNumber) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    vertexGridC grid;
    EXPECT_TRUE(grid.addIfNew({nan, 0.0, 0.0}));
    EXPECT_TRUE(grid.addIfNew({nan, 0.0, 0.0}));
    EXPECT_TRUE(grid.addIfNew({infinity, 0.0, 0.0}));
    EXPECT_TRUE(grid.addIfNew({infinity, 0.0, 0.0}));
    EXPECT_TRUE(grid.addIfNew({1e300, -1e300, 0.0})) << "huge but finite";
    EXPECT_FALSE(grid.addIfNew({1e300, -1e300, 0.0}));
    EXPECT_EQ(grid.size(), 5U);
}

} // namespace
