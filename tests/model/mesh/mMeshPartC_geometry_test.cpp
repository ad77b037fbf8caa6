// Tests of a mesh part's unit base, transform and scale: points move with the translation and
// normals without it, a mirror reverses normals, threads go with the geometry, a normal without
// length becomes (0, 0, 0), and unit bases and factors that would corrupt every length are
// refused.

#include "model/mesh/mMeshAsmC.h"
#include "model/mesh/mMeshPartC.h"

#include "model/mesh/mMeshSizeC.h"

#include "meshTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using meshTestSupport::childOf;
using meshTestSupport::near;
using meshTestSupport::pathOf;
using meshTestSupport::pointOf;
using meshTestSupport::pointsOf;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

// The tests parse a part or an assembly, change it through transform, scale or setUnitBase, and
// read the result through the part's lists or from the rendered tree. The operations write into
// the parsed tree itself, which is why a refused call is checked by comparing the full text before
// and after. Points, normals, thread ends and diameters each follow their own rule under the same
// matrix or factor. Matrices act on row vectors, so the fourth row carries the translation.
class mMeshPartCGeometryTest : public metaTestSupport::metaTreeTestC {};

// Two points, two normals of length 1 (one along an axis, one oblique) and a thread of diameter 4
// give every kind of geometry something to change.
const char kPart[] = "MESHPART(MESH3DPKS(POINT3D(1 2 3) POINT3D(-1 0 2))"
                     " MESH3DNORS(POINT3D(0 0 1) POINT3D(0.6 0.8 0))"
                     " MESHPARTTHRS(MESHPARTTHR(MPTS(0 0 0) MPTE(0 0 5) MPTD(4))))";

// Reads the stored value straight from the tree, so the check does not rest on the part's own
// getters.
double storedUnitBase(const metaObjectC& tree) {
    return metaApi::getDouble(
        metaApi::getFirstChild(pathOf(tree.getNodeHandle(), {"MESHPARTPREFS", "UNITBASE"})));
}

// The offsets go into the fourth row: translation(10, 0, 0) takes the point (1, 2, 3) to (11, 2,
// 3). In the fourth column they would not move a row vector.
matrixC4x4<double> translation(double x, double y, double z) {
    matrixC4x4<double> matrix = matrixC4x4<double>::identity();
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
    return matrix;
}

TEST_F(mMeshPartCGeometryTest, aTranslationMovesPointsAndThreadsAndKeepsNormals) {
    metaObjectC tree = parsed(kPart);
    mMeshPartC part(tree.getNodeHandle(), 0);
    part.transform(translation(10, 0, 0));
    const std::vector<vec3d> points = pointsOf(part.getPoints().getNodeHandle());
    EXPECT_TRUE(near(points[0], vec3d(11, 2, 3)));
    EXPECT_TRUE(near(points[1], vec3d(9, 0, 2)));
    const std::vector<vec3d> normals = pointsOf(part.getNormals().getNodeHandle());
    // A normal is a direction, so the fourth row must not be added to it; otherwise (0, 0, 1)
    // would lean towards x.
    EXPECT_TRUE(near(normals[0], vec3d(0, 0, 1)));
    EXPECT_TRUE(near(normals[1], vec3d(0.6, 0.8, 0)));
    mMeshPartThreadC thread = part.getThreads().getThread(0);
    EXPECT_TRUE(near(thread.getStartPoint().getPoint(), vec3d(10, 0, 0)));
    EXPECT_TRUE(near(thread.getEndPoint().getPoint(), vec3d(10, 0, 5)));
    int32_t found = 0;
    // A translation stretches nothing, so the diameter keeps its value while both thread ends
    // move.
    EXPECT_EQ(thread.getDiameter(&found), 4.0);
}

