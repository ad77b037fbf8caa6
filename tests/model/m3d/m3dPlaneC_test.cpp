// Tests of the datum planes: the basic, absolute and offset planes made from values, scale and
// transform (also through the registry), and the references of planes with their renames.

#include "model/features/m3dPlaneC.h"

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/m3d/matrixC4x4.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::diagonal;
using m3dTestSupport::rowOf;
using m3dTestSupport::strings;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dPlaneCTest = metaTreeTestC;

// The 16 numbers of MAT are four rows of four: X axis, Y axis, normal and origin. Here they form
// the identity, so the plane lies in the origin with its normal along z.
const char kXYPlaneText[] =
    "PLANE(NAME(\"Plane XY\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))";

// Builds an expected matrix from the rows in the order of MAT: X, Y, normal, origin. It starts
// from the identity because the given rows have just three components.
matrixC4x4<double> frame(const vec3d& x, const vec3d& y, const vec3d& normal, const vec3d& origin) {
    matrixC4x4<double> m = matrixC4x4<double>::identity();
    setMatrixRow(m, 0, x);
    setMatrixRow(m, 1, y);
    setMatrixRow(m, 2, normal);
    setMatrixRow(m, 3, origin);
    return m;
}

// Spares the checks the string that getName wants as its buffer.
std::string nameOfPlane(m3dPlaneC& plane) {
    mzComStringC name;
    return plane.getName(name).toUtf8();
}

// ---- planes made from values -----------------------------------------------------------------

TEST_F(m3dPlaneCTest, basicPlanesGetNameTypeAndFrameOfTheirKind) {
    struct caseS {
        const char* kind;
        const char* name;
        matrixC4x4<double> frame;
        bool xy, yz, zx;
    };
    const vec3d o{0, 0, 0};
    // In each frame X cross Y gives the normal. For YZ, (0,0,-1) cross (0,1,0) is (1,0,0); for ZX,
    // (1,0,0) cross (0,0,-1) is (0,1,0). Changing the sign of one axis here would break that.
    const caseS cases[] = {
        {"XY", "Plane XY", frame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, o), true, false, false},
        {"YZ", "Plane YZ", frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, o), false, true, false},
        {"ZX", "Plane ZX", frame({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, o), false, false, true},
    };
    for (const caseS& c : cases) {
        // The 1 makes the façade the owner of the new node. The node hangs in no tree, which the
        // parent handle 0 confirms.
        m3dBasicPlaneC plane(mzComStringC(c.kind, -1), 1);
        ASSERT_TRUE(plane.hasNode()) << c.kind;
        EXPECT_EQ(plane.owns(), true) << c.kind;
        EXPECT_EQ(metaApi::getParent(plane.getNodeHandle()), 0u) << c.kind << ": a free node";
        // The order of the children is part of the check, since it is the order in which they are
        // written out. Absolute planes have MAT before TYP instead.
        EXPECT_EQ(childTags(plane.getNodeHandle()),
                  (std::vector<std::string>{"NAME", "TYP", "MAT"}))
            << c.kind;
        EXPECT_EQ(nameOfPlane(plane), c.name) << c.kind;
        EXPECT_EQ(plane.getType().toUtf8(), c.kind) << c.kind;
        EXPECT_EQ(getTransformMatrix(plane), c.frame) << c.kind;
        EXPECT_TRUE(plane.isBasicPlane()) << c.kind;
        EXPECT_TRUE(isBasicPlaneNode(plane)) << c.kind;
        EXPECT_FALSE(plane.isAbsPlane() || plane.isOffsetPlane() || plane.isRotPlane()) << c.kind;
        EXPECT_EQ(plane.isPlaneXY(), c.xy) << c.kind;
        EXPECT_EQ(plane.isPlaneYZ(), c.yz) << c.kind;
        EXPECT_EQ(plane.isPlaneZX(), c.zx) << c.kind;
    }
}

// The constructor makes its node before the kind matters, so a text it does not know still leaves
// an empty PLANE. ABS_PLANE is a valid TYP but no basic kind, and XZ is not accepted for ZX.
TEST_F(m3dPlaneCTest, aKindTextOfNoBasicPlaneLeavesTheNodeBare) {
    for (const char* kind : {"xy", "", "XZ", "ABS_PLANE"}) {
        m3dBasicPlaneC plane(mzComStringC(kind, -1), 1);
        ASSERT_TRUE(plane.hasNode()) << kind;
        EXPECT_EQ(rendered(plane.getNodeHandle()), "PLANE()") << kind;
    }
    // The constructor without a kind gives the same bare node.
    m3dPlaneC bare(1);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "PLANE()");
}

