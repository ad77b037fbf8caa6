// Tests of locations: the placement matrix of every location type (a zero direction included),
// the angles read back from it, the location's own scale and transform, and the moving of an
// instance's placement by copy on write (shared locations never change, equal ones are reused
// within the tolerance and only of the same TYPE).

#include "model/param/m3dParamDocumentC.h"

#include "model/meta/metaValueValid.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;

using m3dParamLocationCTest = metaTreeTestC;

// A free location of the type holding the values.
metaObjectC locationTree(int32_t type, const std::vector<double>& values) {
    // std::to_string writes six decimals, so a value such as 1e-8 would arrive as 0. Tests that
    // need finer numbers must pass them as doubles and not through this text.
    std::string tree = "PLOC(TYPE(" + std::to_string(type) + ") PLOCVALS(";
    for (double value : values) {
        tree += std::to_string(value) + " ";
    }
    return parsed(tree + "))");
}

// Flattens the first rows of the matrix, so element r * 4 + c is m[r][c] and the translation of a
// full matrix lands at 12 to 14. The caller must ask for at most four rows.
std::vector<double> rowsOf(const matrixC4x4<double>& m, int32_t rows) {
    std::vector<double> elements;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            elements.push_back(m.m[r][c]);
        }
    }
    return elements;
}

void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                const std::string& label) {
    // The fatal check ends this helper before the loop could index past the shorter list. It does
    // not end the calling test, which goes on with its next statement.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << label << " element " << i;
    }
}

// Inverse of rowsOf for a full matrix: element 12 goes to m[3][0], the x of the translation. The
// list must hold at least 16 numbers, which is not checked.
matrixC4x4<double> matrixOfRows(const std::vector<double>& elements) {
    matrixC4x4<double> m;
    for (size_t i = 0; i < 16; ++i) {
        m.m[i / 4][i % 4] = elements[i];
    }
    return m;
}

