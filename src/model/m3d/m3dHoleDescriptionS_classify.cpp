// m3dHoleDescriptionS: the classification of a hole profile's segment kinds, one constant table
// of the profiles recognised as holes with the features and the bore radius each row names (see
// m3dHoleDescriptionS.h).

#include "model/m3d/m3dHoleDescriptionS.h"

#include <cstring>
#include <iterator>

namespace {

// Matches the segment kinds of a hole profile against a constant table and writes the matching
// row's meaning into the hole record. classifyProfile picks a per-count member by segment count,
// and each of those hands its fixed count to classifyRows. There findRow selects the row,
// applyFeature copies the lengths, radii and angles its indices name, and holeDepth sums the axial
// length. The four arrays run in parallel, one entry per segment, as segmentProfile fills them.
// Fields the row doesn't mention keep their old values, so the record has to be cleared
// beforehand.
enum class holeFeatureE : uint8_t {
    None,
    Counterbore,    // counterboreDepth L, counterboreRadius R
    Countersink,    // countersinkDepth L, countersinkAngle A
    Tip,            // tipAngle A
    EndCountersink, // endCountersinkDepth L, endCountersinkAngle A
    EndCounterbore, // endCounterboreDepth L, endCounterboreRadius R
    Cone,           // coneAngle A
};

// One feature of a row: which one, and the segments whose length and whose radius or angle it
// takes (-1: none).
struct holeFeatureS {
    // The default None lets a row list fewer than four features: the remaining array elements are
    // value-initialised and applyFeature skips them.
    holeFeatureE kind = holeFeatureE::None;
    // An index into the lengths array, not a length itself.
    int8_t length = -1;
    // Indexes radii for the two counterbore kinds and angles for the others; the kind alone
    // decides which.
    int8_t value = -1;
};

// The second index may name the step out before the cylinder or the cylinder itself:
// segmentProfile stores the larger end radius, so a step from 0 to 10 and the cylinder of radius
// 10 after it both hold 10.
constexpr holeFeatureS cb(int8_t length, int8_t radius) {
    return {holeFeatureE::Counterbore, length, radius};
}
constexpr holeFeatureS cs(int8_t length, int8_t angle) {
    return {holeFeatureE::Countersink, length, angle};
}
// A tip has no length field in the record, hence -1; its axial length still reaches the hole
// through holeDepth.
constexpr holeFeatureS tip(int8_t angle) {
    return {holeFeatureE::Tip, -1, angle};
}
constexpr holeFeatureS ecs(int8_t length, int8_t angle) {
    return {holeFeatureE::EndCountersink, length, angle};
}
constexpr holeFeatureS ecb(int8_t length, int8_t radius) {
    return {holeFeatureE::EndCounterbore, length, radius};
}
// Like tip, passes no length: the cone's extent is only counted in the total depth.
constexpr holeFeatureS cone(int8_t angle) {
    return {holeFeatureE::Cone, -1, angle};
}

// A recognised profile: its segment kinds as digits (0 step out, 1 step in, 2 cylinder, 3
// narrowing cone, 4 widening cone), whether it was read from the hole's far end, its features
// and the segment whose radius is the bore's. The kind sequences are all different.
struct holeProfileRowS {
    // One digit per segment, so the string length is the segment count and a digit's position is
    // the index the features use.
    const char* kinds;
    bool inverted;
    // Four slots cover the fullest rows, those with a counterbore and a countersink at both ends.
    holeFeatureS features[4];
    // Has to name the bore itself, since a countersink's cone or a counterbore carries a larger
    // radius. In a purely conical row such as "031" it names the cone, which yields its wider end.
    int8_t radius;
};

// Reading a profile from the other end reverses the digits and swaps 0 with 1 and 3 with 4. So
// "023", a bore with a tip, becomes "421", and its tip moves from segment 2 to segment 0.
constexpr bool inv = true;
constexpr bool fwd = false;

// clang-format off
const holeProfileRowS kHoleProfiles[] = {
    {"021",       fwd, {},                                     1},
    {"023",       fwd, {tip(2)},                               1},
    {"031",       fwd, {cone(1)},                              1},
    {"041",       inv, {cone(1)},                              1},
    {"421",       inv, {tip(0)},                               1},
    {"0231",      fwd, {cb(1, 0), cone(2)},                    1},
    {"0241",      inv, {ecs(2, 2)},                            1},
    {"0321",      fwd, {cs(1, 1)},                             2},
    {"0323",      fwd, {cs(1, 1), tip(3)},                     2},
    {"0331",      fwd, {cs(1, 1), cone(2)},                    2},
    {"0421",      inv, {cone(1), ecb(2, 2)},                   1},
    {"0441",      inv, {cone(1), ecs(2, 2)},                   1},
    {"4241",      inv, {tip(0), ecs(2, 2)},                    1},
    {"02021",     inv, {ecb(3, 3)},                            1},
    {"02121",     fwd, {cb(1, 0)},                             3},
    {"02123",     fwd, {cb(1, 0), tip(4)},                     3},
    {"02131",     fwd, {cb(1, 1), cone(3)},                    3},
    {"02321",     fwd, {cb(1, 0), cs(2, 2)},                   3},
    {"02323",     fwd, {cb(1, 0), cs(2, 2), tip(4)},           3},
    {"02331",     fwd, {cb(1, 1), cs(2, 2), cone(3)},          3},
    {"02421",     inv, {ecs(2, 2), ecb(3, 3)},                 1},
    {"03241",     fwd, {cs(1, 1), ecs(3, 3)},                  2},
    {"04021",     inv, {cone(1), ecb(3, 3)},                   1},
    {"04421",     inv, {cone(1), ecs(2, 2), ecb(3, 3)},        1},
    {"42021",     inv, {tip(0), ecb(3, 3)},                    1},
    {"42421",     inv, {tip(0), ecs(2, 2), ecb(3, 3)},         1},
    {"021241",    fwd, {cb(1, 1), ecs(4, 4)},                  3},
    {"021321",    fwd, {cb(1, 1), cs(3, 3)},                   4},
    {"021323",    fwd, {cb(1, 1), cs(3, 3), tip(5)},           4},
    {"021331",    fwd, {cb(1, 1), cs(3, 3), cone(4)},          4},
    {"023241",    fwd, {cb(1, 1), cs(2, 2), ecs(4, 4)},        3},
    {"024021",    inv, {ecs(2, 2), ecb(4, 4)},                 1},
    {"032021",    inv, {cs(1, 1), ecb(4, 4)},                  2},
    {"032421",    inv, {cs(1, 1), ecs(3, 3), ecb(4, 4)},       2},
    {"044021",    inv, {cone(1), ecs(2, 2), ecb(4, 4)},        1},
    {"424021",    inv, {tip(0), ecs(2, 2), ecb(4, 4)},         1},
    {"0212021",   fwd, {cb(1, 1), ecb(5, 5)},                  3},
    {"0212421",   fwd, {cb(1, 1), ecs(4, 4), ecb(5, 5)},       3},
    {"0213241",   fwd, {cb(1, 1), cs(3, 3), ecs(5, 5)},        4},
    {"0232021",   inv, {cb(1, 1), cs(2, 2), ecb(5, 5)},        3},
    {"0232421",   fwd, {cb(1, 1), cs(2, 2), ecs(4, 4), ecb(5, 5)}, 3},
    {"0324021",   inv, {cs(1, 1), ecs(3, 3), ecb(5, 5)},       2},
    {"02124021",  inv, {cb(1, 1), ecs(4, 4), ecb(6, 6)},       3},
    {"02132021",  fwd, {cb(1, 1), cs(3, 3), ecb(6, 6)},        4},
    {"02132421",  fwd, {cb(1, 1), cs(3, 3), ecs(5, 5), ecb(6, 6)}, 4},
    {"02324021",  inv, {cb(1, 1), cs(2, 2), ecs(4, 4), ecb(6, 6)}, 3},
    {"021324021", fwd, {cb(1, 1), cs(3, 3), ecs(5, 5), ecb(7, 7)}, 4},
};
// clang-format on

bool rowMatches(const holeProfileRowS& row, int32_t count, const int32_t kinds[]) {
    // The length test comes first because some rows are prefixes of others ("021" of "021241"),
    // and it keeps the loop below inside the string.
    if (std::strlen(row.kinds) != static_cast<size_t>(count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Turns the digit character into its number; the -1 that fills unused kind entries can't
        // equal any digit of the table.
        if (kinds[i] != row.kinds[i] - '0') {
            return false;
        }
    }
    return true;
}

// Answers a pointer into the static table, valid for the whole run, or null for an unknown
// sequence. As no two rows share a sequence, the order of the rows has no effect.
const holeProfileRowS* findRow(int32_t count, const int32_t kinds[]) {
    for (const holeProfileRowS& row : kHoleProfiles) {
        if (rowMatches(row, count, kinds)) {
            return &row;
        }
    }
    return nullptr;
}

// The lengths of every segment that is not a radial step: the whole axial length of the hole.
double holeDepth(int32_t count, const int32_t kinds[], const double lengths[]) {
    double depth = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        // Radial steps are skipped since their length is only a remainder within the profile
        // tolerance. Cones do count, so a tip is part of the depth.
        if (kinds[i] != 0 && kinds[i] != 1) {
            depth += lengths[i];
        }
    }
    return depth;
}

void applyFeature(m3dHoleDescriptionS& hole, const holeFeatureS& feature, const double lengths[],
                  const double radii[], const double angles[]) {
    // Guards the -1 of features without a length before indexing. The value index needs no such
    // guard: only None leaves it at -1, and that case returns before using it.
    const double length = feature.length >= 0 ? lengths[feature.length] : 0.0;
    switch (feature.kind) {
    case holeFeatureE::None:
        return;
    case holeFeatureE::Counterbore:
        hole.counterbore = true;
        hole.counterboreDepth = length;
        hole.counterboreRadius = radii[feature.value];
        return;
    case holeFeatureE::Countersink:
        hole.countersink = true;
        hole.countersinkDepth = length;
        // Already the full cone angle in degrees: a cone narrowing by 5 over an axial length of 5
        // has a half angle of 45 and is stored as 90.
        hole.countersinkAngle = angles[feature.value];
        return;
    case holeFeatureE::Tip:
        hole.tip = true;
        hole.tipAngle = angles[feature.value];
        return;
    case holeFeatureE::EndCountersink:
        hole.endCountersink = true;
        hole.endCountersinkDepth = length;
        hole.endCountersinkAngle = angles[feature.value];
        return;
    case holeFeatureE::EndCounterbore:
        hole.endCounterbore = true;
        hole.endCounterboreDepth = length;
        hole.endCounterboreRadius = radii[feature.value];
        return;
    case holeFeatureE::Cone:
        hole.conic = true;
        hole.coneAngle = angles[feature.value];
        return;
    }
}

using classifierT = bool (m3dHoleDescriptionS::*)(const int32_t[], const double[], const double[],
                                                  const double[]);

// The per-count views, by segment count from 3.
constexpr classifierT kClassifiers[] = {
    &m3dHoleDescriptionS::classifyProfile3, &m3dHoleDescriptionS::classifyProfile4,
    &m3dHoleDescriptionS::classifyProfile5, &m3dHoleDescriptionS::classifyProfile6,
    &m3dHoleDescriptionS::classifyProfile7, &m3dHoleDescriptionS::classifyProfile8,
    &m3dHoleDescriptionS::classifyProfile9,
};
// Ties the first entry of kClassifiers to its segment count; the two must change together.
constexpr int32_t kFewestSegments = 3;

// The rows of one count: the matching row's features, depth and radius written into the hole.
bool classifyRows(m3dHoleDescriptionS& hole, int32_t count, const int32_t kinds[],
                  const double lengths[], const double radii[], const double angles[]) {
    // The lookup precedes every write, so an unknown profile leaves the record untouched.
    const holeProfileRowS* row = findRow(count, kinds);
    if (row == nullptr) {
        return false;
    }
    // A flag that is already set stays set; a forward row doesn't clear it.
    hole.inverted = hole.inverted || row->inverted;
    for (const holeFeatureS& feature : row->features) {
        applyFeature(hole, feature, lengths, radii, angles);
    }
    hole.depth = holeDepth(count, kinds, lengths);
    // Example for "02123" with lengths 0, 4, 0, 20, 5 and radii 10, 10, 10, 5, 5: the counterbore
    // gets depth 4 and radius 10, the tip angles[4], the depth is 4 + 20 + 5 = 29, and the bore
    // radius is radii[3] = 5.
    hole.radius = radii[row->radius];
    return true;
}

} // namespace

