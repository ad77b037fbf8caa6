// Tests of feature vectors and their descriptors: element reads by index (integers truncated,
// defaults and flags for what is missing, no point created), reads by name through the
// descriptor found by TYPE, the invariance flags and the tag rules of the descriptor lists, and
// the copy-on-write transform of an instance's vector under each combination of flags.

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dParamFeatureVectorCTest = metaTreeTestC;

// Numbers are cut rather than rounded, so 2.9 reads 2 and -2.9 reads -2. The reads report through
// the global metaValueValid, so a check of it must stand directly after the read it belongs to;
// another read put in between would overwrite the result.
TEST_F(m3dParamFeatureVectorCTest, elementsReadByIndexWithTheirDefaults) {
    metaObjectC tree = parsed("PFEATVEC(PLELS(2.9 -2.9) PDELS(1.5 0 2.5) PSELS(\"a\") "
                              "PV2ELS(POINT(1 2 3) POINT(4 5)) PV3ELS(POINT3D(1 2 3)))");
    m3dParamFeatureVectorC vector(tree.getNodeHandle(), 0);
    EXPECT_EQ(vector.getLongElement(0), 2);
    EXPECT_EQ(vector.getLongElement(1), -2) << "truncated toward zero";
    EXPECT_EQ(vector.getDoubleElement(5), 0.0);
    EXPECT_EQ(metaValueValid, 0);
    // The middle number of PDELS(1.5 0 2.5) equals the default a missing element gives, so the
    // flag is the one way to tell the two apart.
    EXPECT_EQ(vector.getDoubleElement(1), 0.0);
    EXPECT_EQ(metaValueValid, 1) << "a stored 0 is there";
    EXPECT_EQ(vector.getDoubleElement(-1), 0.0);
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(vector.getStringElement(0).toUtf8(), "a");
    // The list holds one text, so index 1 is past its end and gives the default with the flag at
    // 0.
    EXPECT_EQ(vector.getStringElement(1).toUtf8(), "");
    EXPECT_EQ(metaValueValid, 0);

    // The tree is rendered before the point reads and compared after them, because a read that
    // added a missing POINT would show as changed text.
    const std::string before = rendered(tree.getNodeHandle());
    EXPECT_EQ(vector.getVector2dElement(0), vectorC2d<double>(0, 0)) << "three numbers";
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(vector.getVector2dElement(1), vectorC2d<double>(4, 5));
    EXPECT_EQ(metaValueValid, 1);
    EXPECT_EQ(vector.getVector2dElement(7), vectorC2d<double>(0, 0));
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(vector.getVector3dElement(0), vectorC3d<double>(1, 2, 3));
    EXPECT_EQ(vector.getVector3dElement(3), vectorC3d<double>(0, 0, 0));
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "index reads create no point";
    // The count takes in POINT(1 2 3), which the read at index 0 refused, so a count of 2 does not
    // promise two readable points.
    EXPECT_EQ(vector.countVector2dElements(), 2);
    EXPECT_EQ(vector.countDoubleElements(), 3);
}

// Three vectors share the integers 3 0 1 and differ in TYPE: one equals the descriptor's, one
// differs in case and one has none. The descriptor lists carry children that do not fit, OTHER
// among the number descriptors and the bare 7 among the integer names, to show which lists skip
// them and which count them.
constexpr char kDescribed[] = R"(PDOC(
  PFEATVECDESCS(
    PFEATVECDESC(TYPE("Cylinder")
      PFEATELDESCSD(PFEATVECDDESC(NAME("Radius") SCALEINV(0.5)) OTHER(NAME("Stray"))
                    PFEATVECDDESC(NAME("Angle") SCALEINV(2)))
      PFEATELDESCSL("Count" 7 "Negative")
      PFEATELDESCSV2(PFEAETVECV2DESC(NAME("Tip") ROTINV(1)))))
  PFEATVECS(PFEATVEC(TYPE("Cylinder") PDELS(5 90) PLELS(3 0 1))
            PFEATVEC(TYPE("cylinder") PLELS(3 0 1))
            PFEATVEC(PLELS(3 0 1)))))";

