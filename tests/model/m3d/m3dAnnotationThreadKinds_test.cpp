// Tests of thread specifications as a feature's thread annotations carry them: a scale multiplies
// the four lengths and the five points and keeps the axis direction; a transform maps the points
// and turns the direction with the matrix's linear part, unnormalised; both kinds behave alike and
// only the first specification of a holder is used; the accessors read and write their children.

#include "model/m3d/m3dAnnotationThreadC.h"
#include "model/m3d/m3dAnnotationThreadKinds.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using m3dTestSupport::expectNear;
using m3dTestSupport::matrixOf;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dAnnotationThreadSpecificationCTest = metaTreeTestC;

// A thread annotation holding one specification of the kind with the given values.
std::string threadOf(const char* kind, const std::string& values) {
    return std::string("ANNOTATIONTHREAD(ANNOTATIONTHREADSPEC(") + kind + "(" + values + ")))";
}

const char kFullSpecification[] = "THLEN(10) THDIA(8) THFEATDIA(6.8) THPITCH(1.25) THDIR(1)"
                                  " ANNOTHAXISDIR(1 0 0) ANNOTHAXISPNT(1 2 3)"
                                  " ANNOTHDIASTARTPNT(1 4 0) ANNOTHDIAENDPNT(11 4 0)"
                                  " ANNOFTDIASTARTPNT(1 3.4 0) ANNOFTDIAENDPNT(11 3.4 0)";

struct valuesS {
    double length, diameter, featureDiameter, pitch;
    vec3d direction, axisPoint, diameterStart, diameterEnd, featureStart, featureEnd;
};

valuesS threadValues(m3dAnnotationThreadSpecificationC thread) {
    return {thread.getThreadLength(),
            thread.getThreadDiameter(),
            thread.getFeatureDiameter(),
            thread.getThreadPitch(),
            thread.getAxisDirection(),
            thread.getAxisPoint(),
            thread.getDiameterStartPoint(),
            thread.getDiameterEndPoint(),
            thread.getFeatureDiameterStartPoint(),
            thread.getFeatureDiameterEndPoint()};
}

void expectValues(const valuesS& actual, const valuesS& expected, const std::string& label) {
    EXPECT_NEAR(actual.length, expected.length, 1e-12) << label;
    EXPECT_NEAR(actual.diameter, expected.diameter, 1e-12) << label;
    EXPECT_NEAR(actual.featureDiameter, expected.featureDiameter, 1e-12) << label;
    EXPECT_NEAR(actual.pitch, expected.pitch, 1e-12) << label;
    expectNear(actual.direction, expected.direction, label + ": direction");
    expectNear(actual.axisPoint, expected.axisPoint, label + ": axis point");
    expectNear(actual.diameterStart, expected.diameterStart, label + ": diameter start");
    expectNear(actual.diameterEnd, expected.diameterEnd, label + ": diameter end");
    expectNear(actual.featureStart, expected.featureStart, label + ": feature start");
    expectNear(actual.featureEnd, expected.featureEnd, label + ": feature end");
}

TEST_F(m3dAnnotationThreadSpecificationCTest, scaleAndTransformFollowTheTable) {
    const valuesS before = {10,        8,         6.8,        1.25,        {1, 0, 0},
                            {1, 2, 3}, {1, 4, 0}, {11, 4, 0}, {1, 3.4, 0}, {11, 3.4, 0}};
    struct caseS {
        const char* label;
        bool isScale;
        double factor;
        mat4x4d matrix;
        valuesS after;
    };
    const caseS cases[] = {
        {"scale by 2: lengths and points double, the direction stays",
         true,
         2,
         mat4x4d(),
         {20,
          16,
          13.6,
          2.5,
          {1, 0, 0},
          {2, 4, 6},
          {2, 8, 0},
          {22, 8, 0},
          {2, 6.8, 0},
          {22, 6.8, 0}}},
        {"a translation moves the five points and keeps the direction",
         false,
         0,
         matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}),
         {10,
          8,
          6.8,
          1.25,
          {1, 0, 0},
          {6, 8, 10},
          {6, 10, 7},
          {16, 10, 7},
          {6, 9.4, 7},
          {16, 9.4, 7}}},
        {"90 degrees about z turns (1, 0, 0) into (0, 1, 0)",
         false,
         0,
         matrixOf({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
         {10,
          8,
          6.8,
          1.25,
          {0, 1, 0},
          {-2, 1, 3},
          {-4, 1, 0},
          {-4, 11, 0},
          {-3.4, 1, 0},
          {-3.4, 11, 0}}},
        {"diag(2, 2, 2, 1) doubles the direction's length and keeps the lengths",
         false,
         0,
         matrixOf({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}),
         {10,
          8,
          6.8,
          1.25,
          {2, 0, 0},
          {2, 4, 6},
          {2, 8, 0},
          {22, 8, 0},
          {2, 6.8, 0},
          {22, 6.8, 0}}},
    };
    for (const char* kind : {"ANNOTATIONCYLTHREADSPEC", "ANNOTATIONCONTHREADSPEC"}) {
        for (const caseS& c : cases) {
            const std::string label = std::string(kind) + ", " + c.label;
            metaObjectC tree = parsed(threadOf(kind, kFullSpecification));
            m3dAnnotationThreadC thread(tree.getNodeHandle(), 0);
            expectValues(threadValues(thread.getSpecification()), before, label + " (as read)");
            // Through the family, as the thread set of a feature reaches it.
            m3dGeomOpBaseC annotation(tree.getNodeHandle(), 0);
            EXPECT_EQ(c.isScale ? annotation.scale(c.factor) : annotation.transform(c.matrix), 1)
                << label;
            expectValues(threadValues(thread.getSpecification()), c.after, label);
            EXPECT_NE(rendered(tree.getNodeHandle()).find("THDIR(1)"), std::string::npos)
                << label << ": THDIR is not touched";
        }
    }
}

