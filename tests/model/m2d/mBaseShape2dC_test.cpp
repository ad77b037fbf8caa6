// Tests of the shape family base: a plain view reaches the class registered for its node's
// keyword or the family default, the prototype is bound back after a call that throws and after
// a nested call, each thread dispatches on its own prototypes, the sampling step rule, and the
// conversion of each kind of shape into lines, arcs and circles through its samples.

#include "model/m2d/mBaseShape2dC.h"

#include "model/m2d/mBaseIntCrv2dC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

#include "m2dTestSupport.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// A shape whose length throws, to show the dispatch's binding survives an exception.
class throwingShapeC : public mBaseShape2dC {
public:
    // Reads nothing from the node, so the throw happens while the dispatch has this prototype
    // bound, which is the state the test needs.
    double getLength() override { throw std::runtime_error("no length"); }
};

// A shape whose length is 1 plus the lengths of its children of the same kind, reached through
// plain views while this prototype is bound; -1000 when its binding did not come back.
class nestingShapeC : public mBaseShape2dC {
public:
    double getLength() override;
};

} // namespace

// These specialisations stand outside the unnamed namespace because a template has to be
// specialised in a namespace that encloses it. They also have to come before the registrations
// below, which use the two classes.
template <> inline constexpr const char* metaObjectClassKeyword<throwingShapeC> = "TESTTHROWSHAPE";
template <> inline constexpr const char* metaObjectClassKeyword<nestingShapeC> = "TESTNESTSHAPE";

