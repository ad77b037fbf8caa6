// Tests of the placement arithmetic: the order of products, the rigid and the affine inverse,
// frames, partial assignment, the reading and writing of a façade's "MAT", and the axis records
// with the paged sequences that hold them.

#include "model/m3d/featureAxisS.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/pageMemC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using m3dTestSupport::scaling;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

matrixC4x4<double> translation(double x, double y, double z) {
    matrixC4x4<double> m = matrixC4x4<double>::identity();
    setTranslationRow(m, {x, y, z});
    return m;
}

// 90 degrees about z, then moved by (5, 6, 7).
matrixC4x4<double> rigidPlacement() {
    matrixC4x4<double> m;
    return makeFrameMatrix(m, {5, 6, 7}, {0, 1, 0}, {-1, 0, 0});
}

TEST(matrixC4x4, productsApplyTheSecondArgumentFirst) {
    struct caseS {
        const char* label;
        vectorC3d<double> point;
        vectorC3d<double> image;
    };
    // a = translation by (1, 0, 0), b = scaling by 2: b × a scales first, then moves.
    const caseS cases[] = {
        {"origin", {0, 0, 0}, {1, 0, 0}},
        {"unit x", {1, 0, 0}, {3, 0, 0}},
        {"point", {1, 2, 3}, {3, 4, 6}},
    };
    matrixC4x4<double> multiplied;
    const matrixC4x4<double>& answered =
        multiplyMatrix4x4(translation(1, 0, 0), multiplied, scaling(2));
    EXPECT_EQ(&answered, &multiplied);
    matrixC4x4<double> product;
    EXPECT_EQ(matrixProduct4x4(translation(1, 0, 0), scaling(2), product), 1);
    EXPECT_EQ(product, multiplied);
    for (const caseS& c : cases) {
        EXPECT_EQ(transformPoint(c.point, product), c.image) << c.label;
    }

    matrixC4x4<double> copy;
    (void)matrixProduct4x4(rigidPlacement(), matrixC4x4<double>::identity(), copy);
    EXPECT_EQ(copy, rigidPlacement()) << "b the identity gives a copy of a";
    matrixC4x4<double> inPlace = translation(1, 0, 0);
    (void)multiplyMatrix4x4(inPlace, inPlace, scaling(2));
    EXPECT_EQ(inPlace, product) << "the result may be an argument";
}

TEST(matrixC4x4, theRigidInverseIsExactOnlyForARigidPlacement) {
    matrixC4x4<double> inverse;
    (void)invertRigidMatrix4x4(rigidPlacement(), inverse);
    matrixC4x4<double> back;
    (void)matrixProduct4x4(rigidPlacement(), inverse, back);
    EXPECT_EQ(back, matrixC4x4<double>::identity());
    EXPECT_EQ(transformPoint(vectorC3d<double>{5, 6, 7}, inverse), (vectorC3d<double>{0, 0, 0}));

    matrixC4x4<double> scaled = scaling(2);
    setTranslationRow(scaled, {1, 1, 1});
    (void)invertRigidMatrix4x4(scaled, inverse);
    (void)matrixProduct4x4(scaled, inverse, back);
    EXPECT_NE(back, matrixC4x4<double>::identity()) << "a scaling is not inverted";
}