// Turning an existing plane into a basic one replaces name, type and the whole frame, so the
// origin (4,5,6) goes back to zero. PARAM is left over from before; a basic plane does not read
// its references from it.
TEST_F(m3dPlaneCTest, makeBasicPlaneRewritesAnExistingPlane) {
    metaObjectC tree = parsed("PLANE(NAME(\"A\") TYP(ABS_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 "
                              "4 5 6 1) PARAM(1 2.0 \"B\"))");
    m3dPlaneC plane(tree.getNodeHandle(), 0);
    plane.makePlaneYZ();
    EXPECT_EQ(nameOfPlane(plane), "Plane YZ");
    EXPECT_TRUE(plane.isPlaneYZ());
    EXPECT_EQ(getTransformMatrix(plane), frame({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), "PARAM(1 2.0 \"B\")") << "PARAM stays";
}

TEST_F(m3dPlaneCTest, absolutePlaneHoldsNameFrameAndType) {
    // A frame turned by 90 degrees about z and moved, so that swapped rows or a lost origin would
    // be noticed.
    const matrixC4x4<double> placement = frame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {5, 6, 7});
    m3dAbsPlaneC plane(mzComStringC("P1", -1), placement, 1);
    EXPECT_EQ(childTags(plane.getNodeHandle()), (std::vector<std::string>{"NAME", "MAT", "TYP"}));
    EXPECT_EQ(nameOfPlane(plane), "P1");
    EXPECT_EQ(getTransformMatrix(plane), placement);
    EXPECT_TRUE(plane.isAbsPlane());
    EXPECT_FALSE(plane.isBasicPlane());

    // The copy of an owning façade owns a copy of its own; a view stays a view.
    const m3dAbsPlaneC copy(plane);
    // Two owners must not share a node, so the copy gets its own handle while its text stays the
    // same.
    EXPECT_TRUE(copy.owns());
    EXPECT_NE(copy.getNodeHandle(), plane.getNodeHandle());
    EXPECT_EQ(rendered(copy.getNodeHandle()), rendered(plane.getNodeHandle()));
    // The 0 makes a view of the node that plane owns. Copying the view keeps the handle, so plane
    // has to outlive both of them.
    const m3dAbsPlaneC view(m3dPlaneC(plane.getNodeHandle(), 0), 0);
    const m3dAbsPlaneC viewCopy(view);
    EXPECT_FALSE(viewCopy.owns());
    EXPECT_EQ(viewCopy.getNodeHandle(), view.getNodeHandle());
}

TEST_F(m3dPlaneCTest, aPlaneMadeWithoutOwnershipLivesInTheListItIsLinkedInto) {
    metaObjectC items = parsed("ITEMS(BASE(NAME(\"E\")))");
    {
        // Without ownership the façade does not delete the node at the end of the block. The node
        // therefore has to be linked into a tree, as the next line does, or nobody would release
        // it.
        m3dBasicPlaneC plane(mzComStringC("ZX", -1), 0);
        items.attachNode(plane.getNodeHandle(), 0);
    }
    // The façade is gone by now; finding the plane by its name shows that the node lives on in the
    // list.
    m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
    m3dPlaneC found(list.findFeatureByName(mzComStringC("Plane ZX", -1)), 0);
    EXPECT_TRUE(found.isPlaneZX());
}

