// Tests of the tag constants of the sketch, plane and collection classes: each names the tag of
// its nodes, and where the class is registered the registry binds that same tag to it.

#include "model/features/m3dArcC.h"
#include "model/features/m3dCenterLineC.h"
#include "model/features/m3dCircleC.h"
#include "model/features/m3dFeatureBaseCollectionC.h"
#include "model/features/m3dLoopC.h"
#include "model/features/m3dPartItemsC.h"
#include "model/features/m3dPlaneC.h"
#include "model/features/m3dSketchC.h"
#include "model/features/m3dSketchOnC.h"

#include "model/m2d/mBaseShape2dC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using featureKeywordTest = metaTestSupport::metaTreeTestC;

// Whether the family's prototype for the tag is of class T.
template <class T, class Family> bool boundIn(const mzComStringC& tag) {
    const metaObjectPrototypeLeaseC lease(Family::familyIndex(Family::kFamilyName), tag);
    return lease.as<T>() != nullptr;
}

// The class's keyword is the tag, and the three families bind it to the class as told.
template <class T>
void expectTag(const char* tag, bool inFeatures, bool inGeometry, bool inShapes) {
    const mzComStringC keyword = T::keyword();
    EXPECT_EQ(keyword.toUtf8(), tag);
    EXPECT_EQ((boundIn<T, m3dFeatGenC>(keyword)), inFeatures) << tag << " among the features";
    EXPECT_EQ((boundIn<T, m3dGeomOpBaseC>(keyword)), inGeometry) << tag << " among the 3D nodes";
    EXPECT_EQ((boundIn<T, mBaseShape2dC>(keyword)), inShapes) << tag << " among the 2D shapes";
}

TEST_F(featureKeywordTest, eachClassNamesItsTagAndTheRegistryBindsItThere) {
    // clang-format off
    //                                             features geometry shapes
    expectTag<m3dSketchC>("SKETCH",                true,  true,  false);
    expectTag<m3dPlaneC>("PLANE",                  true,  true,  false);
    expectTag<m3dSketchOnC>("SKETCHON",            false, true,  false);
    expectTag<m3dPartItemsC>("ITEMS",              false, true,  false);
    expectTag<m3dCenterLineC>("CENTER",            false, false, true);
    expectTag<m3dLineC>("LINE",                    false, false, false);
    expectTag<m3dArcC>("ARC",                      false, false, false);
    expectTag<m3dCircleC>("CIRCLE",                false, false, false);
    expectTag<m3dLoopC>("LOOP",                    false, false, false);
    expectTag<m3dSketchShapeCollectionC>("SKETCHSHAPECOL", false, false, false);
    expectTag<m3dSketchOnFaceParamC>("FACE",       false, false, false);
    expectTag<m3dFeatAlternateHistoryC>("HISTORY", false, false, false);
    // clang-format on
}

} // namespace
