// View orientations and transforms between coordinate systems, used the way a screen pick is
// mapped into a view and back: uc6433 gives the view's rows, uf5940 the transform from the
// absolute system to the view system (or back), uf5941 applies it to a point.
#include "nxTestFixture.h"

#include "uf_legacy.h"

#include <array>
#include <cmath>

namespace {

using vecT = std::array<double, 3>;

vecT rowOf(const double m[9], int r) {
    return {m[3 * r], m[3 * r + 1], m[3 * r + 2]};
}

vecT cross(const vecT& a, const vecT& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const vecT& a, const vecT& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A system as uf5940 takes it: origin, X axis, Y axis.
std::array<double, 9> csysOf(const vecT& origin, const vecT& x, const vecT& y) {
    return {origin[0], origin[1], origin[2], x[0], x[1], x[2], y[0], y[1], y[2]};
}

const std::array<double, 9> kAbsolute = csysOf({0, 0, 0}, {1, 0, 0}, {0, 1, 0});

// The point mapped from one system to the other.
vecT mapped(const std::array<double, 9>& from, const std::array<double, 9>& to, const vecT& p) {
    double mx[12] = {};
    int status = -1;
    uf5940(from.data(), to.data(), mx, &status);
    EXPECT_EQ(status, 0);
    double point[4] = {p[0], p[1], p[2], 1.0};
    uf5941(point, mx);
    EXPECT_EQ(point[3], 1.0) << "the fourth value is kept";
    return {point[0], point[1], point[2]};
}

void expectRowNear(const vecT& actual, const vecT& expected, const char* label) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[static_cast<size_t>(i)], expected[static_cast<size_t>(i)], 1e-12)
            << label << " coordinate " << i;
    }
}

} // namespace

class viewTransforms : public nxSessionTest {};

TEST_F(viewTransforms, standardViewsAreRightHandedFramesFacingTheViewer) {
    struct caseC {
        const char* view;
        vecT towardViewer; // the view's Z in absolute coordinates
    };
    const double r3 = 1.0 / std::sqrt(3.0);
    const double k = std::sqrt(3.0) / 2.0 / std::sqrt(1.64); // trimetric: 30 degrees up
    const caseC cases[] = {
        {"TOP", {0, 0, 1}},         {"BOTTOM", {0, 0, -1}},
        {"FRONT", {0, -1, 0}},      {"BACK", {0, 1, 0}},
        {"RIGHT", {1, 0, 0}},       {"LEFT", {-1, 0, 0}},
        {"TFR-ISO", {r3, -r3, r3}}, {"TFR-TRI", {0.8 * k, -k, 0.5}},
    };
    for (const caseC& c : cases) {
        double rows[9] = {};
        ASSERT_EQ(uc6433(c.view, rows), 0) << c.view;
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(dot(rowOf(rows, r), rowOf(rows, r)), 1.0, 1e-12) << c.view;
        }
        EXPECT_NEAR(dot(rowOf(rows, 0), rowOf(rows, 1)), 0.0, 1e-12) << c.view;
        expectRowNear(cross(rowOf(rows, 0), rowOf(rows, 1)), rowOf(rows, 2), c.view);
        expectRowNear(rowOf(rows, 2), c.towardViewer, c.view);
        EXPECT_GE(rows[5], 0.0) << c.view << ": absolute Z is never shown downward";
    }

    double untouched[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    EXPECT_EQ(uc6433("NO SUCH VIEW", untouched), NX_ERR_VIEW_NOT_FOUND);
    EXPECT_EQ(untouched[0], 7.0);
    EXPECT_EQ(uc6433(nullptr, untouched), NX_ERR_INVALID_ARGUMENT);
}

TEST_F(viewTransforms, aPointMapsIntoAViewAndBack) {
    // The view system as a pick maps it: origin 0, X and Y the first two rows of the view.
    double rows[9] = {};
    ASSERT_EQ(uc6433("FRONT", rows), 0);
    const auto front = csysOf({0, 0, 0}, rowOf(rows, 0), rowOf(rows, 1));
    expectRowNear(mapped(kAbsolute, front, {1, 2, 3}), {1, 3, -2}, "absolute to FRONT");
    expectRowNear(mapped(front, kAbsolute, {1, 3, -2}), {1, 2, 3}, "FRONT to absolute");

    // A point on the view's Z axis 1000 toward the viewer, mapped back, lies along the view
    // direction from the picked point.
    ASSERT_EQ(uc6433("TFR-ISO", rows), 0);
    const auto iso = csysOf({0, 0, 0}, rowOf(rows, 0), rowOf(rows, 1));
    vecT picked = {10, 20, 5};
    vecT inView = mapped(kAbsolute, iso, picked);
    vecT raised = mapped(iso, kAbsolute, {inView[0], inView[1], inView[2] + 1000});
    vecT along = {(raised[0] - picked[0]) / 1000, (raised[1] - picked[1]) / 1000,
                  (raised[2] - picked[2]) / 1000};
    expectRowNear(along, rowOf(rows, 2), "toward the viewer");
}

TEST_F(viewTransforms, systemsWithOffsetOriginsAndSkewedAxes) {
    // A system at (10, 0, 0) turned 90 degrees about Z; its Y is given off square and made
    // perpendicular to X.
    const auto turned = csysOf({10, 0, 0}, {0, 2, 0}, {-1, 0.5, 0});
    expectRowNear(mapped(kAbsolute, turned, {10, 5, 1}), {5, 0, 1}, "absolute to turned");
    expectRowNear(mapped(turned, kAbsolute, {5, 0, 1}), {10, 5, 1}, "turned to absolute");
    expectRowNear(mapped(turned, turned, {3, 4, 5}), {3, 4, 5}, "a system to itself");

    struct caseC {
        const char* label;
        std::array<double, 9> csys;
    };
    const caseC refused[] = {
        {"zero X", csysOf({0, 0, 0}, {0, 0, 0}, {0, 1, 0})},
        {"Y along X", csysOf({0, 0, 0}, {1, 0, 0}, {-2, 0, 0})},
    };
    for (const caseC& c : refused) {
        double mx[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        int status = 0;
        uf5940(kAbsolute.data(), c.csys.data(), mx, &status);
        EXPECT_EQ(status, NX_ERR_MATRIX_NOT_ORTHONORMAL) << c.label;
        EXPECT_EQ(mx[0], 9.0) << c.label << ": the matrix is untouched";
        uf5940(c.csys.data(), kAbsolute.data(), mx, &status);
        EXPECT_EQ(status, NX_ERR_MATRIX_NOT_ORTHONORMAL) << c.label << " as the reference";
    }
}