TEST_F(m3dPlaneCTest, offsetPlaneMovesTheReferenceOriginAlongItsNormal) {
    struct caseS {
        const char* label;
        const char* reference;
        int32_t negate;
        double offset;
        vec3d origin;
        const char* param;
    };
    // A YZ plane moved to (1,2,3), so that the reference origin and a normal other than z both
    // enter the result.
    const char* const yz =
        "PLANE(NAME(\"Plane YZ\") TYP(YZ) MAT(0 0 -1 0 0 1 0 0 1 0 0 0 1 2 3 1))";
    // The new origin is the reference origin plus or minus the offset times the normal. From the
    // moved YZ plane with offset 4 it is (1,2,3) + 4 * (1,0,0) = (5,2,3). With negate 7 and offset
    // 2.5 on XY the origin is (0,0,-2.5), and PARAM stores the flag as 1.
    const caseS cases[] = {
        {"against the XY normal", kXYPlaneText, 1, 10.0, {0, 0, -10}, "PARAM(1 10.0 \"Plane XY\")"},
        {"along the XY normal", kXYPlaneText, 0, 10.0, {0, 0, 10}, "PARAM(0 10.0 \"Plane XY\")"},
        {"any negate but 0", kXYPlaneText, 7, 2.5, {0, 0, -2.5}, "PARAM(1 2.5 \"Plane XY\")"},
        {"from a moved YZ", yz, 0, 4.0, {5, 2, 3}, "PARAM(0 4.0 \"Plane YZ\")"},
    };
    for (const caseS& c : cases) {
        metaObjectC reference = parsed(c.reference);
        const matrixC4x4<double> referenceFrame = getTransformMatrix(reference);
        // The plane takes its name for PARAM and its frame from the reference at this point. Both
        // are stored in the new node.
        m3dOffsetPlaneC plane(reference, mzComStringC("O", -1), c.negate, c.offset, 1);
        ASSERT_TRUE(plane.hasNode()) << c.label;
        EXPECT_EQ(childTags(plane.getNodeHandle()),
                  (std::vector<std::string>{"NAME", "TYP", "MAT", "PARAM"}))
            << c.label;
        EXPECT_EQ(nameOfPlane(plane), "O") << c.label;
        EXPECT_TRUE(plane.isOffsetPlane()) << c.label;
        EXPECT_TRUE(isOffsetPlaneNode(plane)) << c.label;
        const matrixC4x4<double> m = getTransformMatrix(plane);
        EXPECT_EQ(rowOf(m, 3), c.origin) << c.label;
        // Negating moves the origin to the other side but does not flip the normal: the three axis
        // rows equal those of the reference for both directions.
        for (int32_t row = 0; row < 3; ++row) {
            EXPECT_EQ(rowOf(m, row), rowOf(referenceFrame, row)) << c.label << " row " << row;
        }
        EXPECT_EQ(childText(plane.getNodeHandle(), "PARAM"), c.param) << c.label;
        int32_t negate = -1;
        double offset = 0.0;
        mzComStringC name;
        EXPECT_TRUE(plane.getOffsetParameters(&negate, &offset, &name)) << c.label;
        // The sign lives in the flag alone. The offset is read back as it was passed, without a
        // minus.
        EXPECT_EQ(negate, c.negate != 0 ? 1 : 0) << c.label;
        EXPECT_EQ(offset, c.offset) << c.label;
    }
}

TEST_F(m3dPlaneCTest, offsetPlaneNeedsAPlaneNodeAsReference) {
    // The first reference has the name of a plane but the tag BASE, the second a tag in the wrong
    // case. The tag decides, not the name.
    const char* const references[] = {"BASE(NAME(\"Plane XY\"))", "plane(NAME(\"P\"))"};
    for (const char* referenceText : references) {
        metaObjectC reference = parsed(referenceText);
        // Counted after the reference is parsed, so a difference can come only from the
        // constructor. A node made and then forgotten would be seen here even though the façade
        // reports none.
        const int64_t before = metaTestSupport::liveNodes();
        const m3dOffsetPlaneC plane(reference, mzComStringC("O", -1), 1, 10.0, 1);
        EXPECT_FALSE(plane.hasNode()) << referenceText;
        // Although ownership was asked for with 1, there is nothing to own.
        EXPECT_FALSE(plane.owns()) << referenceText;
        EXPECT_EQ(metaTestSupport::liveNodes(), before) << referenceText << ": nothing is made";
        EXPECT_EQ(rendered(reference.getNodeHandle()), referenceText) << referenceText;
    }
    const m3dOffsetPlaneC fromNothing(metaObjectC(), mzComStringC("O", -1), 0, 1.0, 1);
    EXPECT_FALSE(fromNothing.hasNode());
}
// ---- scale and transform ---------------------------------------------------------------------

