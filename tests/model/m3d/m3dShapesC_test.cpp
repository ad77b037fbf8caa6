// Tests of the sketch shapes: the shape lists and their children of any tag, the kind tests, the
// circle's radius, length and scale, and the centre line reached through the 2D shape family.

#include "model/features/m3dArcC.h"
#include "model/features/m3dCenterLineC.h"
#include "model/features/m3dCircleC.h"
#include "model/features/m3dLineC.h"
#include "model/features/m3dShapesC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dShapesCTest = metaTreeTestC;

TEST_F(m3dShapesCTest, aShapeListCountsAndHandsOutChildrenOfEveryTag) {
    metaObjectC loop = parsed("LOOP(LINE(POINT(0 0) POINT(1 0)) ARC() CIRCLE() ELLIPSE() 7)");
    const m3dShapesC shapes(loop.getNodeHandle(), 0);
    // The bare number 7 counts as a child like the four tagged shapes.
    EXPECT_EQ(shapes.getShapeCount(), 5);
    const char* const tags[] = {"LINE", "ARC", "CIRCLE", "ELLIPSE"};
    for (int32_t i = 0; i < 4; ++i) {
        const m3dShapeBaseC shape = shapes.getShape(i);
        EXPECT_EQ(shape.typeName().toUtf8(), tags[i]) << i;
        // The way back from a child has to reach the very node the list views, not a copy of it.
        EXPECT_EQ(shape.getParentShapes().getNodeHandle(), loop.getNodeHandle()) << i;
        EXPECT_EQ(isArc(shape), i == 1) << i;
        EXPECT_EQ(isCircle(shape), i == 2) << i;
    }
    // Index 5 is one past the last child and yields a view without a node. The next two lines ask
    // such empty objects for their parent and kind, and they answer "none" and false.
    EXPECT_FALSE(shapes.getShape(5).hasNode());
    EXPECT_FALSE(m3dShapeBaseC().getParentShapes().hasNode());
    EXPECT_FALSE(isArc(metaObjectC()));
    EXPECT_EQ(m3dLineC::keyword().toUtf8(), "LINE");
}

TEST_F(m3dShapesCTest, shapeViewsOverAListChildUseTheirTwoDimensionalOperations) {
    metaObjectC loop = parsed("LOOP(LINE(POINT(0 0) POINT(3 4)) ARC(POINT(1 0) POINT(0 1) "
                              "POINT(-1 0)) CIRCLE(POINT(1 2) RAD(1)))");
    const m3dShapesC shapes(loop.getNodeHandle(), 0);
    m3dLineC line(shapes.getShape(0), 0);
    // The line from (0, 0) to (3, 4) is the 3-4-5 triangle's long side.
    EXPECT_EQ(line.getLength(), 5.0);
    m3dArcC arc(shapes.getShape(1), 0);
    EXPECT_EQ(arc.getThirdPoint(), vec2d(-1, 0));
    // The three points lie on the unit circle about (0, 0), so the radius follows from the points;
    // an ARC stores none.
    EXPECT_DOUBLE_EQ(arc.getRadius(), 1.0);
    m3dCircleC circle(shapes.getShape(2), 0);
    // The full circumference, 2 * pi * 1.
    EXPECT_EQ(circle.getLength(), 6.283185307179586);
    const m3dArcC copy(arc);
    EXPECT_EQ(copy.getNodeHandle(), arc.getNodeHandle()) << "a view's copy views the same node";
    // The copy must not own the node, which still belongs to the tree.
    EXPECT_FALSE(copy.owns());

    // Reading can change the tree: asking an empty ARC for its third point returns (0, 0) and
    // leaves three empty POINT children behind.
    metaObjectC bare = parsed("ARC()");
    EXPECT_EQ(m3dArcC(metaObjectC(bare.getNodeHandle(), 0), 0).getThirdPoint(), vec2d(0, 0));
    EXPECT_EQ(rendered(bare.getNodeHandle()), "ARC(POINT() POINT() POINT())")
        << "reading the end adds the points up to it";
}