namespace {

// The initialiser does the work: the class is registered during static initialisation, before the
// tests run. The value is not read afterwards, hence the attribute.
[[maybe_unused]] const bool kThrowingShapeRegistered =
    metaObjectInterfaceHelperC<throwingShapeC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();
[[maybe_unused]] const bool kNestingRegistered =
    metaObjectInterfaceHelperC<nestingShapeC, mBaseShape2dC>::registerHelper<mBaseShape2dC>();

// A child with the same keyword is dispatched to this very object, so its node handle changes
// during the loop and has to be back afterwards. The handle is therefore kept in a local first,
// and the loop walks on the child handles and not on the object's own binding.
double nestingShapeC::getLength() {
    const metaTreePtrT bound = getNodeHandle();
    double length = 1.0;
    for (metaTreePtrT child = metaApi::getFirstChild(bound); child != 0;
         child = metaApi::getNext(child)) {
        mBaseShape2dC inner(child, 0);
        // Catching here lets the loop go on after a throwing child, so the final comparison also
        // covers a binding restored while an exception passes through.
        try {
            length += inner.getLength();
        } catch (const std::runtime_error&) {
            length += 100.0; // a throwing child counts, and must not disturb the binding
        }
    }
    // The large negative value cannot be mistaken for a length: even added to an outer sum, it
    // drags the total far away from what the test expects.
    return getNodeHandle() == bound ? length : -1000.0;
}

using namespace m2dTestSupport;

using mBaseShape2dCTest = metaTreeTestC;

TEST_F(mBaseShape2dCTest, aPlainViewAnswersWhatTheRegisteredClassOrTheDefaultGives) {
    // Expected answers of one view. A box result of 0 means that the call must leave both corners
    // alone, so the corners given in such a case are not used.
    struct caseS {
        const char* m_label;
        const char* m_text;
        double m_length;
        int32_t m_box;
        vec2d m_min;
        vec2d m_max;
    };
    // clang-format off
    const caseS cases[] = {
        {"arc",                 "ARC(POINT(1 0) POINT(0 1) POINT(-1 0))", kPi, 1, {-1, 0}, {1, 1}},
        {"line",                "LINE(POINT(3 1) POINT(1 2))", std::sqrt(5.0),    1, {1, 1},  {3, 2}},
        {"unregistered POINT",  "POINT(1 2)",                  0.0,               0, {},      {}},
        {"unregistered, empty", "THING()",                     0.0,               0, {},      {}},
        {"text (base versions)", "TEXT(POINT(1 2))",           0.0,               0, {},      {}},
        {"ellipse (own samples)", "ELLIPSE(POINT(0 0) RAD1(2) RAD2(1) ANGLE(0))", 0.0, 1, {-2, -1}, {2, 1}},
    };
    // clang-format on
    for (const caseS& c : cases) {
        // Half of the unit circle has length pi. The ellipse shows that the two answers are
        // independent: its length is the default 0, while its box comes from its samples.
        metaObjectC tree = parsed(c.m_text);
        mBaseShape2dC shape(tree.getNodeHandle(), 0);
        EXPECT_NEAR(shape.getLength(), c.m_length, kNear) << c.m_label;
        // A value that no expected box has, so a corner written in spite of the result 0 would
        // show.
        const vec2d untouched(7.0, 7.0);
        vec2d min = untouched;
        vec2d max = untouched;
        ASSERT_EQ(shape.getBoundingBox(&min, &max), c.m_box) << c.m_label;
        EXPECT_TRUE(near(min, c.m_box != 0 ? c.m_min : untouched)) << c.m_label;
        EXPECT_TRUE(near(max, c.m_box != 0 ? c.m_max : untouched)) << c.m_label;
    }
}

TEST_F(mBaseShape2dCTest, defaultsChangeNothingAndAnswerTheirFixedResults) {
    // Three siblings in one tree: a bare POINT, which has no registered shape class, a circle, and
    // a point shape. One rendering then covers changes to each of them.
    metaObjectC tree = parsed("ITEMS(POINT(1 2) CIRCLE(POINT(2 3) RAD(1)) SPOINT(POINT(4 5)))");
    const std::string before = rendered(tree.getNodeHandle());
    mBaseShape2dC unregistered(tree.childAtPosition(0), 0);
    mBaseShape2dC circle(tree.childAtPosition(1), 0);
    mBaseShape2dC point(tree.childAtPosition(2), 0);

    mPointList2dT points;
    points.append(vec2d(9.0, 9.0));
    EXPECT_EQ(unregistered.appendPoints(points, 0.0), 0);
    EXPECT_EQ(points.count(), 1u) << "the default leaves the list alone";
    // The two defaults answer differently although neither changes the node: transform reports 0
    // and scale reports 1.
    EXPECT_EQ(unregistered.transform(translation3(1.0, 1.0)), 0);
    EXPECT_EQ(unregistered.scale(2.0), 1);
    EXPECT_EQ(circle.reverse(), 0);
    EXPECT_EQ(circle.setStartEnd(vec2d(0, 0), vec2d(1, 1)), 0);
    // The tree itself is the target, so a shape written by mistake would show up in the rendering
    // compared below.
    EXPECT_EQ(unregistered.convertToLinesAndArcs(0.01, 1e-5, tree), 0) << "no samples, nothing";
    vec2d start(7.0, 7.0);
    vec2d end(7.0, 7.0);
    // Two ends need a polyline of at least two points. The point shape gives one, so the call
    // answers 0 and leaves both variables at (7, 7).
    EXPECT_EQ(point.getStartEnd(&start, &end), 0) << "a point's polyline has one point";
    EXPECT_EQ(start, vec2d(7.0, 7.0));
    EXPECT_EQ(end, vec2d(7.0, 7.0));
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);

    // Runs after the unchanged ends were checked, because it overwrites them. The circle's first
    // and last samples are both at angle 0, (2 + 1, 3).
    ASSERT_EQ(circle.getStartEnd(&start, &end), 1) << "a circle's ends come from its samples";
    EXPECT_TRUE(near(start, vec2d(3.0, 3.0)));
    EXPECT_TRUE(near(end, vec2d(3.0, 3.0)));
}

TEST_F(mBaseShape2dCTest, thePrototypeIsBoundBackWhenTheCallThrows) {
    metaObjectC tree = parsed("TESTTHROWSHAPE(POINT(1 2))");
    // The object that this thread uses for the keyword. It has to be unbound before the call, or
    // the check after the throw would prove nothing.
    mBaseShape2dC* prototype = findShapePrototype(text("TESTTHROWSHAPE"));
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->hasNode(), 0);

    mBaseShape2dC shape(tree.getNodeHandle(), 0);
    EXPECT_THROW((void)shape.getLength(), std::runtime_error);
    // A binding left behind would keep pointing at a node of this tree after the test has ended,
    // since the thread keeps its prototype.
    EXPECT_EQ(prototype->hasNode(), 0) << "unbound again after the throw";
    EXPECT_FALSE(prototype->owns());
    EXPECT_EQ(findShapePrototype(text("TESTTHROWSHAPE")), prototype) << "the thread keeps it";
}

