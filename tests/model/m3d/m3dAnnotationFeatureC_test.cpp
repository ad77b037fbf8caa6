// Tests of a feature's annotation sets: attribute entries with their FACD text, which no scale or
// transform touches; the thread set, made only where sets exist; the cosmetic sketches of a
// sketch feature and the drawing of one.

#include "model/features/m3dSketchC.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"
#include "model/m3d/m3dAnnotationFeatureC.h"
#include "model/m3d/m3dAnnotationSetFeatureC.h"
#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/matrixC4x4.h"

#include "model/meta/metaObjStrC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dAnnotationFeatureCTest = metaTreeTestC;

// The text form of an attribute instance, as the tree service writes it.
std::string attributeText() {
    // Parsing and rendering once brings the text into the service's own form, so a later rendering
    // can be compared with it byte for byte. It contains quotes and both whole and fractional
    // numbers, so lost escaping or a scaled value would show: 0.25 times 2.5, for instance, would
    // read 0.625.
    metaObjectC instance =
        parsed("RCCINS(NAME(\"SYS_FaceAttributeColor\") RCIPL(R(0.25) G(1.5) B(2)))");
    return rendered(instance.getNodeHandle());
}

// Puts an attribute entry and a face annotation side by side in four kinds of feature and moves
// the feature three times. The entry must stay as it was while its neighbour changes.
TEST_F(m3dAnnotationFeatureCTest, attributeEntriesStayByteForByteWhenTheFeatureMoves) {
    const mat4x4d moveAndScale = matrixOf({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1});
    // Each opening leaves the feature's bracket open; the text appended in the loop adds the
    // annotation sets and closes it.
    const char* const features[] = {
        "BASE(NAME(\"b\") TYP(EXTRUDE) PARAM(5 1 0)",
        "BLEND(NAME(\"r\") BLENDROUND(BLENDROUNDRAD(1))",
        "SKETCH(NAME(\"s\")",
        "FOEFEAT(NAME(\"f\")",
    };
    for (const char* opening : features) {
        metaObjectC tree =
            parsed(std::string(opening) + " ANNOTATIONSETS(ANNOTATIONSETFEAT(ANNOTATIONFEAT())"
                                          " ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 1 1)))))");
        const metaTreePtrT sets = tree.childNamedAt(mzComStringC("ANNOTATIONSETS"));
        m3dAnnotationSetFeatureC entries(
            metaObjectC(sets, 0).childNamedAt(m3dAnnotationSetFeatureC::keyword()), 0);
        m3dAnnotationFeatureC entry(entries.getAnnotation(0), 0);
        entry.setFacdString(mzComStringC::fromUtf8(attributeText().c_str()));
        // Taken after the FACD has been written, since that write itself changes the set's text.
        // The check below it reads the string back through the tree, so the quotes inside it are
        // known to have been stored correctly before anything moves.
        const std::string before = childText(sets, "ANNOTATIONSETFEAT");
        EXPECT_EQ(metaObjStrC(entry.childNamedAt(mzComStringC("FACD")), 0).getString().toUtf8(),
                  attributeText())
            << opening;

        m3dFeatGenC feature(tree.getNodeHandle(), 0);
        (void)feature.scale(2.5);
        (void)feature.transform(moveAndScale);
        // Also through the family, as a part's items are scaled.
        (void)m3dGeomOpBaseC(tree.getNodeHandle(), 0).scale(4);

        EXPECT_EQ(childText(sets, "ANNOTATIONSETFEAT"), before) << opening;
        // Guards against an empty success: if the calls did nothing, the entry would be unchanged
        // too. A point carried by all three calls goes from (1, 1, 1) to (2.5, 2.5, 2.5), then (6,
        // 7, 8), then (24, 28, 32).
        EXPECT_NE(childText(sets, "ANNOTATIONSETFACE"),
                  "ANNOTATIONSETFACE(ANNOTATIONFACE(POINT3D(1 1 1)))")
            << opening << ": the face annotation beside it does move";
    }
}