TEST_F(m3dPlaneCTest, scaleMultipliesOriginAndOffsetButNoDirectionOrAngle) {
    metaObjectC reference = parsed(kXYPlaneText);
    m3dOffsetPlaneC offset(reference, mzComStringC("O", -1), 1, 10.0, 1);
    // The origin goes from -10 to -20 and the offset from 10 to 20, so matrix and PARAM still
    // agree. The normal keeps its length 1, and the plane stays an offset plane because a uniform
    // scale fits its parameters.
    EXPECT_EQ(offset.scale(2.0), 1);
    const matrixC4x4<double> m = getTransformMatrix(offset);
    EXPECT_EQ(rowOf(m, 3), (vec3d{0, 0, -20}));
    EXPECT_EQ(rowOf(m, 2), (vec3d{0, 0, 1}));
    EXPECT_EQ(childText(offset.getNodeHandle(), "PARAM"), "PARAM(1 20.0 \"Plane XY\")");
    EXPECT_TRUE(offset.isOffsetPlane());

    const char* const rotated = "PLANE(NAME(\"R\") TYP(ROT_TO_PLANE) MAT(0 1 0 0 -1 0 0 0 0 0 1 0 "
                                "1 2 3 1) PARAM(30.0 \"Plane XY\" PA_Z))";
    metaObjectC tree = parsed(rotated);
    m3dRotPlaneC plane(tree.getNodeHandle(), 0);
    // Of a rotated plane just the origin changes, from (1,2,3) to (2,4,6). The 30.0 in PARAM is an
    // angle and must not be multiplied, though it stands in a list that looks like that of an
    // offset plane.
    EXPECT_EQ(plane.scale(2.0), 1);
    EXPECT_EQ(getTransformMatrix(plane), frame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {2, 4, 6}));
    EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), "PARAM(30.0 \"Plane XY\" PA_Z)");
    EXPECT_TRUE(plane.isRotPlane());
}

TEST_F(m3dPlaneCTest, scaleLeavesAnUnreadableOffsetAndWritesAWholeMatrix) {
    // Two items do not read as an offset, so there is no value to scale. There is no MAT either,
    // which is taken as the identity.
    metaObjectC tree = parsed("PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) PARAM(1 10.0))");
    m3dPlaneC plane(tree.getNodeHandle(), 0);
    EXPECT_EQ(plane.scale(3.0), 1);
    EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), "PARAM(1 10.0)");
    // Scaling writes the matrix back in full, so a plane without MAT has one afterwards. Its
    // origin was zero and stays zero.
    EXPECT_EQ(metaObjectC(plane.childNamedAt(mzComStringC("MAT", -1)), 0).childCount(), 16);
    EXPECT_EQ(getTransformMatrix(plane), matrixC4x4<double>::identity());

    // Scaling a plane without a node still returns 1, unlike transform, which returns 0 for it.
    m3dPlaneC empty;
    EXPECT_EQ(empty.scale(2.0), 1);
}

TEST_F(m3dPlaneCTest, scaleAndTransformReachTheAlternateHistory) {
    // The outer plane has neither MAT nor PARAM; the values to watch belong to H in its HISTORY.
    metaObjectC tree = parsed("PLANE(NAME(\"A\") TYP(ABS_PLANE) HISTORY(PLANE(NAME(\"H\") "
                              "TYP(OFF_TO_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 1 1) "
                              "PARAM(0 1.0 \"Plane XY\"))))");
    m3dPlaneC plane(tree.getNodeHandle(), 0);
    // A view of the nested node, taken once and read after each operation on the outer plane. It
    // sees the changes because both work on the same tree.
    m3dPlaneC inHistory(m3dTestSupport::findNamed(tree.getNodeHandle(), "H"), 0);
    // Origin and offset of H are each 1 before, so the factor 4 must show up in both.
    EXPECT_EQ(plane.scale(4.0), 1);
    EXPECT_EQ(rowOf(getTransformMatrix(inHistory), 3), (vec3d{0, 0, 4}));
    EXPECT_EQ(childText(inHistory.getNodeHandle(), "PARAM"), "PARAM(0 4.0 \"Plane XY\")");
    // The mirror turns the height 4 into -4. H becomes absolute as well, so the rule that a
    // transformed plane loses its derived type holds inside HISTORY too.
    EXPECT_EQ(plane.transform(diagonal(1, 1, -1)), 1);
    EXPECT_EQ(rowOf(getTransformMatrix(inHistory), 3), (vec3d{0, 0, -4}));
    EXPECT_TRUE(inHistory.isAbsPlane());
}

