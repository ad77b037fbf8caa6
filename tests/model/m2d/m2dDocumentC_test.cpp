// Tests of the 2D document base: the hand-over of the document operations to the class of the
// node's tag with the binding of the thread's prototype restored (after a throw too, and on
// several threads at once), the defaults without a class, the separate prototype holders, and
// the road a figure takes through the model before the 2D builder draws it.

#include "model/m2d/m2dDocumentC.h"

#include "model/m2d/m2dDocumentPrototypeHolderT.h"
#include "model/m2d/m2dDrawingC.h"
#include "model/m2d/m2dFigureC.h"
#include "model/m2d/m2dTextC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m2dDocTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A document kind whose conversion throws, to show the bindings survive an exception.
class throwingDocumentC : public m2dDocumentC {
public:
    // The parameters stay unnamed because the call throws before it could use them; the tree is
    // left as it was and just the unwinding is left to restore the bindings.
    int32_t convertItemsToLinesAndArcs(int32_t, const mShapeKeywordListT&) override {
        throw std::runtime_error("no conversion");
    }
};

} // namespace

// An explicit specialization must stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after. It must also come before the registration,
// which uses the class and needs its keyword.
template <>
inline constexpr const char* metaObjectClassKeyword<throwingDocumentC> = "TESTTHROWDOCUMENT";