TEST_F(mMeshPartCGeometryTest, aMalformedPointIsWrittenAsTheImageOfTheOrigin) {
    // Points written in place and points whose values are replaced, side by side in one list.
    metaObjectC tree = parsed("MESHPART(MESH3DPKS(POINT3D(1 2 3) POINT3D(1 2) POINT3D(4 5 6)"
                              " POINT3D(1 2 3 4) POINT3D(\"a\" 2 3) POINT3D(7 8 9)))");
    mMeshPartC part(tree.getNodeHandle(), 0);
    // A point with two values, four values or a text among them counts as (0, 0, 0). It is written
    // back as (10, 0, 0) with exactly three numbers, and none of its old values survive.
    part.transform(translation(10, 0, 0));
    EXPECT_EQ(rendered(part.getPoints().getNodeHandle()),
              "MESH3DPKS(POINT3D(11.0 2.0 3.0) POINT3D(10.0 0.0 0.0) POINT3D(14.0 5.0 6.0)"
              " POINT3D(10.0 0.0 0.0) POINT3D(10.0 0.0 0.0) POINT3D(17.0 8.0 9.0))");
}

TEST_F(mMeshPartCGeometryTest, aNegativeScaleMirrorsPointsAndReversesNormals) {
    metaObjectC tree = parsed(kPart);
    mMeshPartC part(tree.getNodeHandle(), 0);
    // The factor -1 takes each point through the origin. That reverses orientation, so the normals
    // have to turn round as well.
    part.scale(-1.0);
    const std::vector<vec3d> points = pointsOf(part.getPoints().getNodeHandle());
    EXPECT_TRUE(near(points[0], vec3d(-1, -2, -3)));
    const std::vector<vec3d> normals = pointsOf(part.getNormals().getNodeHandle());
    EXPECT_TRUE(near(normals[0], vec3d(0, 0, -1)));
    EXPECT_TRUE(near(normals[1], vec3d(-0.6, -0.8, 0)));
    int32_t found = 0;
    // The diameter follows the size of the factor and not its sign: 4 times |-1| is 4, never -4.
    EXPECT_EQ(part.getThreads().getThread(0).getDiameter(&found), 4.0);
}

TEST_F(mMeshPartCGeometryTest, aNormalWhoseImageHasNoLengthIsWrittenAsZero) {
    metaObjectC tree = parsed(kPart);
    mMeshPartC part(tree.getNodeHandle(), 0);
    matrixC4x4<double> flatten = matrixC4x4<double>::identity();
    flatten.m[2][2] = 0.0; // z directions have no image
    part.transform(flatten);
    const std::vector<vec3d> normals = pointsOf(part.getNormals().getNodeHandle());
    // The image of (0, 0, 1) is (0, 0, 0), and dividing that by its length would give NaN. The
    // second normal has no z component and keeps its length of 1.
    EXPECT_TRUE(near(normals[0], vec3d()));
    EXPECT_TRUE(near(normals[1], vec3d(0.6, 0.8, 0)));
}

TEST_F(mMeshPartCGeometryTest, aRotatedSizeBoxStillBoundsItsContent) {
    metaObjectC tree = parsed("MESHPART(MESHSIZE(MINPK(0 0 0) MAXPK(2 1 1)))");
    mMeshPartC part(tree.getNodeHandle(), 0);
    matrixC4x4<double> quarterTurn = matrixC4x4<double>::identity(); // 90 degrees about z
    // As rows, the x axis goes to (0, 1, 0) and the y axis to (-1, 0, 0), so a point (x, y, z)
    // becomes (-y, x, z).
    quarterTurn.m[0][0] = 0.0;
    quarterTurn.m[0][1] = 1.0;
    quarterTurn.m[1][0] = -1.0;
    quarterTurn.m[1][1] = 0.0;
    part.transform(quarterTurn);
    mMeshSizeC size = part.getSize();
    // Moving just the two stored corners would give (0, 0, 0) and (-1, 2, 1), whose smallest x is
    // above its largest. The box has to be sorted again, to x from -1 to 0 and y from 0 to 2.
    EXPECT_TRUE(near(size.minPoint(), vec3d(-1, 0, 0)));
    EXPECT_TRUE(near(size.maxPoint(), vec3d(0, 2, 1)));
}