TEST_F(m3dPlaneCTest, transformMakesEveryPlaneAbsoluteAndKeepsNameAndParam) {
    struct caseS {
        const char* text;
        const char* param;
    };
    // The planes differ in TYP and PARAM but share one matrix, so one expected frame serves them
    // all. The last has no TYP and must be given one. An empty param means that there was no PARAM
    // and that transform adds none.
    const caseS cases[] = {
        {"PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1) "
         "PARAM(1 10.0 \"Plane XY\"))",
         "PARAM(1 10.0 \"Plane XY\")"},
        {"PLANE(NAME(\"O\") TYP(ROT_TO_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1) "
         "PARAM(30.0 \"Plane XY\" PA_X))",
         "PARAM(30.0 \"Plane XY\" PA_X)"},
        {"PLANE(NAME(\"O\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1))", ""},
        {"PLANE(NAME(\"O\") TYP(ABS_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1))", ""},
        {"PLANE(NAME(\"O\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 -10 1))", ""},
    };
    // A pure move by (1,2,3): the origin (0,0,-10) becomes (1,2,-7) and the axes stay.
    matrixC4x4<double> move = matrixC4x4<double>::identity();
    setTranslationRow(move, {1, 2, 3});
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        EXPECT_EQ(plane.transform(move), 1) << c.text;
        // After a free move the origin no longer follows from the reference and the offset. The
        // plane is made absolute, and its old PARAM stays in the tree without being counted as a
        // reference.
        EXPECT_TRUE(plane.isAbsPlane()) << c.text;
        EXPECT_EQ(nameOfPlane(plane), "O") << c.text;
        EXPECT_EQ(getTransformMatrix(plane), frame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, -7}))
            << c.text;
        EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), c.param) << c.text;
    }
}

