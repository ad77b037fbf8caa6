// Tests of the hole record and its profile arithmetic: the classification of profiles given as
// (axial position, radius) rows, the segment reduction with its limits and tolerances, the
// projection on the axis, and the reversal of a record.

#include "model/m3d/m3dHoleDescriptionS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using profileT = std::vector<std::pair<double, double>>; // (axialPosition, radius)

// Turns the rows into a fresh point list, in row order and without any check. Only axialPosition
// and radius are assigned; point, foot and side are left as append() made them, so the result
// suits the segment reduction and not a check of the projection fields.
pageMemC<holeProfilePointS> profilePoints(const profileT& profile) {
    pageMemC<holeProfilePointS> points;
    for (const auto& [t, r] : profile) {
        holeProfilePointS& point = points.append();
        point.axialPosition = t;
        point.radius = r;
    }
    return points;
}

// The result of one reduction in a single value. The arrays hold ten entries, matching the limit
// of 10 that segmented() passes, and get their contents only from segmentProfile; count is -1 when
// the profile was refused.
struct segmentsS {
    int32_t count = 0;
    int32_t kinds[10];
    double lengths[10];
    double radii[10];
    double angles[10];
};

// Runs the reduction on a list of its own. segmentProfile consumes the points it is given, so
// whatever is left over disappears with the local list; a test that needs the leftovers has to
// call segmentProfile directly.
segmentsS segmented(const profileT& profile) {
    segmentsS s;
    pageMemC<holeProfilePointS> points = profilePoints(profile);
    s.count =
        m3dHoleDescriptionS::segmentProfile(10, points, s.kinds, s.lengths, s.radii, s.angles);
    return s;
}

// The full angle of a cone whose radius changes by dr over the axial length dx.
double fullAngle(double dr, double dx) {
    // atan2 gives the half angle in radians; times 180/pi for degrees and times 2 for both sides
    // makes 360/pi. For dr = -5 and dx = 3 the half angle is about 59.04 degrees and the result
    // about 118.07. The absolute value makes widening and narrowing cones equal, and dx = 0 gives
    // 180 rather than a division by zero.
    return std::fabs(std::atan2(dr, dx)) * 360.0 / M_PI;
}

// Compares whole records, so a field that should have kept its default is checked as strictly as
// one that was set. Flags must be equal, numbers may differ by 1e-9, which leaves room for angles
// computed by another route.
void expectSameRecord(const m3dHoleDescriptionS& a, const m3dHoleDescriptionS& e,
                      const std::string& label) {
    EXPECT_EQ(a.conic, e.conic) << label;
    EXPECT_EQ(a.inverted, e.inverted) << label;
    EXPECT_EQ(a.counterbore, e.counterbore) << label;
    EXPECT_EQ(a.countersink, e.countersink) << label;
    EXPECT_EQ(a.tip, e.tip) << label;
    EXPECT_EQ(a.endCountersink, e.endCountersink) << label;
    EXPECT_EQ(a.endCounterbore, e.endCounterbore) << label;
    // The row order is what the failure message refers to: value 0 is the depth, 11 the cone
    // angle, 12 to 14 the start point, 15 to 17 the direction and 18 to 20 the orientation. A
    // field inserted in the middle shifts these numbers.
    const std::pair<double, double> values[] = {
        {a.depth, e.depth},
        {a.radius, e.radius},
        {a.counterboreDepth, e.counterboreDepth},
        {a.counterboreRadius, e.counterboreRadius},
        {a.countersinkDepth, e.countersinkDepth},
        {a.countersinkAngle, e.countersinkAngle},
        {a.tipAngle, e.tipAngle},
        {a.endCountersinkDepth, e.endCountersinkDepth},
        {a.endCountersinkAngle, e.endCountersinkAngle},
        {a.endCounterboreDepth, e.endCounterboreDepth},
        {a.endCounterboreRadius, e.endCounterboreRadius},
        {a.coneAngle, e.coneAngle},
        {a.startPoint.x, e.startPoint.x},
        {a.startPoint.y, e.startPoint.y},
        {a.startPoint.z, e.startPoint.z},
        {a.direction.x, e.direction.x},
        {a.direction.y, e.direction.y},
        {a.direction.z, e.direction.z},
        {a.orientation.x, e.orientation.x},
        {a.orientation.y, e.orientation.y},
        {a.orientation.z, e.orientation.z},
    };
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_NEAR(values[i].first, values[i].second, 1e-9) << label << ", value " << i;
    }
}

struct classificationCaseS {
    const char* label;
    profileT profile;
    m3dHoleDescriptionS expected;
};

