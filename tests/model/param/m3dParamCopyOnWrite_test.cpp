// Tests of the copy-on-write scale and transform of instances: a feature instance shared by two
// model instances is copied for the one moved and the copy reused for the other, a scale by 1
// changes nothing, annotation instances sharing a location come to share its moved copy, an
// instance whose references name nothing is left as it is, and a vector with more elements is
// never taken for a shorter one.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"
#include "paramFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dParamCopyOnWriteTest = metaTreeTestC;

// Model instances A and B both name feature instance 0.
constexpr char kSharedFeatureInstance[] = R"(PDOC(
  PMODELS(PPART(NAME("M") PMODELIREFS(0 1)))
  PMODELIS(PPARTI(NAME("A") PFEATIREFS(0)) PPARTI(NAME("B") PFEATIREFS(0)))
  PFEATS(PFEAT(NAME("Body") TYPE("Cylinder") PFEATIREFS(0)))
  PFEATIS(PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(0) PLOCATIONREF(0)))
  PFEATVECS(PFEATVEC(TYPE("Cylinder") PDELS(5 20)))
  PLOCS(PLOC(TYPE(2) PLOCVALS(1 2 3)))))";

std::vector<int32_t> idsOf(m3dParamFeatureInstanceReferencesC list) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.count(); ++i) {
        ids.push_back(list.at(i));
    }
    return ids;
}

TEST_F(m3dParamCopyOnWriteTest, aSharedFeatureInstanceIsCopiedOnceForTheInstancesMoved) {
    metaObjectC tree = parsed(kSharedFeatureInstance);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelInstanceC a = document.getModelInstance(0);
    m3dParamModelInstanceC b = document.getModelInstance(1);
    const std::string shared = rendered(document.getFeatureInstance(0).getNodeHandle());

    EXPECT_EQ(a.scale(2.0), 1);
    ASSERT_EQ(document.getFeatureInstanceCount(), 2) << "one copy appended";
    EXPECT_EQ(idsOf(a.getFeatureInstanceRefs()), std::vector<int32_t>{1});
    EXPECT_EQ(idsOf(b.getFeatureInstanceRefs()), std::vector<int32_t>{0});
    EXPECT_EQ(idsOf(document.getFeature(0).getFeatureInstanceRefs()), (std::vector<int32_t>{0, 1}))
        << "the feature lists the copy";
    EXPECT_EQ(rendered(document.getFeatureInstance(0).getNodeHandle()), shared);
    m3dParamFeatureInstanceC copy = document.getFeatureInstance(1);
    EXPECT_EQ(copy.getLocation().getX(), 2.0);
    EXPECT_EQ(copy.getFeatureVector().getDoubleElement(1), 40.0);
    EXPECT_EQ(document.getFeatureVector(0).getDoubleElement(1), 20.0);

    EXPECT_EQ(b.scale(2.0), 1);
    EXPECT_EQ(document.getFeatureInstanceCount(), 2) << "the second finds the copy";
    EXPECT_EQ(idsOf(b.getFeatureInstanceRefs()), std::vector<int32_t>{1});
    EXPECT_EQ(document.getLocationCount(), 2);
    EXPECT_EQ(document.getFeatureVectorCount(), 2);
    EXPECT_EQ(rendered(document.getFeatureInstance(0).getNodeHandle()), shared);
}