TEST_F(m3dPlaneCTest, transformKeepsTheFrameRightHanded) {
    struct caseS {
        const char* label;
        matrixC4x4<double> matrix;
        matrixC4x4<double> expected;
    };
    // Points are multiplied as rows, so the rows of this matrix are the images of the axes. The
    // origin (1,2,3) goes to 1 * (0,1,0) + 2 * (-1,0,0) + 3 * (0,0,1) = (-2,1,3).
    matrixC4x4<double> quarterTurn; // 90 degrees about z
    (void)makeFrameMatrix(quarterTurn, {0, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    // The plane: X (1,0,0), Y (0,1,0), normal (0,0,1), origin (1,2,3).
    const caseS cases[] = {
        {"mirror about XY", diagonal(1, 1, -1),
         frame({1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 2, -3})},
        {"mirror about YZ", diagonal(-1, 1, 1),
         frame({-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {-1, 2, 3})},
        {"quarter turn", quarterTurn, frame({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {-2, 1, 3})},
        {"identity", matrixC4x4<double>::identity(),
         frame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3})},
    };
    // In the mirrored cases the expected X and normal are the plain images, and Y is the normal
    // cross X. For the mirror about YZ this is (0,0,1) cross (-1,0,0) = (0,-1,0), where the plain
    // image (0,1,0) would give a left-handed frame.
    for (const caseS& c : cases) {
        metaObjectC tree =
            parsed("PLANE(NAME(\"A\") TYP(ABS_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1))");
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        EXPECT_EQ(plane.transform(c.matrix), 1) << c.label;
        const matrixC4x4<double> m = getTransformMatrix(plane);
        EXPECT_EQ(m, c.expected) << c.label;
        // X cross Y must point to the side of the normal. Stated apart from the expected matrices,
        // this also guards against a wrong entry in the table.
        EXPECT_GT(dot3(crossProduct(rowOf(m, 0), rowOf(m, 1)), rowOf(m, 2)), 0.0) << c.label;
    }
    m3dPlaneC empty;
    EXPECT_EQ(empty.transform(diagonal(1, 1, -1)), 0);
}

TEST_F(m3dPlaneCTest, planesOfAListAreScaledAndTransformedThroughTheRegistry) {
    // The operations are called on the list and on a general base class, not on a plane class, so
    // the registry has to find the plane code from the tag.
    metaObjectC items = parsed(std::string("ITEMS(") + kXYPlaneText +
                               " PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 "
                               "0 0 -10 1) PARAM(1 10.0 \"Plane XY\")))");
    m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
    // Reaches each plane through the list. The offset plane must scale its PARAM too, which shows
    // that its own code ran and not just a general scaling of the matrix.
    EXPECT_EQ(list.scale(2.0), 1);
    const metaTreePtrT offsetNode = m3dTestSupport::findNamed(items.getNodeHandle(), "O");
    m3dPlaneC offset(offsetNode, 0);
    EXPECT_EQ(rowOf(getTransformMatrix(offset), 3), (vec3d{0, 0, -20}));
    EXPECT_EQ(childText(offsetNode, "PARAM"), "PARAM(1 20.0 \"Plane XY\")");

    // The same node seen as a general geometry object. The mirror takes the scaled origin from -20
    // to 20, and the Y axis turns over to keep the frame right-handed.
    m3dGeomOpBaseC asGeometry(offsetNode, 0);
    EXPECT_EQ(asGeometry.transform(diagonal(1, 1, -1)), 1);
    // The view taken before the transform stays usable, since the node is changed in place.
    EXPECT_TRUE(offset.isAbsPlane());
    EXPECT_EQ(getTransformMatrix(offset), frame({1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 20}));
    EXPECT_EQ(childText(offsetNode, "PARAM"), "PARAM(1 20.0 \"Plane XY\")");
}

// ---- references ------------------------------------------------------------------------------

TEST_F(m3dPlaneCTest, planesReferToThePlaneTheyDeriveFrom) {
    struct caseS {
        const char* text;
        std::vector<std::string> names;
    };
    // An offset plane whose PARAM does not read still adds one name, an empty one, so callers have
    // to expect that. A rotated plane with the unknown axis PA_Q gives its reference, because the
    // name is read before the axis; with an unreadable angle the read stops earlier and the name
    // is empty. Absolute, basic and untyped planes add nothing, even with a PARAM present.
    const caseS cases[] = {
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Plane XY\"))", {"Plane XY"}},
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0))", {""}},
        {"PLANE(TYP(ROT_TO_PLANE) PARAM(30.0 \"Plane YZ\" PA_Y))", {"Plane YZ"}},
        {"PLANE(TYP(ROT_TO_PLANE) PARAM(30.0 \"Plane YZ\" PA_Q))", {"Plane YZ"}},
        {"PLANE(TYP(ROT_TO_PLANE) PARAM(A \"Plane YZ\" PA_Y))", {""}},
        {"PLANE(TYP(ABS_PLANE) PARAM(1 10.0 \"Plane XY\"))", {}},
        {"PLANE(TYP(XY))", {}},
        {"PLANE(NAME(\"untyped\"))", {}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.text);
        pageMemC<mzComStringC> names;
        // A name already in the list shows that the call appends and does not clear.
        names.append(mzComStringC("before", -1));
        m3dPlaneC plane(tree.getNodeHandle(), 0);
        EXPECT_EQ(plane.collectReferencedNames(names), 1) << c.text;
        std::vector<std::string> expected{"before"};
        expected.insert(expected.end(), c.names.begin(), c.names.end());
        EXPECT_EQ(strings(names), expected) << c.text;
        // The same question through the general feature class, starting from an empty list, must
        // give the same names.
        pageMemC<mzComStringC> dispatched;
        EXPECT_EQ(m3dFeatGenC(tree.getNodeHandle(), 0).collectReferencedNames(dispatched), 1)
            << c.text;
        EXPECT_EQ(strings(dispatched), c.names) << c.text << ": through the registry";
    }
}