bool m3dHoleDescriptionS::classifyProfile(int32_t segmentCount, const int32_t kinds[],
                                          const double lengths[], const double radii[],
                                          const double angles[]) {
    // Three segments give slot 0 and nine give slot 6. The -1 that segmentProfile answers on
    // failure gives -4 and is refused below, as are the counts 0 to 2.
    const int32_t slot = segmentCount - kFewestSegments;
    if (slot < 0 || slot >= static_cast<int32_t>(std::size(kClassifiers))) {
        return false;
    }
    return (this->*kClassifiers[slot])(kinds, lengths, radii, angles);
}

// Reads exactly three entries of each array without checking their size; the members for the other
// counts likewise rely on the caller for as many entries as their count.
bool m3dHoleDescriptionS::classifyProfile3(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 3, kinds, lengths, radii, angles);
}

bool m3dHoleDescriptionS::classifyProfile4(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 4, kinds, lengths, radii, angles);
}

bool m3dHoleDescriptionS::classifyProfile5(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 5, kinds, lengths, radii, angles);
}

bool m3dHoleDescriptionS::classifyProfile6(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 6, kinds, lengths, radii, angles);
}

bool m3dHoleDescriptionS::classifyProfile7(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 7, kinds, lengths, radii, angles);
}

bool m3dHoleDescriptionS::classifyProfile8(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 8, kinds, lengths, radii, angles);
}

// Only "021324021" has nine segments: its depth adds segments 1, 3, 4, 5 and 7, and the bore
// radius comes from segment 4, the cylinder between the two countersinks.
bool m3dHoleDescriptionS::classifyProfile9(const int32_t kinds[], const double lengths[],
                                           const double radii[], const double angles[]) {
    return classifyRows(*this, 9, kinds, lengths, radii, angles);
}