TEST_F(mBaseShape2dCTest, aNestedDispatchRestoresTheOuterBinding) {
    // Three levels of the same keyword bind one prototype again and again, and the innermost level
    // also has a sibling that throws. The LINE child goes to another class, so the outer node is
    // followed by a nested call of each sort.
    metaObjectC tree = parsed("TESTNESTSHAPE(TESTNESTSHAPE(TESTNESTSHAPE() TESTTHROWSHAPE()) "
                              "LINE(POINT(0 0) POINT(3 4)))");
    mBaseShape2dC shape(tree.getNodeHandle(), 0);
    // 1 (outer) + [1 + 1 (innermost) + 100 (throwing)] + 5 (line).
    EXPECT_DOUBLE_EQ(shape.getLength(), 108.0);
    // Each level puts back what it found, so after the outermost call the prototype is without a
    // node again.
    EXPECT_EQ(findShapePrototype(text("TESTNESTSHAPE"))->hasNode(), 0);
}

TEST_F(mBaseShape2dCTest, twoThreadsDispatchLinesEachOnItsOwnPrototype) {
    // Input and results of one thread. The thread writes to its own entry and the main thread
    // reads it after the join, so no lock is needed.
    struct runS {
        const char* m_text;
        double m_length;
        mBaseShape2dC* m_prototype = nullptr;
        int32_t m_wrong = 0;
    };
    runS runs[] = {{"LINE(POINT(0 0) POINT(3 4))", 5.0}, {"LINE(POINT(1 1) POINT(6 13))", 13.0}};
    // Both threads hold their prototypes at once (a thread's prototype goes with the thread).
    std::barrier bothStarted(2);
    auto work = [&bothStarted](runS* run) {
        metaObjectC tree = parsed(run->m_text);
        // The lookup is done before the first wait, so both prototypes exist at the same time when
        // the threads go on. Two live objects cannot share an address, which is what makes the
        // pointer comparison at the end meaningful.
        run->m_prototype = findShapePrototype(text("LINE"));
        bothStarted.arrive_and_wait();
        mBaseShape2dC line(tree.getNodeHandle(), 0);
        for (int32_t i = 0; i < 2000; ++i) {
            // Exact comparison works because 3-4-5 and 5-12-13 give whole numbers. Were the
            // threads to share a binding, one would now and then get the other's length.
            // Mismatches are counted here and checked in the main thread.
            if (line.getLength() != run->m_length) {
                ++run->m_wrong;
            }
        }
        // The same barrier serves a second time and keeps the thread that finishes first alive,
        // together with its prototype, until the other has done its loop.
        bothStarted.arrive_and_wait();
    };
    std::thread first(work, &runs[0]);
    std::thread second(work, &runs[1]);
    first.join();
    second.join();
    for (const runS& run : runs) {
        EXPECT_EQ(run.m_wrong, 0) << run.m_text;
        // Without this check, one null pointer beside a valid one would pass as two different
        // prototypes.
        ASSERT_NE(run.m_prototype, nullptr);
    }
    EXPECT_NE(runs[0].m_prototype, runs[1].m_prototype);
}

// Needs no tree fixture, since the rule is a static function of the step alone. An infinite step
// falls back to the default, unlike a finite one above a whole turn, which the circle test uses as
// it is. NaN is a case of its own because it compares false with everything.
TEST(mBaseShape2dC, samplingStepReplacesStepsThatCannotEndOrWouldNeverStop) {
    struct caseS {
        const char* m_label;
        double m_step;
        double m_used;
    };
    // The smallest step allowed, at which a whole turn takes kMaxSamples steps. With 1e-300 the
    // angle would stop changing when the step is added.
    const double smallest = mBaseShape2dC::kTwoPi / mBaseShape2dC::kMaxSamples;
    // clang-format off
    const caseS cases[] = {
        {"zero",      0.0,                                      mBaseShape2dC::kDefaultStep},
        {"negative",  -0.1,                                     mBaseShape2dC::kDefaultStep},
        {"NaN",       std::numeric_limits<double>::quiet_NaN(), mBaseShape2dC::kDefaultStep},
        {"infinite",  std::numeric_limits<double>::infinity(),  mBaseShape2dC::kDefaultStep},
        {"tiny",      1e-300,                                   smallest},
        {"ordinary",  0.01,                                     0.01},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(mBaseShape2dC::samplingStep(c.m_step), c.m_used) << c.m_label;
    }
}