// A name is turned into an index by the descriptor's list, and that index then reads the vector's
// own list. "Negative" is child 2 of PFEATELDESCSL, so it reads element 2 of PLELS(3 0 1), which
// is 1.
TEST_F(m3dParamFeatureVectorCTest, elementsByNameGoThroughTheDescriptorOfTheType) {
    metaObjectC tree = parsed(kDescribed);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureVectorC described = document.getFeatureVector(0);
    EXPECT_EQ(described.getLongElementByName(text("Negative")), 1);
    EXPECT_EQ(metaValueValid, 1);
    EXPECT_EQ(described.indexOfLongElement(text("Negative")), 2) << "every child is a name";
    // OTHER lies between the two number descriptors but takes no index, so Angle has index 1 and
    // reads the 90 of PDELS(5 90). Counted, it would push Angle to 2, past the end of the values.
    EXPECT_EQ(described.getDoubleElementByName(text("Angle")), 90.0);
    EXPECT_EQ(described.indexOfDoubleElement(text("Stray")), -1) << "another tag is no element";
    EXPECT_EQ(described.getDoubleElementName(1).toUtf8(), "Angle");
    EXPECT_EQ(described.getDoubleElementName(2).toUtf8(), "");
    EXPECT_EQ(metaValueValid, 0);
    EXPECT_EQ(described.getLongElementByName(text("negative")), 0) << "names compare exactly";
    EXPECT_EQ(metaValueValid, 0);

    struct caseS {
        const char* label;
        int32_t vector;
    };
    // Both vectors hold the same integers as the first one, so a default here comes from the
    // descriptor not being found and not from a missing value.
    for (const caseS& c : {caseS{"a TYPE differing in case", 1}, caseS{"no TYPE", 2}}) {
        m3dParamFeatureVectorC vector = document.getFeatureVector(c.vector);
        EXPECT_EQ(vector.getLongElementByName(text("Negative")), 0) << c.label;
        EXPECT_EQ(metaValueValid, 0) << c.label;
        EXPECT_EQ(vector.isDoubleElementScaleInvariant(0), 0) << c.label;
    }
}

TEST_F(m3dParamFeatureVectorCTest, flagsTruncateAndListsCountByTheirRule) {
    metaObjectC tree = parsed(kDescribed);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureVectorDescC descriptor = document.getFeatureVectorDesc(0);
    // SCALEINV(0.5) is cut to 0, yet the flag says the value is stored. A caller that looks at the
    // number alone cannot tell this from an absent flag.
    EXPECT_EQ(descriptor.isDoubleElementScaleInvariant(0), 0) << "0.5 reads 0";
    EXPECT_EQ(metaValueValid, 1);
    // The stored 2 comes back as 2, not as 1, so callers should test for nonzero instead of
    // comparing with 1.
    EXPECT_EQ(descriptor.isDoubleElementScaleInvariant(text("Angle")), 2);
    EXPECT_EQ(descriptor.isDoubleElementScaleInvariant(5), 0);
    EXPECT_EQ(metaValueValid, 0);
    // The setter answers 1 even for element 5, which does not exist, and the count after it shows
    // that no descriptor was added. The answer is therefore no proof that something was written.
    EXPECT_EQ(descriptor.setDoubleElementScaleInvariant(5, 1), 1);
    EXPECT_EQ(descriptor.countDoubleElementDescs(), 2) << "the stray child is not counted";
    EXPECT_EQ(descriptor.countLongElementDescs(), 3) << "any child names an integer element";
    // Child 1 is the number 7: it is counted and keeps its position, but has no text to give as a
    // name.
    EXPECT_EQ(descriptor.getLongElementDescName(1).toUtf8(), "");
    EXPECT_EQ(descriptor.isVector2dElementRotationInvariant(text("Tip")), 1);
    EXPECT_EQ(descriptor.isVector2dElementTranslationInvariant(text("Tip")), 0);
    EXPECT_EQ(metaValueValid, 0) << "a flag that is not stored";

    m3dParamFeatureVectorC vector = document.getFeatureVector(0);
    EXPECT_EQ(vector.isDoubleElementScaleInvariant(text("Angle")), 2);
    // Comparing node handles shows that the vector reaches the very descriptor node of the
    // document, not an equal one.
    EXPECT_EQ(vector.getFeatureVectorDesc().getNodeHandle(), descriptor.getNodeHandle());

    // The three numbers are the scale, translation and rotation flags in that order, as the reads
    // below show. The fixture has no list of 3D descriptors, so the call also has to provide one.
    EXPECT_EQ(descriptor.addVector3dElementDesc(text("Axis"), 1, 0, 1), 1);
    EXPECT_EQ(descriptor.isVector3dElementScaleInvariant(0), 1);
    EXPECT_EQ(descriptor.isVector3dElementTranslationInvariant(0), 0);
    EXPECT_EQ(metaValueValid, 1) << "stored as given";
    EXPECT_EQ(descriptor.isVector3dElementRotationInvariant(text("Axis")), 1);
    // The new descriptor is read back at index 2, behind Radius and Angle, because the stray child
    // is passed over here too.
    EXPECT_EQ(descriptor.addDoubleElementDesc(text("Height"), 0), 1);
    m3dParamFeatureVectorDoubleElementDescC height =
        descriptor.getDoubleElementDescs().getElementDescAt(2);
    EXPECT_EQ(height.hasChildNamed(text("ROTINV")), 0) << "a number's turn flag stays absent";
    EXPECT_EQ(height.getElementName().toUtf8(), "Height");
}

