// Placement matrices: frames from a point and a direction (the axis chosen, ties, directions
// without a frame refused), NX occurrence transforms read in their column form; and the test
// whether a point lies on a face of a real block.
#include "vormlib/ugtools.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"

#include "vormlibFixture.h"

#include <cmath>
#include <limits>
#include <string>

using namespace vormlibTest;

namespace {

void expectRow(const mat4x4d& m, int row, const vec3d& v, double w, const std::string& label) {
    EXPECT_NEAR(m.m[row][0], v.x, 1e-12) << label << " row " << row;
    EXPECT_NEAR(m.m[row][1], v.y, 1e-12) << label << " row " << row;
    EXPECT_NEAR(m.m[row][2], v.z, 1e-12) << label << " row " << row;
    EXPECT_EQ(m.m[row][3], w) << label << " row " << row;
}

TEST(placementMatrices, framesFromAPointAndADirection) {
    const double r = std::sqrt(0.5);
    const double s6 = std::sqrt(6.0);
    struct caseS {
        const char* label;
        vec3d direction;
        vec3d x;
        vec3d y;
    };
    const caseS cases[] = {
        {"+Z: X and Y tie, X wins", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"+X: Y and Z tie, Y wins", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"-Z, not unit length", {0, 0, -5}, {1, 0, 0}, {0, -1, 0}},
        // The world axis least along the direction is the reference: for (1,1,0) that is Z.
        {"(1,1,0): Z is least along it", {1, 1, 0}, {0, 0, 1}, {r, -r, 0}},
        {"(1,1,1): a three-way tie goes to X", {1, 1, 1}, {2 / s6, -1 / s6, -1 / s6}, {0, r, -r}},
    };
    const vec3d origin{10, 20, 30};
    for (const caseS& c : cases) {
        const mat4x4d m = matrixFromPointAndDirection(origin, c.direction);
        const double length =
            std::sqrt(c.direction.x * c.direction.x + c.direction.y * c.direction.y +
                      c.direction.z * c.direction.z);
        expectRow(m, 0, c.x, 0.0, c.label);
        expectRow(m, 1, c.y, 0.0, c.label);
        expectRow(m, 2, {c.direction.x / length, c.direction.y / length, c.direction.z / length},
                  0.0, c.label);
        expectRow(m, 3, origin, 1.0, c.label);
    }
}

TEST(placementMatrices, aDirectionWithoutAFrameIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const vec3d refused[] = {{0, 0, 0}, {nan, 0, 1}, {0, inf, 0}};
    for (const vec3d& direction : refused) {
        try {
            (void)matrixFromPointAndDirection({1, 2, 3}, direction);
            ADD_FAILURE() << direction.x << " " << direction.y << " " << direction.z;
        } catch (const errorC& e) {
            EXPECT_EQ(e.message().toUtf8(), "matrixFromPointAndDirection: zero direction");
        }
    }
}

TEST(placementMatrices, occurrenceTransformsAreReadInTheirColumnForm) {
    const double identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(nxTransformToMatrix(identity), mat4x4d::identity());

    // A quarter turn about Z (X axis along +Y) moved by (5, 6, 7); row 4 is never read.
    const double turned[4][4] = {{0, -1, 0, 5}, {1, 0, 0, 6}, {0, 0, 1, 7}, {9, 9, 9, 9}};
    const mat4x4d m = nxTransformToMatrix(turned);
    expectRow(m, 0, {0, 1, 0}, 0.0, "turned");
    expectRow(m, 1, {-1, 0, 0}, 0.0, "turned");
    expectRow(m, 2, {0, 0, 1}, 0.0, "turned");
    expectRow(m, 3, {5, 6, 7}, 1.0, "turned");
    const vec3d placed = transformPoint(vec3d{1, 0, 0}, m);
    EXPECT_EQ(placed, (vec3d{5, 7, 7})) << "the part's X axis lands on the assembly's Y";
}

using pointOnFace = vormlibTestC;

// The planar face of the part's first body whose normal is +Z.
tag_t topFace(tag_t part) {
    const tag_t body = nxstandin::inspect::bodies(part).at(0).tag;
    uf_list_p_t faces = NULL_TAG;
    EXPECT_EQ(UF_MODL_ask_body_faces(body, &faces), 0);
    int count = 0;
    EXPECT_EQ(UF_MODL_ask_list_count(faces, &count), 0);
    tag_t found = NULL_TAG;
    for (int i = 0; i < count; ++i) {
        tag_t face = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_list_item(faces, i, &face), 0);
        int type = 0;
        int normalDirection = 0;
        double point[3] = {};
        double direction[3] = {};
        double box[6] = {};
        double radius = 0.0;
        double radiusData = 0.0;
        EXPECT_EQ(UF_MODL_ask_face_data(face, &type, point, direction, box, &radius, &radiusData,
                                        &normalDirection),
                  0);
        if (type == 22 && direction[2] * normalDirection > 0.5) {
            found = face;
        }
    }
    EXPECT_EQ(UF_MODL_delete_list(&faces), 0);
    return found;
}

TEST_F(pointOnFace, onTheTopFaceOfABlock) {
    nxstandin::testctl::makeBlock(workPart(), 40, 20, 10);
    const tag_t face = topFace(workPart());
    ASSERT_NE(face, NULL_TAG);
    struct caseS {
        const char* label;
        double point[3];
        double tolerance;
        bool onFace;
    };
    const caseS cases[] = {
        {"inside", {20, 10, 10}, 1e-3, true},
        {"on its edge", {40, 10, 10}, 1e-3, true},
        {"1e-5 above: near enough, but not on it", {20, 10, 10 + 1e-5}, 1e-3, false},
        {"1 above with tolerance 1e-3", {20, 10, 11}, 1e-3, false},
        {"beyond the face's uv box", {60, 10, 10}, 1e-3, false},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(isPointOnFace(face, c.point, c.tolerance), c.onFace) << c.label;
    }
}

} // namespace