// What the conversion writes for each kind of shape, with the fine step of the 2D builder.
TEST_F(mBaseShape2dCTest, eachKindConvertsThroughItsSamples) {
    // Angle in degrees between neighbouring samples of the quarter arc. A step of 0.01 in pi / 2
    // gives 157.08, rounded up to 158 equal steps of about 0.57 degrees. The fitted arc is written
    // through its second sample, so the expected middle point lies at this angle.
    const double firstStep = 90.0 / 158.0;
    struct caseS {
        const char* m_label;
        const char* m_text;
        std::vector<writtenShapeS> m_shapes;
    };
    // The line, arc and circle come back as one shape of their own kind. The last three write
    // nothing: the point shape has a single sample, and the text and the unregistered keyword have
    // none.
    const std::vector<caseS> cases = {
        {"line", "LINE(POINT(0 0) POINT(3 4))", {{"LINE", {{0, 0}, {3, 4}}, 0.0}}},
        {"quarter arc",
         "ARC(POINT(10 0) POINT(7.0710678118654755 7.0710678118654755) POINT(0 10))",
         {{"ARC", {{10, 0}, onCircle({}, 10.0, firstStep), {0, 10}}, 0.0}}},
        {"circle", "CIRCLE(POINT(2 3) RAD(5))", {{"CIRCLE", {{2, 3}}, 5.0}}},
        {"point shape", "SPOINT(POINT(1 2))", {}},
        {"text", "TEXT(TEXT(\"AB\") POINT(1 2) HEIGHT(3))", {}},
        {"unregistered keyword", "THING(POINT(1 2) POINT(3 4))", {}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = parsed(c.m_text);
        // The child already in the target must stay in front, so the new shapes are read from
        // index 1 on and the first tag is checked at the end.
        metaObjectC target = parsed("ITEMS(KEEP(1))");
        const int32_t written =
            mBaseShape2dC(tree.getNodeHandle(), 0).convertToLinesAndArcs(0.01, 1e-5, target);
        EXPECT_EQ(written, static_cast<int32_t>(c.m_shapes.size())) << c.m_label;
        const std::vector<writtenShapeS> shapes = shapesOf(target.getNodeHandle(), 1);
        ASSERT_EQ(shapes.size(), c.m_shapes.size()) << c.m_label << ": " << tagsOf(shapes);
        for (size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_TRUE(sameShape(shapes[i], c.m_shapes[i], 1e-9)) << c.m_label;
        }
        EXPECT_EQ(metaApi::getTag(target.childAtPosition(0)).toUtf8(), "KEEP") << c.m_label;
    }
}

// The curve hands over its stored points, so a step of 0.01 and one of 5.0 must give the same text
// as fitting it directly. The four steps from (0, 0) to (4, 0) merge into one line, and the two
// steps after the corner stay separate, which makes three shapes.
TEST_F(mBaseShape2dCTest, aCurveConvertsItsOwnPointsWhateverTheStep) {
    metaObjectC tree = parsed("ICRV2D(POINT(0 0) POINT(1 0) POINT(2 0) POINT(3 0) POINT(4 0) "
                              "POINT(4 1) POINT(5 1))");
    metaObjectC fine = parsed("ITEMS()");
    metaObjectC coarse = parsed("ITEMS()");
    metaObjectC fitted = parsed("ITEMS()");
    mBaseShape2dC curve(tree.getNodeHandle(), 0);
    EXPECT_EQ(curve.convertToLinesAndArcs(0.01, 1e-5, fine), 3);
    EXPECT_EQ(curve.convertToLinesAndArcs(5.0, 1e-5, coarse), 3);
    EXPECT_EQ(mBaseIntCrv2dC(tree.getNodeHandle(), 0).fitLinesAndArcs(1e-5, fitted), 3);
    EXPECT_EQ(rendered(fine.getNodeHandle()), rendered(coarse.getNodeHandle()));
    EXPECT_EQ(rendered(fine.getNodeHandle()), rendered(fitted.getNodeHandle()));
    EXPECT_EQ(rendered(fine.getNodeHandle()),
              "ITEMS(LINE(POINT(0.0 0.0) POINT(4.0 0.0)) LINE(POINT(4.0 0.0) POINT(4.0 1.0)) "
              "LINE(POINT(4.0 1.0) POINT(5.0 1.0)))");
}

} // namespace
