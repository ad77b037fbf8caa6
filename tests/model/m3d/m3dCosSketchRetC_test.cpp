// Tests of the reading of collected cosmetic sketches from their container: counted and indexed
// among the "ANNOTATIONCOSSKETCH" children only.

#include "model/m3d/m3dCosSketchRetC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;

using m3dCosSketchRetCTest = metaTreeTestC;

TEST_F(m3dCosSketchRetCTest, resultsAreIndexedAmongTheCosmeticSketchesOnly) {
    metaObjectC tree = parsed("OUT(ANNOTATIONCOSSKETCH(COSSKETCHOWNERPARTNR(2)) NAME(\"x\")"
                              " ANNOTATIONCOSSKETCH(COSSKETCHOWNERPARTNR(3)))");
    const metaObjKeyContainerC out(tree.getNodeHandle(), 0);
    EXPECT_EQ(countCosmeticSketchResults(out), 2);
    const m3dCosSketchRetC second = getCosmeticSketchResult(out, 1);
    EXPECT_EQ(second.getNodeHandle(), tree.childAtPosition(2));
    EXPECT_FALSE(second.owns());
    EXPECT_EQ(getCosmeticSketchResult(out, 2).hasNode(), 0);
    EXPECT_EQ(countCosmeticSketchResults(metaObjKeyContainerC()), 0);
}

} // namespace