// Fills in just the two values the table's cases have in common; the rest stays at the record's
// defaults, and the cases then add the flags and values they expect.
m3dHoleDescriptionS hole(double depth, double radius) {
    m3dHoleDescriptionS h;
    h.depth = depth;
    h.radius = radius;
    return h;
}

std::vector<classificationCaseS> classificationCases() {
    std::vector<classificationCaseS> cases;
    cases.push_back({"plain blind hole", {{0, 0}, {0, 5}, {20, 5}, {20, 0}}, hole(20, 5)});

    // The tip counts towards the depth: 20 of bore plus 3 of cone give 23, while the radius is
    // that of the bore.
    m3dHoleDescriptionS tipped = hole(23, 5);
    tipped.tip = true;
    tipped.tipAngle = 118.07248693585296; // abs(atan2(-5, 3)) * 360 / pi
    cases.push_back({"tip at the bottom", {{0, 0}, {0, 5}, {20, 5}, {23, 0}}, tipped});

    // The depth of a counterbored hole is its true depth: the counterbore lies within it.
    m3dHoleDescriptionS counterbored = hole(20, 5);
    counterbored.counterbore = true;
    counterbored.counterboreDepth = 4;
    counterbored.counterboreRadius = 8;
    cases.push_back({"counterbore at the start",
                     {{0, 0}, {0, 8}, {4, 8}, {4, 5}, {20, 5}, {20, 0}},
                     counterbored});

    // The counterbored hole mirrored: the wide part runs from 16 to 20, so its depth is 20 - 16 =
    // 4. With a feature at the far end and none at the start, inverted is expected too; the cases
    // with features at both ends do not expect it.
    m3dHoleDescriptionS fromFarEnd = hole(20, 5);
    fromFarEnd.inverted = true;
    fromFarEnd.endCounterbore = true;
    fromFarEnd.endCounterboreDepth = 4;
    fromFarEnd.endCounterboreRadius = 8;
    cases.push_back({"counterbore read from the far end",
                     {{0, 0}, {0, 5}, {16, 5}, {16, 8}, {20, 8}, {20, 0}},
                     fromFarEnd});

    // The radius falls from 8 to 5 over an axial length of 3, so the half angle is 45 degrees and
    // the full angle 90. The hole's radius is the 5 reached after the cone, and the countersink
    // lies within the depth of 20.
    m3dHoleDescriptionS countersunk = hole(20, 5);
    countersunk.countersink = true;
    countersunk.countersinkDepth = 3;
    countersunk.countersinkAngle = 90;
    cases.push_back({"countersink, bore radius from the third segment",
                     {{0, 0}, {0, 8}, {3, 5}, {20, 5}, {20, 0}},
                     countersunk});

    // At the far end the radius grows from 5 to 8 between 17 and 20, which again makes depth 3 and
    // 90 degrees: the direction in which a cone opens does not change the sign of its angle.
    m3dHoleDescriptionS bothEnds = hole(20, 5);
    bothEnds.counterbore = true;
    bothEnds.counterboreDepth = 4;
    bothEnds.counterboreRadius = 8;
    bothEnds.endCountersink = true;
    bothEnds.endCountersinkDepth = 3;
    bothEnds.endCountersinkAngle = 90;
    cases.push_back({"counterbore and end countersink",
                     {{0, 0}, {0, 8}, {4, 8}, {4, 5}, {17, 5}, {20, 8}, {20, 0}},
                     bothEnds});

    // A tapered hole keeps the radius at its start, 5, and not the 3 at its end. The cone angle is
    // twice atan(2 / 20), about 11.42 degrees.
    m3dHoleDescriptionS tapered = hole(20, 5);
    tapered.conic = true;
    tapered.coneAngle = fullAngle(-2, 20);
    cases.push_back({"taper", {{0, 0}, {0, 5}, {20, 3}, {20, 0}}, tapered});

    // Ten points: the single nine-segment row.
    m3dHoleDescriptionS everything = hole(14, 6);
    // Read along the axis: counterbore of radius 10 up to 2, countersink from 8 to 6 up to 4, bore
    // of radius 6 up to 10, end countersink from 6 to 8 up to 12, end counterbore of radius 9 up
    // to 14. The depth of 14 spans all five.
    everything.counterbore = true;
    everything.counterboreDepth = 2;
    everything.counterboreRadius = 10;
    everything.countersink = true;
    everything.countersinkDepth = 2;
    everything.countersinkAngle = 90;
    everything.endCountersink = true;
    everything.endCountersinkDepth = 2;
    everything.endCountersinkAngle = 90;
    everything.endCounterbore = true;
    everything.endCounterboreDepth = 2;
    everything.endCounterboreRadius = 9;
    cases.push_back(
        {"nine segments",
         {{0, 0}, {0, 10}, {2, 10}, {2, 8}, {4, 6}, {10, 6}, {12, 8}, {12, 9}, {14, 9}, {14, 0}},
         everything});
    return cases;
}

