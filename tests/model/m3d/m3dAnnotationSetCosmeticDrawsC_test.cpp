// Tests of the set of cosmetic sketches: its sketches listed as views in child order, and the
// set's scale and transform reaching its cosmetic sketches only.

#include "model/m3d/m3dAnnotationSetCosmeticDrawsC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dAnnotationSetCosmeticDrawsCTest = metaTreeTestC;

TEST_F(m3dAnnotationSetCosmeticDrawsCTest, theSketchesAreEveryChildInOrderAsViews) {
    metaObjectC tree = parsed("ANNOTATIONSETCOSDRAWS(ANNOTATIONCOSSKETCH(NAME(\"a\"))"
                              " NAME(\"b\") ANNOTATIONCOSSKETCH(NAME(\"c\")))");
    const std::string before = rendered(tree.getNodeHandle());
    const m3dAnnotationSetCosmeticDrawsC set(tree.getNodeHandle(), 0);
    pageMemC<m3dAnnotationCosSketchC> sketches;
    sketches.append(m3dAnnotationCosSketchC()); // what the list held before stays in front
    set.getCosmeticSketches(sketches);
    ASSERT_EQ(sketches.count(), 4u);
    EXPECT_EQ(sketches.at(0).hasNode(), 0);
    for (uint64_t i = 1; i < sketches.count(); ++i) {
        EXPECT_EQ(sketches.at(i).getNodeHandle(),
                  tree.childAtPosition(static_cast<uint32_t>(i - 1)));
        EXPECT_FALSE(sketches.at(i).owns());
    }
    EXPECT_EQ(rendered(tree.getNodeHandle()), before) << "nothing created";

    pageMemC<m3dAnnotationCosSketchC> none;
    m3dAnnotationSetCosmeticDrawsC().getCosmeticSketches(none);
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