// A millimetre component in an inch assembly: its axes carry 1 / 25.4 beside the turn, its
// origin is in inches. The affine inverse maps an assembly point back into the component's
// millimetres, where the rigid inverse would be out by the factor squared.
TEST(matrixC4x4, theAffineInverseUndoesAScaledPlacement) {
    struct caseS {
        const char* label;
        matrixC4x4<double> placement;
    };
    matrixC4x4<double> inchComponent = rigidPlacement();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            inchComponent.m[r][c] /= 25.4;
        }
    }
    matrixC4x4<double> skewed = translation(1, 2, 3);
    skewed.m[0][1] = 0.5;
    skewed.m[2][2] = 3.0;
    const caseS cases[] = {
        {"rigid", rigidPlacement()},
        {"scaled by the unit factor", inchComponent},
        {"sheared and stretched", skewed},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        matrixC4x4<double> inverse;
        ASSERT_TRUE(invertAffineMatrix4x4(c.placement, inverse));
        matrixC4x4<double> back;
        (void)matrixProduct4x4(c.placement, inverse, back);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_NEAR(back.m[r][col], r == col ? 1.0 : 0.0, 1e-12) << r << ", " << col;
            }
        }
        const vectorC3d<double> p{210.0, 30.0, -5.0};
        const vectorC3d<double> there = transformPoint(transformPoint(p, c.placement), inverse);
        EXPECT_NEAR(there.x, p.x, 1e-9);
        EXPECT_NEAR(there.y, p.y, 1e-9);
        EXPECT_NEAR(there.z, p.z, 1e-9);
    }
    matrixC4x4<double> inverse;
    (void)invertAffineMatrix4x4(inchComponent, inverse);
    EXPECT_NEAR(inverse.m[1][0], 25.4, 1e-12) << "the turn undone, the factor 25.4 given back";

    matrixC4x4<double> flat = rigidPlacement();
    flat.m[2][0] = flat.m[2][1] = flat.m[2][2] = 0.0;
    matrixC4x4<double> untouched = translation(9, 9, 9);
    EXPECT_FALSE(invertAffineMatrix4x4(flat, untouched)) << "a flattened placement";
    EXPECT_EQ(untouched, translation(9, 9, 9));
}