namespace {

// The initializer does the work: it enters the class among the document classes under its keyword
// while the variables of this file are set up, before the tests look the tag up. The bool itself
// is not read.
[[maybe_unused]] const bool kThrowingDocumentRegistered =
    metaObjectInterfaceHelperC<throwingDocumentC, m2dBaseObjC>::registerHelper<m2dDocumentC>();

using namespace m2dDocTestSupport;

using m2dDocumentCTest = metaTreeTestC;

// The calling thread's registry prototype of the document class of the tag.
template <class T> T* prototypeOf(const char* tag) {
    // The returned pointer is used after this lease has ended. That rests on the thread keeping
    // its prototype, which the first test confirms by asking twice and comparing the addresses.
    // Call it on the thread whose prototype is meant.
    const metaObjectPrototypeLeaseC lease(m2dDocumentC::familyIndex(m2dDocumentC::kFamilyName),
                                          text(tag));
    return lease.as<T>();
}

TEST_F(m2dDocumentCTest, thePrototypesAreBoundBackAfterTheCallAlsoWhenItThrows) {
    metaObjectC tree = parsed("DRAWING(DRAWINGITEMS(FIGURE() TESTTHROWDOCUMENT()))");
    m2dDrawingC* drawing = prototypeOf<m2dDrawingC>("DRAWING");
    throwingDocumentC* throwing = prototypeOf<throwingDocumentC>("TESTTHROWDOCUMENT");
    ASSERT_NE(drawing, nullptr);
    ASSERT_NE(throwing, nullptr);

    m2dDocumentC document(tree.getNodeHandle(), 0);
    // The two documents are the drawing and its FIGURE; the TESTTHROWDOCUMENT child is not
    // collected although its class is registered.
    EXPECT_EQ(document.collectDocuments().count(), 2u);
    EXPECT_EQ(drawing->hasNode(), 0);
    // The drawing hands the conversion on to its children by their tags, so the exception passes
    // through two bindings, that of the throwing class and that of the drawing around it. Both
    // prototypes must be without node afterwards, or the next call on this thread would start from
    // a stale one.
    EXPECT_THROW((void)document.convertItemsToLinesAndArcs(0, keywordList({})), std::runtime_error);
    EXPECT_EQ(drawing->hasNode(), 0) << "unbound again after the throw";
    EXPECT_EQ(throwing->hasNode(), 0);
    EXPECT_FALSE(drawing->owns());
    EXPECT_EQ(prototypeOf<m2dDrawingC>("DRAWING"), drawing) << "the thread keeps it";
}

TEST_F(m2dDocumentCTest, withoutAClassTheDefaultsApplyAndNothingChanges) {
    metaObjectC tree = parsed("LINE(POINT(0 0) POINT(1 1))");
    m2dDocumentC document(tree.getNodeHandle(), 0);
    // The corners start at values no box of this line would have, so the later comparison shows
    // that the default leaves them unwritten.
    vec2d lower(7.0, 7.0);
    vec2d upper(7.0, 7.0);
    EXPECT_EQ(document.convertItemsToLinesAndArcs(1, builderKeywords()), 0);
    document.setUnitBase(25.4);
    document.scale(2.0);
    EXPECT_EQ(document.collectDocuments().count(), 0u);
    EXPECT_EQ(document.getBoundingBox(&lower, &upper), 0);
    EXPECT_EQ(lower, vec2d(7.0, 7.0));
    // The text also shows that setUnitBase added no preferences block and that scale left the
    // points alone.
    EXPECT_EQ(rendered(tree.getNodeHandle()), "LINE(POINT(0 0) POINT(1 1))");
    EXPECT_EQ(m2dDocumentC().getAttributes().object().hasNode(), 0);
}

TEST_F(m2dDocumentCTest, eachThreadDispatchesThroughItsOwnPrototypes) {
    m2dFigurePrototypeHolderC holder;
    m2dFigureC* mine = holder.prototype();
    EXPECT_EQ(holder.prototype(), mine);
    EXPECT_EQ(mine->hasNode(), 0);

    constexpr int32_t kThreads = 4;
    std::vector<std::thread> threads;
    // Both vectors get their full size before a thread starts, and thread t writes just slot t, so
    // no lock is needed and no element moves while threads run.
    std::vector<int32_t> boxes(kThreads, 0);
    std::vector<const void*> prototypes(kThreads, nullptr);
    for (int32_t t = 0; t < kThreads; ++t) {
        // The index is captured by value because the loop goes on changing its own copy; the rest
        // is captured by reference and must outlive the joins below.
        threads.emplace_back([&, t] {
            prototypes[t] = holder.prototype();
            metaObjectC tree = metaObjectC::loadFromString(
                text("DRAWING(DRAWINGITEMS(FIGURE(FIGURITEMS(LINE(POINT(0 0) POINT(1 1))))))"), 1,
                0);
            for (int32_t round = 0; round < 50; ++round) {
                vec2d lower;
                vec2d upper;
                // The call returns 1 when it finds a box, so a thread whose 50 rounds all reached
                // its own figure ends with exactly 50. A binding disturbed by another thread would
                // show as a lower sum.
                boxes[t] += m2dDocumentC(tree.getNodeHandle(), 0).getBoundingBox(&lower, &upper);
            }
        });
    }
    // The results are read after the joins, which makes the threads' writes visible here and keeps
    // the expectations on the main thread.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int32_t t = 0; t < kThreads; ++t) {
        EXPECT_EQ(boxes[t], 50) << t;
        // The pointers are compared as addresses and not followed, since their threads have ended.
        // They are held against the main thread's prototype, which is still alive, and not against
        // each other, because a later thread may get the address that an ended one gave back.
        EXPECT_NE(prototypes[t], mine) << t;
    }
}

// The figure of the 2D builder's road: stored in millimetres, to be built in inches.
const char* const kMillimetreFigure =
    "FIGURE(NAME(\"F1\") FIGUREPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)) "
    "INSERTPOINT(POINT(254 50.8) ROTATION(90)) "
    "FIGURITEMS(SHAPEATTR(SHAPETYP(2) SHAPEWIDTH(1)) LINE(POINT(0 0) POINT(254 0)) "
    "CIRCLE(POINT(0 0) RAD(25.4)) "
    "TEXT(TEXT(\"AB\") POINT(25.4 0) HEIGHT(5.08) TEXTBW(30.48) ANGLE(0)) "
    "ELLIPSEARC(POINT(0 0) RAD1(254) RAD2(127) ANGLE(0) ANGLE1(0) ANGLE2(90))))";