TEST_F(m3dAnnotationThreadSpecificationCTest, missingValuesReadAsZeroAndAScaleWritesThem) {
    metaObjectC tree = parsed("ANNOTATIONCYLTHREADSPEC(THLEN(10) THDIA(8) THFEATDIA(6.8))");
    m3dAnnotationThreadSpecificationC thread(tree.getNodeHandle(), 0);
    EXPECT_EQ(thread.scale(2), 1);
    EXPECT_EQ(rendered(tree.getNodeHandle()),
              "ANNOTATIONCYLTHREADSPEC(THLEN(20.0) THDIA(16.0) THFEATDIA(13.6) THPITCH(0.0)"
              " ANNOTHAXISPNT(0.0 0.0 0.0) ANNOTHDIASTARTPNT(0.0 0.0 0.0)"
              " ANNOTHDIAENDPNT(0.0 0.0 0.0) ANNOFTDIASTARTPNT(0.0 0.0 0.0)"
              " ANNOFTDIAENDPNT(0.0 0.0 0.0))")
        << "the missing pitch becomes 0; the direction is not written by a scale";

    metaObjectC malformed = parsed("ANNOTATIONCONTHREADSPEC(THPITCH(\"x\") ANNOTHAXISDIR(1 2))");
    m3dAnnotationThreadSpecificationC odd(malformed.getNodeHandle(), 0);
    EXPECT_EQ(odd.getThreadPitch(), 0.0);
    EXPECT_EQ(odd.getAxisDirection(), vec3d(0, 0, 0)) << "two values are no direction";
}

TEST_F(m3dAnnotationThreadSpecificationCTest, onlyTheFirstSpecificationOfAHolderChanges) {
    metaObjectC tree = parsed("ANNOTATIONTHREAD(ANNOTATIONTHREADSPEC("
                              "ANNOTATIONCYLTHREADSPEC(THLEN(10) THDIA(8) THFEATDIA(7) THPITCH(1))"
                              " ANNOTATIONCONTHREADSPEC(THLEN(10))))");
    const std::string second = "ANNOTATIONCONTHREADSPEC(THLEN(10))";
    m3dAnnotationThreadC thread(tree.getNodeHandle(), 0);
    EXPECT_EQ(thread.scale(3), 1);
    EXPECT_EQ(thread.transform(matrixOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1})), 1);
    EXPECT_EQ(thread.getSpecification().getThreadLength(), 30.0);
    const std::string text = rendered(tree.getNodeHandle());
    EXPECT_EQ(text.substr(text.size() - second.size() - 2), second + "))") << text;
}

TEST_F(m3dAnnotationThreadSpecificationCTest, settersWriteWhatGettersRead) {
    metaObjectC tree = parsed("ANNOTATIONCYLTHREADSPEC(ANNOTHAXISDIR(9 9))");
    m3dAnnotationThreadSpecificationC thread(tree.getNodeHandle(), 0);
    thread.setThreadDiameter(8);
    thread.setFeatureDiameter(6.8);
    thread.setThreadLength(12);
    thread.setThreadPitch(1.25);
    thread.setAxisDirection({0, 0, -1});
    thread.setAxisPoint({1, 2, 3});
    thread.setDiameterStartPoint({4, 0, 0});
    thread.setDiameterEndPoint({4, 0, -12});
    thread.setFeatureDiameterStartPoint({3.4, 0, 0});
    thread.setFeatureDiameterEndPoint({3.4, 0, -12});
    expectValues(threadValues(thread),
                 {12,
                  8,
                  6.8,
                  1.25,
                  {0, 0, -1},
                  {1, 2, 3},
                  {4, 0, 0},
                  {4, 0, -12},
                  {3.4, 0, 0},
                  {3.4, 0, -12}},
                 "after the setters");
    EXPECT_EQ(rendered(thread.getAxisDirectionFacade().getNodeHandle()),
              "ANNOTHAXISDIR(0.0 0.0 -1.0)")
        << "a malformed point is rewritten with exactly three values";

    m3dAnnotationThreadSpecificationC none;
    EXPECT_EQ(none.getThreadLength(), 0.0);
    EXPECT_EQ(none.getAxisPoint(), vec3d(0, 0, 0));
    EXPECT_EQ(none.scale(2), 0) << "a view without node has nothing to scale";
}

} // namespace