TEST(matrixC4x4, framesTransposesAndPartialAssignment) {
    matrixC4x4<double> frame;
    (void)makeFrameMatrix(frame, {5, 6, 7}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ((vectorC3d<double>{frame.m[2][0], frame.m[2][1], frame.m[2][2]}),
              (vectorC3d<double>{0, 0, 1}));
    (void)makeFrameMatrix(frame, {0, 0, 0}, {2, 0, 0}, {1, 3, 0});
    EXPECT_EQ((vectorC3d<double>{frame.m[2][0], frame.m[2][1], frame.m[2][2]}),
              (vectorC3d<double>{0, 0, 6}))
        << "the cross product of skew directions, not normalised";

    matrixC4x4<double> transposed;
    (void)transposeRotation3x3(rigidPlacement(), transposed);
    EXPECT_EQ((vectorC3d<double>{transposed.m[3][0], transposed.m[3][1], transposed.m[3][2]}),
              (vectorC3d<double>{5, 6, 7}));
    EXPECT_EQ(transposed.m[0][1], rigidPlacement().m[1][0]);
    EXPECT_EQ(transposeMatrix4x4(rigidPlacement()).m[0][3], 5.0);

    matrixC4x4<double> partial = translation(5, 6, 7);
    const double four[] = {9, 8, 7, 6};
    assignMatrixValues(partial, four, 4);
    matrixC4x4<double> expected = translation(5, 6, 7);
    expected.m[0][0] = 9;
    expected.m[0][1] = 8;
    expected.m[0][2] = 7;
    expected.m[0][3] = 6;
    EXPECT_EQ(partial, expected) << "only elements 0 to 3 change";
}

TEST(matrixC4x4, vectorLengthsAndAxisRecords) {
    vectorC3d<double> v{3, 0, 4};
    EXPECT_EQ(vectorLength(v), 5.0);
    setVectorLength(v, 10.0);
    EXPECT_EQ(v, (vectorC3d<double>{6, 0, 8}));
    vectorC3d<double> zero{0, 0, 0};
    setVectorLength(zero, 1.0);
    EXPECT_EQ(zero, (vectorC3d<double>{0, 0, 0})) << "a zero vector stays, no NaN";
    EXPECT_EQ(crossProduct({1, 0, 0}, {0, 1, 0}), (vectorC3d<double>{0, 0, 1}));

    featureAxisS record;
    record.pointB = {1, 0, 0};
    record.kind = featureAxisS::kParallel;
    transformAxisRecord(record, rigidPlacement());
    EXPECT_EQ(record.pointA, (vectorC3d<double>{5, 6, 7}));
    EXPECT_EQ(record.pointB, (vectorC3d<double>{5, 7, 7}));
    EXPECT_EQ(record.kind, featureAxisS::kParallel) << "other fields stay";
}

TEST(matrixC4x4, featureAxisSequencesKeepTheirElementsInPlaceAsTheyGrow) {
    pageMemC<featureAxisS> axes;
    featureAxisS& first = axes.append();
    first.docNumber = 7;
    const featureAxisS* firstAddress = &first;
    for (int32_t i = 1; i < 20; ++i) {
        (void)axes.append();
    }
    EXPECT_EQ(&axes.at(0), firstAddress);
    EXPECT_EQ(axes.at(0).docNumber, 7);
    EXPECT_EQ(axes.at(19).docNumber, -1) << "new pages hold records not stamped yet";
    EXPECT_EQ(axes.at(19).feature, 0u);
}

using matrixPlacementTest = metaTreeTestC;

TEST_F(matrixPlacementTest, aFacadeWithoutPlacementGainsAnEmptyMatAndReadsTheIdentity) {
    metaObjectC tree = parsed("SKETCH()");
    EXPECT_EQ(getTransformMatrix(tree), matrixC4x4<double>::identity());
    EXPECT_EQ(rendered(tree.getNodeHandle()), "SKETCH(MAT())");
    setTransformMatrix(tree, translation(1, 2, 3));
    EXPECT_EQ(getTransformMatrix(tree), translation(1, 2, 3));
    metaObjectC none;
    EXPECT_EQ(getTransformMatrix(none), matrixC4x4<double>::identity());
}

TEST_F(matrixPlacementTest, scalingAPlacementNodeWritesSixteenValues) {
    metaObjectC tree = parsed("X(MAT(1 2 3) MAT(1 0 0 0 0 1 0 0 0 0 1 0 1 2 3 1))");
    scaleMatrixTranslation(tree.childAtPosition(0), 3.0);
    EXPECT_EQ(rendered(tree.childAtPosition(0)),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0)");
    scaleMatrixTranslation(tree.childAtPosition(1), 3.0);
    EXPECT_EQ(rendered(tree.childAtPosition(1)),
              "MAT(1.0 0.0 0.0 0.0 0.0 1.0 0.0 0.0 0.0 0.0 1.0 0.0 3.0 6.0 9.0 1.0)");
    scaleMatrixTranslation(0, 3.0);
}

// Each construction form of the nine-double record gives nine zeros; the flagged one only when
// asked, and the out form answers its first argument.
TEST(matrixC4x4, matrix3x3RecordsAreConstructedAsNineZeros) {
    const matrix3x3Record zeros;
    matrix3x3Record filled(7.0);
    EXPECT_EQ(constructMatrix3x3Record(&filled, false), &filled);
    EXPECT_EQ(filled, matrix3x3Record(7.0)) << "not asked: left as it was";
    EXPECT_EQ(constructMatrix3x3Record(&filled, true), &filled);
    EXPECT_EQ(filled, zeros);
    filled = matrix3x3Record(7.0);
    EXPECT_EQ(&constructMatrix3x3Record(filled), &filled);
    EXPECT_EQ(filled, zeros);
    filled = matrix3x3Record(7.0);
    int first = 0;
    EXPECT_EQ(constructMatrix3x3RecordInto(&first, filled), &first);
    EXPECT_EQ(filled, zeros);
    EXPECT_EQ(zeroMatrix3x3Record(), zeros);
}

// A sequence freed at the end of its life holds no block and nothing to read; made anew with
// init it takes elements again.
TEST(matrixC4x4, freedAxisSequencesAreMadeAnewBeforeReuse) {
    pageMemC<featureAxisS> axes;
    axes.append().diameter = 2.0;
    freeBlockArray(axes);
    EXPECT_EQ(axes.blockCount(), 0U);
    EXPECT_EQ(axes.count(), 0U);
    axes.init();
    axes.append().diameter = 3.0;
    EXPECT_EQ(axes.at(0).diameter, 3.0);
    destroyBlockArray(axes);
    EXPECT_EQ(axes.blockCount(), 0U);
}

} // namespace