TEST(m3dHoleDescriptionS, classifiesTheProfilesOfTheTable) {
    for (const classificationCaseS& c : classificationCases()) {
        const segmentsS s = segmented(c.profile);
        // Neighbouring points make one segment each, so a profile of n points must give n - 1. The
        // assertion ends the test here, because classifying a wrong count would only hide the real
        // failure.
        ASSERT_EQ(s.count, static_cast<int32_t>(c.profile.size()) - 1) << c.label;
        m3dHoleDescriptionS record;
        EXPECT_TRUE(record.classifyProfile(s.count, s.kinds, s.lengths, s.radii, s.angles))
            << c.label;
        expectSameRecord(record, c.expected, c.label);
    }
}

TEST(m3dHoleDescriptionS, reversingAProfileReadFromTheFarEndPutsTheCounterboreAtTheStart) {
    const segmentsS s = segmented({{0, 0}, {0, 5}, {16, 5}, {16, 8}, {20, 8}, {20, 0}});
    m3dHoleDescriptionS record;
    ASSERT_TRUE(record.classifyProfile(s.count, s.kinds, s.lengths, s.radii, s.angles));
    record.direction = vec3d(0, 0, -1);
    record.orientation = vec3d(1, 0, 0);
    record.reverse();
    // The flag was set by the classification and reverse() leaves it alone, although the
    // counterbore has now changed ends.
    EXPECT_TRUE(record.inverted);
    EXPECT_TRUE(record.counterbore);
    EXPECT_FALSE(record.endCounterbore);
    EXPECT_DOUBLE_EQ(record.counterboreDepth, 4);
    EXPECT_DOUBLE_EQ(record.counterboreRadius, 8);
    // The ends are exchanged, not copied: the far end takes over the start's empty values.
    EXPECT_DOUBLE_EQ(record.endCounterboreDepth, 0);
    // The start point moves by the depth along the old direction: from the origin, 20 times (0, 0,
    // -1) gives (0, 0, -20). The direction and the orientation are then both negated.
    EXPECT_EQ(record.startPoint, vec3d(0, 0, -20));
    EXPECT_EQ(record.direction, vec3d(0, 0, 1));
    EXPECT_EQ(record.orientation, vec3d(-1, 0, 0));
    EXPECT_DOUBLE_EQ(record.depth, 20);
    EXPECT_DOUBLE_EQ(record.radius, 5);
}

// The tip has no counterpart at the other end, so it stays as it is while the countersink moves
// over. The start point goes from (1, 2, 3) by 10 along x to (11, 2, 3).
TEST(m3dHoleDescriptionS, reverseExchangesTheCountersinksAndKeepsTheRest) {
    m3dHoleDescriptionS record;
    record.countersink = true;
    record.countersinkDepth = 3;
    record.countersinkAngle = 90;
    record.tip = true;
    record.tipAngle = 118;
    record.depth = 10;
    record.startPoint = vec3d(1, 2, 3);
    record.direction = vec3d(1, 0, 0);
    record.reverse();
    EXPECT_FALSE(record.countersink);
    EXPECT_TRUE(record.endCountersink);
    EXPECT_DOUBLE_EQ(record.endCountersinkDepth, 3);
    EXPECT_DOUBLE_EQ(record.endCountersinkAngle, 90);
    EXPECT_TRUE(record.tip);
    EXPECT_DOUBLE_EQ(record.tipAngle, 118);
    EXPECT_EQ(record.startPoint, vec3d(11, 2, 3));
}