// Asking for the thread set can write to the tree, but within limits: with no ANNOTATIONSETS the
// result has no node and the feature stays as it was, and with one the missing ANNOTATIONSETTHREAD
// is appended.
TEST_F(m3dAnnotationFeatureCTest, theThreadSetIsMadeOnlyWhereSetsExist) {
    metaObjectC bare = parsed("DRILLING(NAME(\"d\"))");
    m3dGeomOpBaseC drilling(bare.getNodeHandle(), 0);
    EXPECT_EQ(drilling.getThreadAnnotationSet().hasNode(), 0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "DRILLING(NAME(\"d\"))") << "nothing made";

    metaObjectC withSets = parsed("BASE(NAME(\"b\") ANNOTATIONSETS(ANNOTATIONSETFACE()))");
    m3dGeomOpBaseC base(withSets.getNodeHandle(), 0);
    const m3dAnnotationSetThreadC first = base.getThreadAnnotationSet();
    const m3dAnnotationSetThreadC second = base.getThreadAnnotationSet();
    EXPECT_NE(first.m3dGeomOpBaseC::getNodeHandle(), 0u);
    // The second call finds the set that the first one made. Equal handles and the single
    // ANNOTATIONSETTHREAD in the text below rule out a new set per call.
    EXPECT_EQ(first.m3dGeomOpBaseC::getNodeHandle(), second.m3dGeomOpBaseC::getNodeHandle());
    EXPECT_EQ(childText(withSets.getNodeHandle(), "ANNOTATIONSETS"),
              "ANNOTATIONSETS(ANNOTATIONSETFACE() ANNOTATIONSETTHREAD())");
    EXPECT_EQ(m3dGeomOpBaseC().getThreadAnnotationSet().hasNode(), 0);
}

// Unlike the thread set, the cosmetic list creates what it needs: reading it from a bare sketch
// adds both ANNOTATIONSETS and the empty ANNOTATIONSETCOSDRAWS. Callers that only want to look
// therefore change the tree.
TEST_F(m3dAnnotationFeatureCTest, aSketchListsEveryChildOfItsCosmeticDrawings) {
    metaObjectC bare = parsed("SKETCH(NAME(\"s\"))");
    m3dSketchC sketch(bare.getNodeHandle(), 0);
    EXPECT_EQ(sketch.getCosmeticSketches().count(), 0u);
    EXPECT_EQ(rendered(bare.getNodeHandle()),
              "SKETCH(NAME(\"s\") ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS()))");

    metaObjectC drawn = parsed("SKETCH(ANNOTATIONSETS(ANNOTATIONSETCOSDRAWS("
                               "ANNOTATIONCOSSKETCH(NAME(\"c1\")) OTHER(NAME(\"c2\")))))");
    const pageMemC<m3dAnnotationCosSketchC> list =
        m3dSketchC(drawn.getNodeHandle(), 0).getCosmeticSketches();
    ASSERT_EQ(list.count(), 2u);
    EXPECT_EQ(m3dTestSupport::nameOf(list.at(0).getNodeHandle()), "c1");
    // The list wraps children without checking their tag, so an element's type says nothing about
    // what its node is.
    EXPECT_EQ(m3dTestSupport::nameOf(list.at(1).getNodeHandle()), "c2")
        << "listed whatever its tag";
    EXPECT_EQ(m3dSketchC().getCosmeticSketches().count(), 0u);
}

// getShapes also creates on reading: a sketch without COSSHAPES gains an empty one, so a count of
// 0 leaves a trace in the tree. The facade without a node gives 0 as well.
TEST_F(m3dAnnotationFeatureCTest, theDrawingOfACosmeticSketchIsItsShapeList) {
    metaObjectC tree = parsed("ANNOTATIONCOSSKETCH(COSSHAPES(LINE(POINT(0 0) POINT(1 1))))");
    m3dAnnotationCosSketchC sketch(tree.getNodeHandle(), 0);
    EXPECT_EQ(sketch.getShapes().getShapeCount(), 1);

    metaObjectC bare = parsed("ANNOTATIONCOSSKETCH()");
    const metaObjectC view(bare.getNodeHandle(), 0);
    m3dAnnotationCosSketchC over(view, -1);
    EXPECT_EQ(over.getShapes().getShapeCount(), 0);
    EXPECT_EQ(childTags(bare.getNodeHandle()), (std::vector<std::string>{"COSSHAPES"}));
    EXPECT_EQ(m3dAnnotationCosSketchC().getShapes().getShapeCount(), 0);
}

// A facade built from another object works on that object's node and not on a copy, so what it
// writes appears in the original tree.
TEST_F(m3dAnnotationFeatureCTest, facadesOverAnotherObjectViewItsNode) {
    metaObjectC tree = parsed("ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"a\")) ANNOTATIONFEAT())");
    const metaObjectC view(tree.getNodeHandle(), 0);
    m3dAnnotationSetFeatureC set(view, -1);
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(set.m3dGeomOpBaseC::getNodeHandle(), tree.getNodeHandle());
    const metaObjectC entryView(set.getAnnotation(1).getNodeHandle(), 0);
    m3dAnnotationFeatureC entry(entryView, -1);
    entry.setFacdString(mzComStringC("b"));
    m3dAnnotationC annotation(entryView, -1);
    // Writes to the same node through the other facade class. The text \"b\" is replaced, and no
    // second FACD is added beside it.
    annotation.setFacdString(mzComStringC("c"));
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOTATIONSETFEAT(ANNOTATIONFEAT(FACD(\"a\")) ANNOTATIONFEAT(FACD(\"c\")))");
}

} // namespace
