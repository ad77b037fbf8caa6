// Tests of the annotation sets: scale and transform run from the set list through each set's class
// to each annotation's class, skipping kinds without class; the face annotation maps its point
// with and its direction without the translation; sets are found by position and by kind.

#include "model/m3d/m3dAnnotationFaceC.h"
#include "model/m3d/m3dAnnotationFeatureC.h"
#include "model/m3d/m3dAnnotationSetC.h"
#include "model/m3d/m3dAnnotationSetFeatureC.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dAnnotationThreadC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

const char kSets[] =
    "ANNOTATIONSETS("
    "ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"c\") POINT3D(1 1 1)))"
    " ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 2 3) VEC3D(0 0 1) FACD(\"f\"))"
    " ANNOTATIONFACE(POINT3D(1 2)))"
    " ANNOTATIONSETEDGE(ANNOTATIONEDGE(POINT3D(0 1 0)) ANNOTATIONFEAT(POINT3D(1 1 1)))"
    " ANNOTATIONSETPOINT(ANNOTATIONPOINT(POINT3D(4 0 0))))";

matrixC4x4<double> scaleAndShift(double factor, double shift) {
    matrixC4x4<double> matrix = matrixC4x4<double>::identity();
    for (int32_t i = 0; i < 3; ++i) {
        matrix.m[i][i] = factor;
        matrix.m[3][i] = shift;
    }
    return matrix;
}

using m3dAnnotationSetsCTest = metaTreeTestC;

TEST_F(m3dAnnotationSetsCTest, scalingTheListScalesEveryRegisteredKindOnly) {
    metaObjectC tree = parsed(kSets);
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    EXPECT_EQ(sets.scale(2.0), 1);
    EXPECT_EQ(
        rendered(tree.getNodeHandle()),
        "ANNOTATIONSETS("
        "ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"c\") POINT3D(1 1 1)))"
        " ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(2.0 4.0 6.0) VEC3D(0 0 1) FACD(\"f\"))"
        " ANNOTATIONFACE(POINT3D(2.0 4.0)))"
        " ANNOTATIONSETEDGE(ANNOTATIONEDGE(POINT3D(0.0 2.0 0.0)) ANNOTATIONFEAT(POINT3D(1 1 1)))"
        " ANNOTATIONSETPOINT(ANNOTATIONPOINT(POINT3D(8.0 0.0 0.0))))")
        << "the feature set and feature annotations have no class; two values are still scaled";
}

TEST_F(m3dAnnotationSetsCTest, transformingTheListMovesPointsAndTurnsDirections) {
    metaObjectC tree = parsed(kSets);
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    EXPECT_EQ(sets.transform(scaleAndShift(1.0, 1.0)), 1);
    EXPECT_EQ(
        rendered(tree.getNodeHandle()),
        "ANNOTATIONSETS("
        "ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"c\") POINT3D(1 1 1)))"
        " ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(2.0 3.0 4.0) VEC3D(0.0 0.0 1.0) FACD(\"f\"))"
        " ANNOTATIONFACE(POINT3D(1.0 1.0 1.0) VEC3D(0.0 0.0 0.0)))"
        " ANNOTATIONSETEDGE(ANNOTATIONEDGE(POINT3D(1.0 2.0 1.0)) ANNOTATIONFEAT(POINT3D(1 1 1)))"
        " ANNOTATIONSETPOINT(ANNOTATIONPOINT(POINT3D(5.0 1.0 1.0))))")
        << "a malformed point reads (0, 0, 0); a missing direction is created";
}