TEST(m3dHoleDescriptionS, sequencesOutsideTheTableAndOtherCountsLeaveTheRecordUnchanged) {
    // Recognisable values in the record make a partial write visible: a refused classification
    // must not even clear a field.
    m3dHoleDescriptionS marked;
    marked.depth = 7;
    marked.radius = 2;
    marked.tip = true;
    // The first three kinds, 0, 2, 1, are those of a plain blind hole, which is why a count of 3
    // is not among the cases. With four the sequence 0, 2, 1, 2 matches no row.
    const int32_t kinds[10] = {0, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    const double values[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const struct {
        const char* label;
        int32_t count;
    } cases[] = {{"one segment", 1},
                 {"two segments", 2},
                 {"ten segments", 10},
                 {"four segments not in the table", 4},
                 {"no segment", 0}};
    for (const auto& c : cases) {
        m3dHoleDescriptionS record = marked;
        EXPECT_FALSE(record.classifyProfile(c.count, kinds, values, values, values)) << c.label;
        expectSameRecord(record, marked, c.label);
    }
}

TEST(m3dHoleDescriptionS, segmentProfileRefusesTooManyPointsAndBackwardSteps) {
    profileT eleven;
    // The positions rise steadily, so no step runs backward and the number of points alone, 11
    // against a limit of 10, causes the refusal.
    for (int i = 0; i < 11; ++i) {
        eleven.push_back({static_cast<double>(i), i % 2 == 0 ? 0.0 : 5.0});
    }
    EXPECT_EQ(segmented(eleven).count, -1);
    // A step back by 2e-6 is refused and one by 5e-7 accepted; the two cases enclose the tolerance
    // from both sides.
    EXPECT_EQ(segmented({{0, 0}, {0, 5}, {20, 5}, {20 - 2e-6, 0}}).count, -1);

    const segmentsS tolerated = segmented({{0, 0}, {0, 5}, {20, 5}, {20 - 5e-7, 0}});
    ASSERT_EQ(tolerated.count, 3);
    EXPECT_EQ(tolerated.kinds[2], 1); // within the tolerance: a radial step
    // The accepted length keeps its small negative value; it is not rounded to zero, so a user of
    // the lengths can meet one slightly below 0.
    EXPECT_NEAR(tolerated.lengths[2], -5e-7, 1e-12);
}

TEST(m3dHoleDescriptionS, segmentProfileDescribesEachSegmentAndConsumesThePoints) {
    pageMemC<holeProfilePointS> points =
        profilePoints({{0, 0}, {0, 5}, {0, 5}, {20, 5}, {23, 0}, {23, 2}});
    int32_t kinds[10];
    double lengths[10];
    double radii[10];
    double angles[10];
    ASSERT_EQ(m3dHoleDescriptionS::segmentProfile(10, points, kinds, lengths, radii, angles), 5);
    // The kinds by example: 0 is a step outward at one position (0 to 5, and 0 to 2 at the end), 1
    // a step that does not grow, here the repeated point, 2 a constant radius over a length, and 3
    // the narrowing cone from 20 to 23.
    const int32_t expectedKinds[] = {0, 1, 2, 3, 0};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(kinds[i], expectedKinds[i]) << "segment " << i;
    }
    // The radius of a segment is the one at its first point: the cone from 5 to 0 reports 5.
    EXPECT_DOUBLE_EQ(radii[3], 5);
    EXPECT_DOUBLE_EQ(lengths[3], 3);
    EXPECT_DOUBLE_EQ(angles[0], 180);
    EXPECT_DOUBLE_EQ(angles[2], 0);
    EXPECT_DOUBLE_EQ(angles[3], fullAngle(-5, 3));
    EXPECT_EQ(kinds[5], -1); // the entries past the segments stay cleared
    EXPECT_DOUBLE_EQ(radii[9], -1.0);
    // Six points made five segments and the last point stays in the list, recognisable by its
    // radius of 2.
    ASSERT_EQ(points.count(), 1u);
    EXPECT_DOUBLE_EQ(points.at(0).radius, 2);

    // Too few points for a segment is an empty result, 0, and not the refusal -1.
    EXPECT_EQ(segmented({{0, 0}}).count, 0);
    EXPECT_EQ(segmented({}).count, 0);
}

TEST(m3dHoleDescriptionS, projectToAxisGivesFootPositionRadiusAndSide) {
    holeProfilePointS out;
    const holeProfilePointS& answered =
        m3dHoleDescriptionS::projectToAxis(out, vec2d(3, 4), vec2d(0, 0), vec2d(2, 0));
    EXPECT_EQ(&answered, &out);
    EXPECT_EQ(out.point, vec2d(3, 4));
    EXPECT_EQ(out.foot, vec2d(3, 0));
    // The axis direction (2, 0) has length 2, yet the position is 3: it is a true distance along
    // the axis, independent of the length of the direction.
    EXPECT_DOUBLE_EQ(out.axialPosition, 3);
    EXPECT_DOUBLE_EQ(out.radius, 4);
    // The side does depend on that length. It is the cross product of the offset with the
    // direction, 3 * 0 - 4 * 2 = -8, so its sign tells the side while its size is no distance.
    EXPECT_DOUBLE_EQ(out.side, -8);

    // A point on the axis, with an axis that neither starts at the origin nor points in a positive
    // direction: the offset (0, -4) along (0, -1) gives position 4. Reusing out also shows that
    // the earlier values are replaced.
    m3dHoleDescriptionS::projectToAxis(out, vec2d(1, -3), vec2d(1, 1), vec2d(0, -1));
    EXPECT_EQ(out.foot, vec2d(1, -3));
    EXPECT_DOUBLE_EQ(out.axialPosition, 4);
    EXPECT_DOUBLE_EQ(out.radius, 0);
}

} // namespace