TEST_F(mMeshPartCGeometryTest, aPartWithoutUnitBaseConvertsOnce) {
    metaObjectC tree = parsed(kPart);
    mMeshPartC part(tree.getNodeHandle(), 0);
    // The part stores no unit base and is converted as if it had 1, so every length is divided by
    // 25.4.
    part.setUnitBase(25.4, false);
    EXPECT_EQ(storedUnitBase(tree), 25.4);
    const std::vector<vec3d> points = pointsOf(part.getPoints().getNodeHandle());
    EXPECT_TRUE(near(points[0], vec3d(1 / 25.4, 2 / 25.4, 3 / 25.4)));
    int32_t found = 0;
    EXPECT_DOUBLE_EQ(part.getThreads().getThread(0).getDiameter(&found), 4 / 25.4);
    const std::string converted = rendered(tree.getNodeHandle());
    // The base is now stored, so asking for the same one again must not divide a second time.
    part.setUnitBase(25.4, false);
    EXPECT_EQ(rendered(tree.getNodeHandle()), converted);
    // The factor is the old base over the new one, 25.4 / 1, which brings (1 / 25.4, 2 / 25.4, 3 /
    // 25.4) back to (1, 2, 3) within rounding.
    part.setUnitBase(1.0, false);
    EXPECT_TRUE(
        near(pointOf(childOf(part.getPoints().getNodeHandle(), "POINT3D")), vec3d(1, 2, 3)));
}

TEST_F(mMeshPartCGeometryTest, unusableUnitBasesAndFactorsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct caseS {
        const char* label;
        // The lambdas below capture nothing, so they convert to this plain function pointer and
        // one table can drive all three operations.
        void (*run)(mMeshPartC&, double);
        double value;
    };
    auto unit = [](mMeshPartC& p, double x) { p.setUnitBase(x, true); };
    auto scale = [](mMeshPartC& p, double x) { p.scale(x); };
    auto move = [](mMeshPartC& p, double x) { p.transform(translation(x, 0, 0)); };
    // A unit base of -1 is refused although -1 is a valid scale factor, because a base is a length
    // and a factor may mirror. Negative zero has its own row next to 0.
    const caseS cases[] = {
        {"unit base 0", unit, 0.0},   {"unit base NaN", unit, nan}, {"unit base inf", unit, inf},
        {"unit base -1", unit, -1.0}, {"scale NaN", scale, nan},    {"scale inf", scale, -inf},
        {"scale 0", scale, 0.0},      {"scale -0", scale, -0.0},    {"matrix NaN", move, nan},
    };
    for (const caseS& c : cases) {
        // Each case gets a fresh part, and the text covers geometry and preferences alike, so a
        // half-applied change or a stored base would show.
        metaObjectC tree = parsed(kPart);
        const std::string before = rendered(tree.getNodeHandle());
        mMeshPartC part(tree.getNodeHandle(), 0);
        c.run(part, c.value);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << c.label;
    }
}

// Moving or scaling a document without a size box adds none.
TEST_F(mMeshPartCGeometryTest, anAbsentSizeStaysAbsent) {
    metaObjectC part = parsed("MESHPART(MESH3DPKS(POINT3D(1 2 3)))");
    mMeshPartC(part.getNodeHandle(), 0).transform(translation(1, 0, 0));
    mMeshPartC(part.getNodeHandle(), 0).scale(2.0);
    // childNamedAt only looks and answers 0 for a missing child, so the check itself cannot add
    // the box.
    EXPECT_EQ(part.childNamedAt(mzComStringC("MESHSIZE")), 0U) << rendered(part.getNodeHandle());
    metaObjectC assembly = parsed("MESHASM(MESHMEMS(MESHMEM(POOLID(0))) MESHDOCPOOL(MESHPART()))");
    mMeshAsmC(assembly.getNodeHandle(), 0).transform(translation(1, 0, 0));
    mMeshAsmC(assembly.getNodeHandle(), 0).scale(2.0);
    EXPECT_EQ(assembly.childNamedAt(mzComStringC("MESHSIZE")), 0U)
        << rendered(assembly.getNodeHandle());
}

} // namespace