TEST_F(m3dAnnotationSetsCTest, aFaceMapsItsPointWithAndItsDirectionWithoutTheTranslation) {
    metaObjectC tree = parsed("ANNOTATIONFACE(POINT3D(1 0 0) VEC3D(0 0 1))");
    m3dAnnotationFaceC face(tree.getNodeHandle(), 0);
    EXPECT_EQ(face.transform(scaleAndShift(2.0, 5.0)), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOTATIONFACE(POINT3D(7.0 5.0 5.0) VEC3D(0.0 0.0 2.0))")
        << "the direction is not renormalised";
    EXPECT_EQ(face.scale(0.5), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOTATIONFACE(POINT3D(3.5 2.5 2.5) VEC3D(0.0 0.0 2.0))");
}

TEST_F(m3dAnnotationSetsCTest, aPlainSetAnswersForTheClassOfItsKind) {
    struct caseS {
        const char* tree;
        int32_t result;
        const char* after;
    };
    // clang-format off
    const caseS cases[] = {
        {"ANNOTATIONSETFEAT(ANNOTATIONFEAT(POINT3D(1 1 1)))", 0,
         "ANNOTATIONSETFEAT(ANNOTATIONFEAT(POINT3D(1 1 1)))"},
        {"ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 1 1)))", 1,
         "ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(3.0 3.0 3.0)))"},
    };
    // clang-format on
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.tree);
        m3dAnnotationSetC set(tree.getNodeHandle(), 0);
        EXPECT_EQ(set.scale(3.0), c.result) << c.tree;
        EXPECT_EQ(rendered(tree.getNodeHandle()), c.after) << c.tree;
    }
    metaObjectC tree = parsed(cases[0].tree);
    m3dAnnotationSetFeatureC features(tree.getNodeHandle(), 0);
    EXPECT_EQ(features.transform(matrixC4x4<double>::identity()), 0) << "no class for the kind";
    EXPECT_EQ(m3dAnnotationFeatureC(features.getAnnotation(0).getNodeHandle(), 0).scale(2.0), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), cases[0].after);
}

TEST_F(m3dAnnotationSetsCTest, setsAreFoundByPositionAndByKind) {
    metaObjectC tree = parsed(kSets);
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    EXPECT_EQ(sets.count(), 4);
    EXPECT_EQ(sets.getSet(1).getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(sets.getSet(4).hasNode(), 0);
    EXPECT_EQ(sets.getSetOfKind(mzComStringC("ANNOTATIONSETEDGE")).getNodeHandle(),
              tree.childAtPosition(2));
    const metaTreePtrT threads =
        sets.getSetOfKind(mzComStringC("ANNOTATIONSETTHREAD")).getNodeHandle();
    EXPECT_EQ(threads, tree.childAtPosition(4)) << "a missing kind is appended last";
    EXPECT_EQ(sets.getSetOfKind(mzComStringC("ANNOTATIONSETTHREAD")).getNodeHandle(), threads)
        << "and found afterwards";
    EXPECT_EQ(sets.count(), 5);

    const m3dAnnotationSetC edges = sets.getSet(2);
    EXPECT_EQ(edges.count(), 2);
    EXPECT_EQ(edges.getAnnotation(1).getNodeHandle(),
              metaApi::getNext(metaApi::getFirstChild(tree.childAtPosition(2))))
        << "the index-th child whatever its tag";
    EXPECT_FALSE(edges.getAnnotation(0).owns());
    EXPECT_EQ(edges.getFirstAnnotation().getNodeHandle(),
              metaApi::getFirstChild(tree.childAtPosition(2)));
}

TEST_F(m3dAnnotationSetsCTest, addSetAppendsANewSetAlsoWhenTheKindExists) {
    metaObjectC tree = parsed("ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD()))");
    m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    const m3dAnnotationSetC added = sets.addSet(mzComStringC("ANNOTATIONSETTHREAD"));
    EXPECT_EQ(added.getNodeHandle(), tree.childAtPosition(1));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD()) ANNOTATIONSETTHREAD())");
    EXPECT_EQ(added.getFirstAnnotation().hasNode(), 0);
    EXPECT_EQ(m3dAnnotationSetsC(0, 0).addSet(mzComStringC("ANNOTATIONSETTHREAD")).hasNode(), 0);
}

TEST_F(m3dAnnotationSetsCTest, aThreadReachesItsSpecificationThroughTheContainer) {
    metaObjectC tree = parsed("ANNOTATIONTHREAD(ANNOTATIONTHREADSPEC("
                              "ANNOTATIONCONTHREADSPEC(THDIA(8)) ANNOTATIONCYLTHREADSPEC()))");
    m3dAnnotationThreadC thread(tree.getNodeHandle(), 0);
    EXPECT_EQ(thread.getSpecification().getNodeHandle(),
              metaApi::getFirstChild(tree.childAtPosition(0)))
        << "the first child, whatever its kind";

    metaObjectC bare = parsed("ANNOTATIONTHREAD()");
    m3dAnnotationThreadC withoutSpecification(bare.getNodeHandle(), 0);
    EXPECT_EQ(withoutSpecification.getSpecification().hasNode(), 0);
    EXPECT_EQ(withoutSpecification.scale(2.0), 0) << "nothing to scale";
    EXPECT_EQ(rendered(bare.getNodeHandle()), "ANNOTATIONTHREAD(ANNOTATIONTHREADSPEC())");
}

} // namespace