TEST_F(m3dShapesCTest, theCircleRadiusReadsWritesAndScales) {
    metaObjectC bare = parsed("CIRCLE()");
    m3dCircleC noRadius(metaObjectC(bare.getNodeHandle(), 0), 0);
    // Preset to 7 so that the 0 expected below shows that the call wrote the flag.
    int32_t found = 7;
    EXPECT_EQ(noRadius.getRadius(&found), 0.0);
    // The flag tells a missing radius from a stored radius of 0, which the returned 0.0 alone
    // cannot do.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(noRadius.getLength(), 0.0);
    EXPECT_EQ(rendered(bare.getNodeHandle()), "CIRCLE(RAD())") << "reading adds an empty RAD";
    noRadius.setRadius(2.5);
    EXPECT_EQ(noRadius.getRadius(&found), 2.5);
    EXPECT_EQ(found, 1);
    // The flag is optional, so null may be passed for it.
    EXPECT_EQ(noRadius.getRadius(nullptr), 2.5);

    // A RAD that holds text instead of a number reads like a missing one: 0.0 with the flag at 0.
    metaObjectC text = parsed("CIRCLE(POINT(1 2) RAD(\"big\"))");
    EXPECT_EQ(m3dCircleC(metaObjectC(text.getNodeHandle(), 0), 0).getRadius(&found), 0.0);
    EXPECT_EQ(found, 0);

    metaObjectC scaled = parsed("CIRCLE(POINT(1 2) RAD(3))");
    m3dCircleC circle(metaObjectC(scaled.getNodeHandle(), 0), 0);
    // A factor of 0 is carried out and reported as done, not refused: the centre (1, 2) falls onto
    // the origin and the radius 3 becomes 0.
    EXPECT_EQ(circle.scale(0.0), 1);
    vec2d center(9, 9);
    circle.getPoint(&center);
    EXPECT_EQ(center, vec2d(0, 0)) << "the circle's own scale applies a factor of 0";
    EXPECT_EQ(circle.getRadius(), 0.0);
}

TEST_F(m3dShapesCTest, theCentreLineAnswersTheShapeFamilyAsALine) {
    metaObjectC sketch = parsed("SKETCH(CENTER(POINT(0 1) POINT(0 5)))");
    const metaTreePtrT centerNode = sketch.childNamedAt(mzComStringC("CENTER", -1));
    mBaseShape2dC shape(centerNode, 0);
    // From y = 1 to y = 5 the length is 4. The view is of the general 2D shape type, so the answer
    // depends on the node's tag.
    EXPECT_EQ(shape.getLength(), 4.0) << "dispatched to the class registered for CENTER";
    EXPECT_EQ(shape.scale(2.0), 1);
    // A second view of the same node, made after the scaling, sees the doubled points (0, 2) and
    // (0, 10).
    m3dCenterLineC centerLine(centerNode, 0);
    vec2d start;
    vec2d end;
    EXPECT_EQ(centerLine.getStartEnd(&start, &end), 1);
    EXPECT_EQ(start, vec2d(0, 2));
    EXPECT_EQ(end, vec2d(0, 10));
}

TEST_F(m3dShapesCTest, clearChildrenEmptiesTheNodeAndKeepsIt) {
    // NAME stands beside the collection to show that only the children of the cleared node go.
    metaObjectC tree = parsed("X(SKETCHSHAPECOL(LINE() ARC()) NAME(\"n\"))");
    m3dSketchShapeCollectionC collection(tree.childNamedAt(m3dSketchShapeCollectionC::keyword()),
                                         0);
    metaObjectC view(collection.getNodeHandle(), 0);
    clearChildren(view);
    EXPECT_EQ(rendered(tree.getNodeHandle()), "X(SKETCHSHAPECOL() NAME(\"n\"))");
    // The collection view made before the clearing stays usable, since its node is kept, and now
    // counts no shapes.
    EXPECT_EQ(collection.getShapeCount(), 0);
}

} // namespace