TEST_F(m2dDocumentCTest, theBuildersRoadRescalesConvertsTurnsAndPlacesTheFigure) {
    metaObjectC tree = parsed(kMillimetreFigure);
    m2dDocumentC document(tree.getNodeHandle(), 0);
    // The stored unit is 1 and the design unit 25.4, so lengths are multiplied by 1 / 25.4: the
    // insert point (254, 50.8) becomes (10, 2). This must come before the insert point and the
    // items are read below.
    document.setUnitBase(document.getPreferences().getDesignUnitBase());

    m2dFigureC figure(tree.getNodeHandle(), 0);
    m2dFigurItemsC items(1);
    // In mode 1 the listed keywords are copied and the rest is converted. ELLIPSEARC is not in the
    // list, so the returned number counts just the pieces made from the arc and leaves out the
    // four copied items.
    const int32_t made = convertShapes2d(figure.getFigureItems().object(), 1, builderKeywords(),
                                         0.01, 0.00001, items.object());
    ASSERT_GT(made, 0);
    m2dInsertPointC insert = figure.getInsertPoint();
    const vec2d at = insert.getPosition();
    // The turn about the origin must come before the move. In the other order the insert position
    // would be turned too, and (10, 2) would end at (-2, 10).
    transformShapes2d(items.object(), rotation3(insert.getRotation()));
    transformShapes2d(items.object(), translation3(at.x, at.y));

    const std::vector<writtenShapeS> shapes = shapesOf(items.getNodeHandle());
    ASSERT_EQ(shapes.size(), static_cast<size_t>(made) + 4) << "four items copied";
    EXPECT_EQ(tagsOf({shapes[0], shapes[1], shapes[2], shapes[3]}), "SHAPEATTR LINE CIRCLE TEXT");
    EXPECT_TRUE(near(shapes[1].m_points[0], vec2d(10.0, 2.0), 1e-9));
    // The line's end is stored as (254, 0), is rescaled to (10, 0), turns to (0, 10) and moves to
    // (10, 12).
    EXPECT_TRUE(near(shapes[1].m_points[1], vec2d(10.0, 12.0), 1e-9));
    EXPECT_TRUE(near(shapes[2].m_points[0], vec2d(10.0, 2.0), 1e-9));
    EXPECT_NEAR(shapes[2].m_radius, 1.0, 1e-9);

    m2dTextC text(items.childAt(3), 0);
    vec2d position;
    text.getPosition(&position);
    // The text's point (25.4, 0) becomes (1, 0), turns to (0, 1) and moves to (10, 3).
    EXPECT_TRUE(near(position, vec2d(10.0, 3.0), 1e-9));
    mzComStringC content;
    const double units = static_cast<double>(text.getText(content).length());
    // Box width and height shrink by the same factor, so their ratio survives the rescaling: 30.48
    // / 25.4 = 1.2 and 5.08 / 25.4 = 0.2, and with two characters 1.2 / (3 * 0.2) = 2.
    EXPECT_NEAR(text.getBoxWidth() / ((units + 1.0) * text.getHeight()), 2.0, 1e-9);

    // The arc begins at angle 0 on its first radius, (254, 0) as stored, which is the same place
    // as the line's end. From there each piece must begin where the one before it ended, so a gap,
    // a swapped order or a reversed piece fails.
    vec2d previous(10.0, 12.0);
    for (size_t i = 4; i < shapes.size(); ++i) {
        ASSERT_TRUE(shapes[i].m_tag == "ARC" || shapes[i].m_tag == "LINE") << shapes[i].m_tag;
        EXPECT_TRUE(near(shapes[i].m_points.front(), previous, 1e-9)) << "piece " << i;
        previous = shapes[i].m_points.back();
    }
    // The arc ends at 90 degrees on its second radius: 127 / 25.4 = 5 gives (0, 5), the turn makes
    // it (-5, 0) and the move (5, 2).
    EXPECT_TRUE(near(previous, vec2d(5.0, 2.0), 1e-9));
}

} // namespace
