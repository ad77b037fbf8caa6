// Tests of the document's own geometry: the unit change scales every location and every vector
// in place (once, and never the invariant elements or the instances), refused and neutral unit
// bases change nothing, and the transform moves the root model's instances by copy on write.

#include "model/param/m3dParamDocumentC.h"

#include "metaTestSupport.h"
#include "paramFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dParamDocumentCGeometryTest = metaTreeTestC;

// No UNITBASE; the second number of the vector is scale-invariant, the second location a
// rotation.
constexpr char kInches[] = R"(PDOC(
  PDOCPREFS(ROOTMODEL("Pin"))
  PMODELIS(PPARTI(NAME("P") PFEATIREFS(0)))
  PANNOIS(PANNOI(PLOCATIONREF(0) PFEATUREVECTORREF(0)))
  PFEATVECDESCS(PFEATVECDESC(TYPE("Cyl")
    PFEATELDESCSD(PFEATVECDDESC(NAME("R") SCALEINV(0)) PFEATVECDDESC(NAME("A") SCALEINV(1)))))
  PFEATVECS(PFEATVEC(TYPE("Cyl") PDELS(25.4 90) PLELS(3) PV3ELS(POINT3D(25.4 0 50.8))))
  PFEATIS(PFEATI(PFEATUREVECTORREF(0) PLOCATIONREF(0)))
  PLOCS(PLOC(TYPE(2) PLOCVALS(25.4 50.8 76.2)) PLOC(TYPE(4) PLOCVALS(30 0 0)))))";

std::string renderedChild(m3dParamDocumentC& document, const char* key) {
    return rendered(document.object().childByName(key));
}

TEST_F(m3dParamDocumentCGeometryTest, aUnitChangeScalesLocationsAndVectorsOnce) {
    metaObjectC tree = parsed(kInches);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::string instances = renderedChild(document, "PFEATIS") +
                                  renderedChild(document, "PMODELIS") +
                                  renderedChild(document, "PANNOIS");
    document.setUnitBase(25.4, false);

    m3dParamLocationC position = document.getLocation(0);
    EXPECT_NEAR(position.getX(), 1.0, 1e-12);
    EXPECT_NEAR(position.getY(), 2.0, 1e-12);
    EXPECT_NEAR(position.getZ(), 3.0, 1e-12);
    EXPECT_EQ(document.getLocation(1).getValue(0), 30.0) << "angles never scale";
    m3dParamFeatureVectorC vector = document.getFeatureVector(0);
    EXPECT_NEAR(vector.getDoubleElement(0), 1.0, 1e-12);
    EXPECT_EQ(vector.getDoubleElement(1), 90.0) << "scale-invariant";
    EXPECT_EQ(vector.getLongElement(0), 3);
    const vectorC3d<double> point = vector.getVector3dElement(0);
    EXPECT_NEAR(point.x, 1.0, 1e-12);
    EXPECT_NEAR(point.z, 2.0, 1e-12);
    EXPECT_EQ(document.getParamPreferences().getUnitBase(), 25.4);
    EXPECT_EQ(renderedChild(document, "PFEATIS") + renderedChild(document, "PMODELIS") +
                  renderedChild(document, "PANNOIS"),
              instances)
        << "instances are not visited";

    const std::string once = rendered(tree.getNodeHandle());
    document.setUnitBase(25.4, false);
    EXPECT_EQ(rendered(tree.getNodeHandle()), once) << "the same unit base again";
}

TEST_F(m3dParamDocumentCGeometryTest, neutralAndRefusedUnitBasesChangeNothing) {
    const double refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (double unitBase : refused) {
        metaObjectC tree = parsed(kInches);
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        const std::string before = rendered(tree.getNodeHandle());
        document.setUnitBase(unitBase, true);
        EXPECT_EQ(rendered(tree.getNodeHandle()), before) << unitBase;
    }
}

// A usable unit base whose rescale a length would not survive finite (1e300 times 1e10) is
// refused before anything is written: no unit base is stored, no preference is made.
TEST_F(m3dParamDocumentCGeometryTest, aUnitBaseWhoseRescaleWouldNotBeFiniteChangesNothing) {
    std::string huge = kInches;
    const std::string lengths = "PDELS(25.4 90)";
    huge.replace(huge.find(lengths), lengths.size(), "PDELS(1e+300 90)");
    metaObjectC tree = parsed(huge);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    document.setUnitBase(1e-10, false);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
    document.setUnitBase(1e10, false);
    EXPECT_EQ(document.getParamPreferences().getUnitBase(), 1e10) << "a shrinking rescale is taken";
}

TEST_F(m3dParamDocumentCGeometryTest, aTransformWithoutRootModelChangesNothing) {
    metaObjectC tree = parsed(
        R"(PDOC(PDOCPREFS(ROOTMODEL("Gone")) PMODELS(PPART(NAME("Pin") PMODELIREFS(0)))
           PMODELIS(PPARTI(NAME("P") PFEATIREFS(0))) PFEATIS(PFEATI(PLOCATIONREF(0)))
           PLOCS(PLOC(TYPE(2) PLOCVALS(1 2 3)))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][2] = 5.0;
    EXPECT_EQ(document.transform(shift), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

TEST_F(m3dParamDocumentCGeometryTest, aTransformMovesTheRootModelsInstancesByCopy) {
    metaObjectC tree = parsed(paramFixtures::kPinFamily);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    std::vector<int32_t> vectorsBefore;
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = document.getModelInstance(i);
        for (int32_t j = 0; j < instance.getFeatureInstanceRefCount(); ++j) {
            vectorsBefore.push_back(instance.getFeatureInstance(j).getFeatureVectorRef());
        }
    }
    matrixC4x4<double> shift = matrixC4x4<double>::identity();
    shift.m[3][2] = 5.0;
    EXPECT_EQ(document.transform(shift), 1);

    ASSERT_EQ(document.getLocationCount(), 2) << "one location appended";
    m3dParamLocationC moved = document.getLocation(1);
    EXPECT_EQ(moved.getType(), 2);
    EXPECT_EQ(moved.getZ(), 5.0);
    EXPECT_EQ(document.getLocation(0).getZ(), 0.0);
    EXPECT_EQ(document.getFeatureVectorCount(), 5) << "the vectors hold no vector elements";
    std::vector<int32_t> vectorsAfter;
    for (int32_t i = 0; i < document.getModelInstanceCount(); ++i) {
        m3dParamModelInstanceC instance = document.getModelInstance(i);
        for (int32_t j = 0; j < instance.getFeatureInstanceRefCount(); ++j) {
            m3dParamFeatureInstanceC featureInstance = instance.getFeatureInstance(j);
            EXPECT_EQ(featureInstance.getLocationRef(), 1) << i << "/" << j;
            vectorsAfter.push_back(featureInstance.getFeatureVectorRef());
        }
    }
    EXPECT_EQ(vectorsAfter, vectorsBefore);
    EXPECT_EQ(document.getFeatureInstance(0).getLocationRef(), 0) << "the originals stay";
}

} // namespace