// Points are row vectors multiplied from the left. The point (1, 0) picks the first row of the
// turn and becomes (0, 1), then the move by (10, 20) gives (10, 21). Without the turn it is (11,
// 20). Moving before turning would give another point, so the first case also fixes the order.
TEST_F(m3dParamFeatureVectorCTest, anInstanceTransformTurnsThenMovesByTheFlags) {
    struct caseS {
        const char* label;
        int32_t rotationInvariant;
        int32_t translationInvariant;
        vectorC2d<double> expected;
    };
    const caseS cases[] = {
        {"turned and moved", 0, 0, {10, 21}},
        {"only moved", 1, 0, {11, 20}},
        {"only turned", 0, 1, {0, 1}},
        {"neither", 1, 1, {1, 0}},
    };
    matrixC4x4<double> turn = matrixC4x4<double>::identity();
    turn.m[0][0] = 0;
    turn.m[0][1] = 1;
    turn.m[1][0] = -1;
    turn.m[1][1] = 0;
    // The translation stands in the last row, as the row vector convention needs.
    turn.m[3][0] = 10;
    turn.m[3][1] = 20;
    turn.m[3][2] = 30;
    for (const caseS& c : cases) {
        const std::string document =
            "PDOC(PFEATVECDESCS(PFEATVECDESC(TYPE(\"T\") PFEATELDESCSV2(PFEAETVECV2DESC("
            "NAME(\"p\") ROTINV(" +
            std::to_string(c.rotationInvariant) + ") TRANSINV(" +
            std::to_string(c.translationInvariant) +
            "))))) PFEATVECS(PFEATVEC(TYPE(\"T\") PV2ELS(POINT(1 0)))) "
            "PFEATIS(PFEATI(PFEATUREVECTORREF(0))))";
        metaObjectC tree = parsed(document);
        m3dParamDocumentC doc(tree.getNodeHandle(), 0);
        m3dParamFeatureInstanceC instance = doc.getFeatureInstance(0);
        // The answer is 1 in all four cases, including the one where both flags are set and
        // nothing changes.
        EXPECT_EQ(transformInstanceFeatureVector(instance, turn), 1) << c.label;
        const int32_t named = instance.getFeatureVectorRef();
        m3dParamFeatureVectorC moved = doc.getFeatureVector(named);
        const vectorC2d<double> p = moved.getVector2dElement(0);
        EXPECT_NEAR(p.x, c.expected.x, 1e-12) << c.label;
        EXPECT_NEAR(p.y, c.expected.y, 1e-12) << c.label;
        // A changed vector is appended behind the single existing one and the instance is pointed
        // at index 1. With both flags set the reference stays 0.
        EXPECT_EQ(named, c.rotationInvariant != 0 && c.translationInvariant != 0 ? 0 : 1)
            << c.label << ": an unchanged vector is itself";
        EXPECT_EQ(doc.getFeatureVector(0).getVector2dElement(0), vectorC2d<double>(1, 0))
            << c.label << ": the named vector never changes";
        if (named != 0) {
            EXPECT_EQ(moved.hasChildNamed(text("PSELS")), 0) << c.label << ": a new vector "
                                                             << "gets no list without texts";
        }
    }
}

// Points are addressed by their position among the points, numbers by their position among all
// children. So point 1 is POINT(3 4), although it is child 2, while 7.5 is read at child position
// 3.
TEST_F(m3dParamFeatureVectorCTest, theListOperationsReachPointsAndNumbersByPosition) {
    metaObjectC tree = parsed("L(POINT(1 2) X(0) POINT(3 4) 7.5)");
    metaObjKeyContainerC list(tree.getNodeHandle(), 0);
    EXPECT_EQ(countPoint2d(list), 2);
    setPoint2dAt(list, 1, {5, 6});
    // There is no fifth point, so this write must vanish without adding one; the child count of 6
    // below confirms it.
    setPoint2dAt(list, 4, {9, 9});
    appendPoint3d(list, {1, 2, 3});
    EXPECT_EQ(countPoint3d(list), 1);
    appendDoubleValue(list, 8.5);
    metaObjListContainerC values(tree.getNodeHandle(), 0);
    int32_t found = 0;
    EXPECT_EQ(getDoubleValueAt(values, 3, &found), 7.5);
    EXPECT_EQ(found, 1);
    // A write past the end reports found as 0 and does not extend the list.
    setDoubleValueAt(values, 9, 1.0, &found);
    EXPECT_EQ(found, 0);
    // The 3D point was appended as child 4 and the number as child 5, so 8.5 is read at 5.
    EXPECT_EQ(getDoubleValueAt(values, 5, &found), 8.5);
    EXPECT_EQ(list.childCount(), 6) << "nothing but the two appended";
    EXPECT_EQ(m3dParamFeatureVectorVector2dElementsC(tree.getNodeHandle(), 0).elementAt(1, &found),
              vectorC2d<double>(5, 6));
    EXPECT_EQ(found, 1);
}

} // namespace