// The direction is the third row. The second row is the cross product of the third with the first:
// for +X, (1, 0, 0) x (0, -1, 0) = (0, 0, -1). Hence a direction of length 2 doubles rows two and
// three while the first row stays a unit vector. A type outside the known ones gives a matrix of
// zeros, not the identity.
TEST_F(m3dParamLocationCTest, eachTypeGivesItsPlacementMatrix) {
    struct caseS {
        const char* label;
        int32_t type;
        std::vector<double> values;
        std::vector<double> rows; // the first rows of the matrix, row by row
    };
    const caseS cases[] = {
        {"position", 2, {1, 2, 3}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"direction +Z is not the identity",
         3,
         {0, 0, 1},
         {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"direction +X", 3, {1, 0, 0}, {0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0}},
        {"direction +Y", 3, {0, 1, 0}, {0, 0, -1, 0, -1, 0, 0, 0, 0, 1, 0, 0}},
        {"direction -Z", 3, {0, 0, -1}, {0, 1, 0, 0, 1, 0, 0, 0}},
        {"a direction's length goes into two rows",
         3,
         {0, 0, 2},
         {0, -1, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0}},
        {"rotation about Z", 4, {90, 0, 0}, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"no type", 7, {1, 2, 3}, std::vector<double>(16, 0.0)},
        {"a negative type", -1, {1, 2, 3}, std::vector<double>(16, 0.0)},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = locationTree(c.type, c.values);
        m3dParamLocationC location(tree.getNodeHandle(), 0);
        // Cases may list fewer than four rows, and the length decides how many are compared: 8
        // numbers check two rows, 12 check three.
        expectNear(rowsOf(location.computeTransform(), static_cast<int32_t>(c.rows.size() / 4)),
                   c.rows, c.label);
    }

    metaObjectC position = locationTree(2, {1, 2, 3});
    m3dParamLocationC positioned(position.getNodeHandle(), 0);
    EXPECT_EQ(positioned.getX(), 1.0);
    EXPECT_EQ(positioned.getY(), 2.0);
    EXPECT_EQ(positioned.getZ(), 3.0);
    // The values 1 2 3 are present, but which of them is x depends on the type, so an unknown type
    // reads 0.
    metaObjectC none = locationTree(7, {1, 2, 3});
    EXPECT_EQ(m3dParamLocationC(none.getNodeHandle(), 0).getX(), 0.0);
    metaObjectC negative = locationTree(-1, {1, 2, 3});
    EXPECT_EQ(m3dParamLocationC(negative.getNodeHandle(), 0).getX(), 0.0) << "unsigned compare";

    // Type 0 is the rotation of type 4 followed by the translation.
    metaObjectC both = locationTree(0, {10, 20, 30, 30, 20, 10});
    // Holds the same three angles that follow the position in the type 0 location, so the turning
    // parts of both matrices must agree.
    metaObjectC rotation = locationTree(4, {30, 20, 10});
    const matrixC4x4<double> full = m3dParamLocationC(both.getNodeHandle(), 0).computeTransform();
    const matrixC4x4<double> turn =
        m3dParamLocationC(rotation.getNodeHandle(), 0).computeTransform();
    // The expected matrix is built from the type 4 result, so this compares the two types with
    // each other; whether the angles themselves are right is left to the test that reads them
    // back.
    std::vector<double> expected = rowsOf(turn, 3);
    // Completes the fourth row: the position 10 20 30 and the closing 1.
    for (double v : {10.0, 20.0, 30.0, 1.0}) {
        expected.push_back(v);
    }
    expectNear(rowsOf(full, 4), expected, "position and rotation");
    EXPECT_EQ(m3dParamLocationC(both.getNodeHandle(), 0).getX(), 10.0);
}

// Dividing by the length of a zero vector would give NaN, which then spreads through the matrix
// into the angles. Six zeros serve both types: type 1 holds a position and a direction, type 3
// needs the first three alone.
TEST_F(m3dParamLocationCTest, aZeroDirectionGivesNoNaN) {
    for (int32_t type : {1, 3}) {
        metaObjectC tree = locationTree(type, {0, 0, 0, 0, 0, 0});
        m3dParamLocationC location(tree.getNodeHandle(), 0);
        const matrixC4x4<double> m = location.computeTransform();
        for (double element : rowsOf(m, 4)) {
            EXPECT_TRUE(std::isfinite(element)) << "type " << type;
        }
        // The angles are derived from the placement, so they are checked separately from the
        // matrix elements.
        for (double angle :
             {location.getRotationX(), location.getRotationY(), location.getRotationZ()}) {
            EXPECT_TRUE(std::isfinite(angle)) << "type " << type;
        }
    }
    // With no direction to be perpendicular to, the helper falls back to the x axis, which keeps a
    // unit vector in the result.
    const vectorC3d<double> x = perpendicularUnitVector({0, 0, 0});
    EXPECT_EQ(x, vectorC3d<double>(1, 0, 0));
}

// Negative angles come back with 360 added, so -90 reads 270. At a Y angle of 90 or -90 the turns
// about X and Z fall together and the split is not unique: Z is then reported as 0 and X takes the
// whole turn. For 30/90/10 that is 10 - 30 = -20, read as 340; for 30/-90/10 it is 10 + 30 = 40.
TEST_F(m3dParamLocationCTest, anglesAreReadBackInZeroTo360) {
    struct caseS {
        std::vector<double> values; // az, ay, ax
        double x, y, z;
    };
    const caseS cases[] = {
        {{30, 20, 10}, 10, 20, 30},
        {{-90, 0, 0}, 0, 0, 270},
        {{30, 90, 10}, 340, 90, 0},
        {{30, -90, 10}, 40, 270, 0},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = locationTree(4, c.values);
        m3dParamLocationC location(tree.getNodeHandle(), 0);
        const std::string label = std::to_string(c.values[0]) + "/" + std::to_string(c.values[1]) +
                                  "/" + std::to_string(c.values[2]);
        // The values are stored with the Z angle first, so X is compared with the last stored
        // number.
        EXPECT_NEAR(location.getRotationX(), c.x, 1e-9) << label;
        EXPECT_NEAR(location.getRotationY(), c.y, 1e-9) << label;
        EXPECT_NEAR(location.getRotationZ(), c.z, 1e-9) << label;
    }
}

// The type decides which values are lengths and so take the factor. Directions and angles keep
// their numbers, and a list that is too short is scaled as far as it goes: 1 2 becomes 2 4 with no
// third value added.
TEST_F(m3dParamLocationCTest, scaleAndTransformRewriteTheValuesByType) {
    struct caseS {
        const char* label;
        int32_t type;
        std::vector<double> values;
        std::vector<double> after; // the values after scale(2)
    };
    const caseS cases[] = {
        {"positions scale, directions stay", 1, {1, 2, 3, 0, 0, 1}, {2, 4, 6, 0, 0, 1}},
        {"a rotation has nothing to scale", 4, {30, 20, 10}, {30, 20, 10}},
        {"no type", 7, {1, 2, 3}, {1, 2, 3}},
        {"a missing value is not appended", 2, {1, 2}, {2, 4}},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = locationTree(c.type, c.values);
        m3dParamLocationC location(tree.getNodeHandle(), 0);
        // The call answers 1 also for a rotation or an unknown type, where no value changes, so 1
        // does not mean that something was scaled.
        EXPECT_EQ(location.scale(2.0), 1) << c.label;
        std::vector<double> after;
        // The loop follows the stored count and not the count the type expects, so an appended
        // value would show as a difference in size.
        for (int32_t i = 0; i < location.getValueCount(); ++i) {
            after.push_back(location.getValue(i));
        }
        expectNear(after, c.after, c.label);
    }

    // The turn of the matrix is dropped: a position keeps only its translation.
    metaObjectC tree = parsed("PLOC(TYPE(2) PLOCVALS(1 2 3))");
    m3dParamLocationC location(tree.getNodeHandle(), 0);
    // As a row vector, (1, 2, 3) turns into (-2, 1, 3), and the shift by 5 along x gives (3, 1,
    // 3).
    const matrixC4x4<double> turnAndShift =
        matrixOfRows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
    EXPECT_EQ(location.transform(turnAndShift), 1);
    expectNear({location.getValue(0), location.getValue(1), location.getValue(2)}, {3, 1, 3},
               "transformed position");
    EXPECT_EQ(location.getValueCount(), 3);

    metaObjectC none = parsed("PLOC(TYPE(7) PLOCVALS(1 2 3))");
    const std::string before = rendered(none.getNodeHandle());
    EXPECT_EQ(m3dParamLocationC(none.getNodeHandle(), 0).transform(turnAndShift), 1);
    // Comparing the rendered text also catches added nodes, which reading the three values back
    // would miss.
    EXPECT_EQ(rendered(none.getNodeHandle()), before);
}

// Two feature instances share location 0; location 1 is a type 1 location with a long direction.
constexpr char kShared[] = R"(PDOC(
  PFEATIS(PFEATI(PLOCATIONREF(0)) PFEATI(PLOCATIONREF(0)) PFEATI(PLOCATIONREF(1))
          PFEATI(PLOCATIONREF(5)))
  PLOCS(PLOC(TYPE(2) PLOCVALS(1 2 3)) PLOC(TYPE(1) PLOCVALS(0 0 0 0 0 2)))))";