TEST_F(m3dPlaneCTest, renameReferenceRewritesOnlyTheReferenceName) {
    // The count covers the plane itself and the planes in its HISTORY; param is the expected PARAM
    // of the outer plane, empty where it has none.
    struct caseS {
        const char* text;
        const char* oldName;
        int32_t count;
        const char* param;
    };
    // A match on a rotated plane writes the list anew, so 30 becomes 30.0 and the extra item 5 is
    // gone. With the axis PA_W the parameters do not read as a whole and nothing is renamed,
    // although collecting references does report a name for such a list. An absolute plane keeps
    // the old name in its PARAM, since it does not count as a reference.
    const caseS cases[] = {
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Plane XY\"))", "Plane XY", 1,
         "PARAM(1 10.0 \"Base\")"},
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Plane XY\"))", "plane xy", 0,
         "PARAM(1 10.0 \"Plane XY\")"},
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0))", "Plane XY", 0, "PARAM(1 10.0)"},
        {"PLANE(TYP(ROT_TO_PLANE) PARAM(30 \"Plane XY\" PA_Z 5))", "Plane XY", 1,
         "PARAM(30.0 \"Base\" PA_Z)"},
        {"PLANE(TYP(ROT_TO_PLANE) PARAM(30.0 \"Plane XY\" PA_W))", "Plane XY", 0,
         "PARAM(30.0 \"Plane XY\" PA_W)"},
        {"PLANE(TYP(ABS_PLANE) PARAM(1 10.0 \"Plane XY\"))", "Plane XY", 0,
         "PARAM(1 10.0 \"Plane XY\")"},
        {"PLANE(TYP(XY) HISTORY(PLANE(TYP(OFF_TO_PLANE) PARAM(0 1.0 \"Plane XY\")) "
         "PLANE(TYP(ROT_TO_PLANE) PARAM(1.0 \"Plane XY\" PA_X))))",
         "Plane XY", 2, ""},
        {"PLANE(TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Plane XY\") HISTORY(PLANE(TYP(OFF_TO_PLANE) "
         "PARAM(0 1.0 \"Plane XY\"))))",
         "Plane XY", 2, "PARAM(1 10.0 \"Base\")"},
    };
    for (const caseS& c : cases) {
        // Once on the plane itself, once through the generic feature: the counts agree.
        for (const bool dispatched : {false, true}) {
            // Parsed again for each pass, because the first rename would leave nothing for the
            // second to find.
            metaObjectC tree = parsed(c.text);
            const mzComStringC oldName(c.oldName, -1);
            const mzComStringC newName("Base", -1);
            m3dPlaneC plane(tree.getNodeHandle(), 0);
            const int32_t count =
                dispatched ? m3dFeatGenC(tree.getNodeHandle(), 0).renameReference(oldName, newName)
                           : plane.renameReference(oldName, newName);
            EXPECT_EQ(count, c.count) << c.text << (dispatched ? " (dispatched)" : "");
            EXPECT_EQ(childText(tree.getNodeHandle(), "PARAM"), c.param) << c.text;
            // Checks the nested planes, which param does not cover. After the rename each
            // reference collected from HISTORY must be the new name; without a HISTORY there is
            // nothing to compare.
            pageMemC<mzComStringC> names;
            m3dFeatureBaseCollectionC history(plane.childNamedAt(mzComStringC("HISTORY", -1)), 0);
            for (int32_t i = 0; i < history.count(); ++i) {
                EXPECT_EQ(history.at(i).collectReferencedNames(names), 1);
            }
            for (uint64_t i = 0; i < names.count(); ++i) {
                EXPECT_EQ(names.at(i).toUtf8(), "Base") << c.text;
            }
        }
    }
}

TEST_F(m3dPlaneCTest, renamingAPlaneInAListRenamesTheOffsetPlanesOnIt) {
    // A chain: O is offset from "Plane XY" and P from O.
    metaObjectC items = parsed(std::string("ITEMS(") + kXYPlaneText +
                               " PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Plane XY\"))"
                               " PLANE(NAME(\"P\") TYP(OFF_TO_PLANE) PARAM(0 2.0 \"O\")))");
    m3dFeatureBaseCollectionC list(items.getNodeHandle(), 0);
    // Changes the name of the plane and the reference held by O. P stays as it is, because
    // references go by name and the name of O has not changed.
    EXPECT_TRUE(list.renameFeature(mzComStringC("Plane XY", -1), mzComStringC("Ground", -1)));
    EXPECT_EQ(rendered(items.getNodeHandle()),
              "ITEMS(PLANE(NAME(\"Ground\") TYP(XY) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)) "
              "PLANE(NAME(\"O\") TYP(OFF_TO_PLANE) PARAM(1 10.0 \"Ground\")) "
              "PLANE(NAME(\"P\") TYP(OFF_TO_PLANE) PARAM(0 2.0 \"O\")))");
}

} // namespace