TEST_F(m3dParamCopyOnWriteTest, scalingByOneWithoutDuplicatesChangesNoListAndNoCount) {
    metaObjectC tree = parsed(paramFixtures::kPinFamily);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    std::vector<std::vector<int32_t>> before;
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        before.push_back(idsOf(document.getModelInstance(i).getFeatureInstanceRefs()));
    }
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        EXPECT_EQ(document.getModelInstance(i).scale(1.0), 1);
    }
    EXPECT_EQ(document.getFeatureInstanceCount(), 5);
    EXPECT_EQ(document.getLocationCount(), 1);
    EXPECT_EQ(document.getFeatureVectorCount(), 5);
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        EXPECT_EQ(idsOf(document.getModelInstance(i).getFeatureInstanceRefs()), before[i]) << i;
    }
    EXPECT_EQ(idsOf(document.getFeature(0).getFeatureInstanceRefs()),
              (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(m3dParamCopyOnWriteTest, annotationInstancesSharingALocationShareItsScaledCopy) {
    metaObjectC tree = parsed(R"(PDOC(
      PANNOS(PANNO(TYPE(3) PANNOIREFS(0 1)))
      PANNOIS(PANNOI(PANNOREF(0) PLOCATIONREF(0) PFEATUREVECTORREF(0))
              PANNOI(PANNOREF(0) PLOCATIONREF(0) PFEATUREVECTORREF(0)))
      PFEATVECS(PFEATVEC(TYPE("Note") PDELS(4)))
      PLOCS(PLOC(TYPE(2) PLOCVALS(1 2 3)))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamAnnotationC annotation = document.getAnnotation(0);
    EXPECT_EQ(annotation.scale(2.0), 1);
    ASSERT_EQ(document.getLocationCount(), 2);
    m3dParamLocationC moved = document.getLocation(1);
    EXPECT_EQ(moved.getX(), 2.0);
    EXPECT_EQ(moved.getY(), 4.0);
    EXPECT_EQ(moved.getZ(), 6.0);
    EXPECT_EQ(document.getLocation(0).getX(), 1.0) << "the shared location is kept";
    EXPECT_EQ(document.getFeatureVectorCount(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        m3dParamAnnotationInstanceC instance = document.getAnnotationInstance(i);
        EXPECT_EQ(instance.getLocationRef(), 1) << i;
        EXPECT_EQ(instance.getFeatureVectorRef(), 1) << i;
        EXPECT_EQ(instance.getAnnotationType(), 3) << i;
    }
    EXPECT_EQ(document.getAnnotationInstanceCount(), 2);
}

TEST_F(m3dParamCopyOnWriteTest, anInstanceWhoseReferencesNameNothingIsLeftByteIdentical) {
    metaObjectC tree = parsed(R"(PDOC(
      PFEATS(PFEAT(NAME("Body") TYPE("Cylinder") PFEATIREFS(0)))
      PFEATIS(PFEATI(PFEATUREREF(0) PFEATUREVECTORREF(9) PLOCATIONREF(7) PANNOIREFS()))
      PFEATVECS(PFEATVEC(TYPE("Cylinder") PDELS(5 20)))
      PLOCS(PLOC(TYPE(2) PLOCVALS(1 2 3)))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    m3dParamFeatureInstanceC instance = document.getFeatureInstance(0);
    EXPECT_EQ(instance.scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][0] = 4.0;
    EXPECT_EQ(instance.transform(shift), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

TEST_F(m3dParamCopyOnWriteTest, aVectorWithAnExtraElementIsNotReusedForAShorterOne) {
    metaObjectC tree = parsed(R"(PDOC(
      PFEATIS(PFEATI(PFEATUREVECTORREF(0)) PFEATI(PFEATUREVECTORREF(0)))
      PFEATVECS(PFEATVEC(TYPE("T") PDELS(5)) PFEATVEC(TYPE("T") PDELS(10 7))
                PFEATVEC(TYPE("T") PDELS(10)))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureInstanceC instance = document.getFeatureInstance(0);
    EXPECT_EQ(scaleInstanceFeatureVector(instance, 2.0), 1);
    EXPECT_EQ(instance.getFeatureVectorRef(), 2) << "the equal vector, not the longer one";
    EXPECT_EQ(document.getFeatureVectorCount(), 3);

    pageMemC<m3dParamFeatureInstanceC> naming =
        document.getFeatureVector(0).getReferencingFeatureInstances();
    ASSERT_EQ(naming.count(), 1U);
    EXPECT_EQ(naming.at(0).getNodeHandle(), document.getFeatureInstance(1).getNodeHandle());
}

TEST_F(m3dParamCopyOnWriteTest, featureReadsAndSearchesFollowTheReferences) {
    metaObjectC tree = parsed(paramFixtures::kPinFamily);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelC pin = document.getModel(0);
    m3dParamModelInstanceC first = document.getModelInstance(0);
    EXPECT_EQ(document.getFeature(pin, metaTestSupport::text("Hole")).getNodeHandle(),
              document.getFeature(1).getNodeHandle());
    EXPECT_EQ(pin.findFeatureByName(metaTestSupport::text("hole")).hasNode(), 0);
    m3dParamFeatureInstanceC hole =
        document.getFeatureInstance(first, metaTestSupport::text("Hole"));
    EXPECT_EQ(hole.getNodeHandle(), document.getFeatureInstance(3).getNodeHandle());
    EXPECT_EQ(hole.getFeatureType().toUtf8(), "Cylinder");
    m3dParamFeatureC body = document.getFeature(0);
    EXPECT_EQ(first.findFeatureInstance(body).getNodeHandle(),
              document.getFeatureInstance(0).getNodeHandle());
    pageMemC<m3dParamModelInstanceC> users = hole.getModelInstances();
    ASSERT_EQ(users.count(), 1U);
    EXPECT_EQ(users.at(0).getNodeHandle(), first.getNodeHandle());
    EXPECT_EQ(document.getFeatureInstance(0).findFeatureInstanceRef(0, 0), -1);
    EXPECT_EQ(body.findFeatureInstanceRef(0, 1), 1);
}

TEST_F(m3dParamCopyOnWriteTest, modelInstancesFindAnnotationAndAttachmentInstances) {
    metaObjectC tree = parsed(R"(PDOC(
      PANNOS(PANNO(TYPE(1)) PANNO(TYPE(1)))
      PANNOIS(PANNOI(PANNOREF(1)) PANNOI(PANNOREF(0)))
      PATTACHS(PATTACH(IDENT("abc")) PATTACH(IDENT("xyz")))
      PATTACHIS(PATTACHI(PATTACHREF(1)) PATTACHI(PATTACHREF(0)))
      PMODELIS(PPARTI(PANNOIREFS(0 1) PATTACHIREFS(0 1)))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamModelInstanceC instance = document.getModelInstance(0);
    EXPECT_EQ(instance.findAnnotationInstance(document.getAnnotation(0)).getNodeHandle(),
              document.getAnnotationInstance(1).getNodeHandle())
        << "the same node, though both annotations are equal";
    metaObjectC other = parsed("PANNO(TYPE(1))");
    EXPECT_EQ(
        instance.findAnnotationInstance(m3dParamAnnotationC(other.getNodeHandle(), 0)).hasNode(),
        0);
    EXPECT_EQ(instance.findAttachmentInstanceByIdent(metaTestSupport::text("abc")).getNodeHandle(),
              document.getAttachmentInstance(1).getNodeHandle());
    EXPECT_EQ(instance.findAttachmentInstanceByIdent(metaTestSupport::text("ABC")).hasNode(), 0);
    m3dParamAttachmentC xyz = document.getAttachment(1);
    EXPECT_EQ(instance.findAttachmentInstance(xyz).getNodeHandle(),
              document.getAttachmentInstance(0).getNodeHandle());
    EXPECT_EQ(document.getAttachmentInstance(0).getIdent().toUtf8(), "xyz");
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(xyz.scale(2.0), 1);
    EXPECT_EQ(document.getAttachmentInstance(0).scale(2.0), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

} // namespace