// Builds a pure move with the offset in the last row. With three zeros it is the identity.
matrixC4x4<double> translation(double x, double y, double z) {
    matrixC4x4<double> m = matrixC4x4<double>::identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// Neither stored location is placed at (7, 8, 9), so the first call appends a location at index 2
// and points its instance there. The second call must find that one by its matrix. Writing into
// location 0 instead would move the second instance along with the first.
TEST_F(m3dParamLocationCTest, setLocationTransformCopiesASharedLocationOnceAndReusesIt) {
    metaObjectC tree = parsed(kShared);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureInstanceC first = document.getFeatureInstance(0);
    m3dParamFeatureInstanceC second = document.getFeatureInstance(1);
    const matrixC4x4<double> wanted = translation(7, 8, 9);

    EXPECT_EQ(first.setLocationTransform(wanted), 1);
    ASSERT_EQ(document.getLocationCount(), 3);
    EXPECT_EQ(first.getLocationRef(), 2);
    m3dParamLocationC copy = document.getLocation(2);
    // The copy keeps the type of the location it came from; only its values are new.
    EXPECT_EQ(copy.getType(), 2);
    expectNear({copy.getX(), copy.getY(), copy.getZ()}, {7, 8, 9}, "the copy");

    EXPECT_EQ(second.setLocationTransform(wanted), 1);
    EXPECT_EQ(document.getLocationCount(), 3) << "the second call reuses the copy";
    EXPECT_EQ(second.getLocationRef(), 2);
    m3dParamLocationC shared = document.getLocation(0);
    expectNear({shared.getX(), shared.getY(), shared.getZ()}, {1, 2, 3}, "the shared location");

    // An earlier equal location is preferred to the one named.
    EXPECT_EQ(first.setLocationTransform(translation(1, 2, 3)), 1);
    // Location 0 was never written to, so its matrix still matches (1, 2, 3) and the instance can
    // return to it.
    EXPECT_EQ(first.getLocationRef(), 0);
}

// Locations 0 and 2 are equal and the instance names 2. The search runs from the front and takes
// the first match, so the reference moves to 0 even though the placement does not change.
TEST_F(m3dParamLocationCTest, anEarlierDuplicateIsPreferredToTheLocationNamed) {
    metaObjectC tree = parsed("PDOC(PFEATIS(PFEATI(PLOCATIONREF(2))) PLOCS(PLOC(TYPE(4) "
                              "PLOCVALS(30 0 0)) PLOC(TYPE(2) PLOCVALS(1 2 3)) PLOC(TYPE(4) "
                              "PLOCVALS(30 0 0))))");
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureInstanceC instance = document.getFeatureInstance(0);
    EXPECT_EQ(instance.scaleLocation(3.0), 1);
    EXPECT_EQ(instance.getLocationRef(), 0) << "a rotation scales to itself, found first at 0";
    // Nothing is appended, and location 2 stays in the list although no instance names it any
    // more, so the other indexes remain valid.
    EXPECT_EQ(document.getLocationCount(), 3);
}

TEST_F(m3dParamLocationCTest, matchingHoldsAtTheToleranceAndOnlyForTheSameType) {
    struct caseS {
        const char* label;
        double offset;
        int32_t type;     // of the location the instance names
        int32_t expected; // the location named afterwards; 2: a copy was appended
    };
    // Location 0 sits at the origin and is the candidate; the instance names location 1, far away
    // at (5, 5, 5). The tolerance is inclusive, so an offset of exactly 1e-8 reuses location 0. In
    // the last case the wanted matrix equals that of location 0, but the instance's own location
    // has type 0, so a type 0 copy is appended.
    const caseS cases[] = {
        {"a difference of exactly 1e-8 matches", 1e-8, 2, 0},
        {"2e-8 does not", 2e-8, 2, 2},
        {"another type with the same matrix is ignored", 0.0, 0, 2},
    };
    for (const caseS& c : cases) {
        const std::string text = "PDOC(PFEATIS(PFEATI(PLOCATIONREF(1))) PLOCS(PLOC(TYPE(2) "
                                 "PLOCVALS(0 0 0)) PLOC(TYPE(" +
                                 std::to_string(c.type) + ") PLOCVALS(5 5 5))))";
        metaObjectC tree = parsed(text);
        m3dParamDocumentC document(tree.getNodeHandle(), 0);
        m3dParamFeatureInstanceC instance = document.getFeatureInstance(0);
        // The offset travels as a double in the matrix, since the six decimals of the document
        // text would have lost it.
        EXPECT_EQ(instance.setLocationTransform(translation(c.offset, 0, 0)), 1) << c.label;
        EXPECT_EQ(instance.getLocationRef(), c.expected) << c.label;
        EXPECT_EQ(document.getLocationCount(), c.expected == 2 ? 3 : 2) << c.label;
    }
}

// Location 1 has its position at the origin and the direction (0, 0, 2). A move shifts the
// position to (1, 2, 3) but has no effect on a direction, and the length 2 must not be reduced to
// 1 on the way through the matrix.
TEST_F(m3dParamLocationCTest, aMovedDirectionKeepsItsLength) {
    metaObjectC tree = parsed(kShared);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    m3dParamFeatureInstanceC instance = document.getFeatureInstance(2);
    EXPECT_EQ(instance.transformLocation(translation(1, 2, 3)), 1);
    // One instance alone names location 1, and still a new location is appended instead of
    // changing it in place.
    ASSERT_EQ(instance.getLocationRef(), 2);
    m3dParamLocationC moved = document.getLocation(2);
    expectNear({moved.getValue(0), moved.getValue(1), moved.getValue(2), moved.getValue(3),
                moved.getValue(4), moved.getValue(5)},
               {1, 2, 3, 0, 0, 2}, "the moved type 1 location");
    expectNear({document.getLocation(1).getValue(5)}, {2}, "the original");
}

// The instance names location 5 while the document has two. Both calls answer 0 and must neither
// append a location nor change the reference, which the rendered text proves.
TEST_F(m3dParamLocationCTest, anInstanceWhoseLocationDoesNotResolveIsLeftAsItIs) {
    metaObjectC tree = parsed(kShared);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    const std::string before = rendered(tree.getNodeHandle());
    m3dParamFeatureInstanceC instance = document.getFeatureInstance(3);
    EXPECT_EQ(instance.scaleLocation(2.0), 0);
    EXPECT_EQ(instance.transformLocation(translation(1, 0, 0)), 0);
    EXPECT_EQ(rendered(tree.getNodeHandle()), before);
}

// The search by values compares the type first and then the values it was given: 1 2 matches the
// start of 1 2 3. A caller who wants an exact match has to pass the full number of values.
TEST_F(m3dParamLocationCTest, theDocumentFindsLocationsByValues) {
    metaObjectC tree = parsed(kShared);
    m3dParamDocumentC document(tree.getNodeHandle(), 0);
    pageMemC<double> values;
    values.append(1.0);
    values.append(2.0);
    EXPECT_EQ(document.getLocationIndex(2, values), 0) << "only as many values as given";
    EXPECT_EQ(document.getLocationIndex(1, values), -1);
    // This matrix is the identity, which no direction along +Z produces, as the expected rows for
    // type 3 show, so the type 1 location does not match.
    EXPECT_EQ(document.getLocationIndex(1, translation(0, 0, 0)), -1);
    pageMemC<m3dParamFeatureInstanceC> placed = document.getLocation(0).getFeatureInstances();
    // The count is fatal because the element at 1 is read next. Instances 0 and 1 name location 0,
    // and they come in document order.
    ASSERT_EQ(placed.count(), 2U);
    EXPECT_EQ(placed.at(1).getNodeHandle(), document.getFeatureInstance(1).getNodeHandle());
}

} // namespace
