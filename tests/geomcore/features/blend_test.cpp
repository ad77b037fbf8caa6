// BLEND on a 40 x 20 x 10 block, checked by volume and face count: all edges of the top face
// rounded, the one edge top and front share rounded or chamfered, a round winning over a
// chamfer, and the warnings and errors of reference points that find no face.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace featureTest;

namespace {

// Blend texts are put together from small string builders: a reference point, a selection made of
// such points, then the whole BLEND with its round or chamfer. They run against a block that the
// test control makes directly and not through the items, so the block has no feature record and a
// record count of 0 means that no blend was made. The two selections fail differently: a face
// missing from BLENDFACES leaves the blend out with a warning and the build goes on, while one
// missing from BLENDFACESINTER ends the build with an errorC. A test that moves to a fresh part
// has to make the block again there.
constexpr double kBlendBlockVolume = 8000.0;
// A round of radius 2 along one 40-long edge removes (1 - pi/4) r^2 per unit length.
const double kOneEdgeRound = (1.0 - kPi / 4.0) * 4.0 * 40.0;
// The four edges of the top face (120 long) rounded with r = 2: at each corner the two rounds
// overlap in r^3 (5/3 - pi/2), which the straight lengths would remove twice.
const double kTopFaceRound = (1.0 - kPi / 4.0) * 4.0 * 120.0 - 4.0 * 8.0 * (5.0 / 3.0 - kPi / 2.0);

// The block reaches from (0, 0, 0) to (40, 20, 10), so this point is the middle of the face z = 10
// and the next one the middle of the face y = 0. The two faces share the 40-long edge that
// kOneEdgeRound is worked out for.
const char* const kTopPoint = "20 10 10";
const char* const kFrontPoint = "20 0 5";
const char* const kEmptySpace = "100 100 100";

std::string ref(const std::string& point) {
    return "BLENDSURREF(POINT3D(" + point + "))";
}

std::string faces(const std::string& points) {
    return "BLENDFACES(" + points + ")";
}

// The order of the two points matters to the tests of a missing face: the error says whether the
// first or the second reference face was not found.
std::string intersection(const std::string& first, const std::string& second) {
    return "BLENDFACESINTER(" + ref(first) + " " + ref(second) + ")";
}

// The radius must stay 2, because the removed volumes above are worked out with r^2 = 4 and r^3 =
// 8.
const char* const kRound = "BLENDROUND(BLENDROUNDRAD(2))";
const char* const kChamfer = "BLENDCHAMFER(BLENDCHAMFEROFF1(2) BLENDCHAMFEROFF2(3))";

// The name is fixed to "bl", under which the tests look up the record and expect the messages. The
// kind may hold a round and a chamfer together.
std::string blend(const std::string& selections, const std::string& kind) {
    return "BLEND(NAME(\"bl\") BLENDSEL(" + selections + ") " + kind + ")";
}

class blendTest : public featureCommandsTestC {
protected:
    void SetUp() override {
        featureCommandsTestC::SetUp();
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
    }
    // Gives -1 unless the part holds exactly one body, so a blend that splits or loses the block
    // fails any comparison with an expected count.
    int faceCount() const {
        const std::vector<nxstandin::inspect::bodyInfoC> all = bodies();
        return all.size() == 1 ? all[0].faceCount : -1;
    }
};

// Faces are the block's 6 plus one for each blended edge: 6 + 4 = 10 for the top face, 6 + 1 = 7
// for a single edge. The chamfer cuts off a triangle of 2 * 3 / 2 = 3 along 40, which leaves 8000
// - 120 = 7880.
TEST_F(blendTest, roundsAndChamfersOfTheBlock) {
    struct caseS {
        const char* label;
        std::string blend;
        const char* type;
        double volume;
        // The rounds are compared within 0.01, far less than the corner term of about 3.07 in
        // kTopFaceRound, so a wrong treatment of the corners still shows.
        double tolerance;
        int faces;
    };
    const std::vector<caseS> cases{
        {"every edge of the top face", blend(faces(ref(kTopPoint)), kRound), "BLEND",
         kBlendBlockVolume - kTopFaceRound, 0.01, 10},
        {"the edge top and front share", blend(intersection(kTopPoint, kFrontPoint), kRound),
         "BLEND", kBlendBlockVolume - kOneEdgeRound, 0.01, 7},
        {"a chamfer of offsets 2 and 3", blend(intersection(kTopPoint, kFrontPoint), kChamfer),
         "CHAMFER", kBlendBlockVolume - 2.0 * 3.0 / 2.0 * 40.0, 1e-6, 7},
        {"a round wins over a chamfer",
         blend(intersection(kTopPoint, kFrontPoint), std::string(kRound) + " " + kChamfer), "BLEND",
         kBlendBlockVolume - kOneEdgeRound, 0.01, 7},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart("blend" + std::to_string(index++));
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        build(partNamed("P", c.blend));
        EXPECT_NEAR(totalVolume(), c.volume, c.tolerance);
        EXPECT_EQ(faceCount(), c.faces);
        // A round and a chamfer of one edge both give 7 faces, so the feature type and the volume
        // are what tell which of them was made.
        const std::vector<nxstandin::inspect::featureInfoC> made = featuresOfType(c.type);
        ASSERT_EQ(made.size(), 1U);
        const tagEntryS record = featureRecord("bl");
        ASSERT_EQ(record.tags.count(), 1U);
        EXPECT_EQ(record.tags.at(0), made[0].tag);
        // The cast gives null when the tag belongs to something other than a feature; the
        // assertion below then stops the test before Name() is called on it.
        auto* feature = dynamic_cast<NXOpen::Features::Feature*>(
            NXOpen::NXObjectManager::Get(record.tags.at(0)));
        ASSERT_NE(feature, nullptr);
        EXPECT_EQ(std::string(feature->Name().GetText()), "bl") << "named after the blend";
        EXPECT_TRUE(warnings().empty());
    }
}

TEST_F(blendTest, aFacesPointOnNoFaceWarnsAndTheBuildGoesOn) {
    // The second point misses: the face found first is not used either.
    build(partNamed("P", blend(faces(ref(kTopPoint) + " " + ref(kEmptySpace)), kRound) +
                             " BLEND(NAME(\"next\") BLENDSEL(" +
                             intersection(kTopPoint, kFrontPoint) + ") " + kChamfer + ")"));
    const std::vector<vormlibTest::warningS> expected{
        {50, "Geometry engine; part 'P'",
         "Blend fehlgeschlagen 'bl': Reference face could not be found\nat line 1: BLEND "
         "\"bl\""}};
    EXPECT_EQ(warnings(), expected);
    EXPECT_EQ(featureRecord("bl").tags.count(), 0U);
    // "next" is a chamfer and does not count as a BLEND, so an empty list here speaks for "bl"
    // alone.
    EXPECT_TRUE(featuresOfType("BLEND").empty());
    EXPECT_EQ(featureRecord("next").tags.count(), 1U) << "the next feature is built";
}

TEST_F(blendTest, aMalformedPointIsAFaceNotFoundNotTheOrigin) {
    // (0, 0, 0) is a corner of the block: a point of two numbers must not search there.
    for (const char* point : {"20 10", "", "20 10 10 4"}) {
        SCOPED_TRACE(point);
        // The lengths 5, 0 and 10 of the three points give each pass its own part name.
        freshPart("malformed" + std::to_string(std::string(point).size()));
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        // The count of one warning below is meant for this pass alone, although the earlier passes
        // warned as well.
        markLog();
        build(partNamed("P", blend(faces(ref(point)), kRound)));
        ASSERT_EQ(warnings().size(), 1U);
        EXPECT_EQ(warnings()[0].level, 50);
        EXPECT_NEAR(totalVolume(), kBlendBlockVolume, 1e-6) << "no blend";
    }
    freshPart("intersection");
    nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
    // The same kind of bad point in an intersection throws instead of warning. Preparing the part
    // stays outside EXPECT_THROW, so an error from there cannot pass for the expected one.
    preparePart(partNamed("P", blend(intersection(kTopPoint, "20 0"), kRound)));
    EXPECT_THROW(runItems(), errorC);
}

TEST_F(blendTest, anIntersectionFaceNotFoundEndsTheBuild) {
    struct caseS {
        const char* first;
        const char* second;
        const char* ending;
    };
    const std::vector<caseS> cases{
        {kEmptySpace, kFrontPoint, "'. Reason: The first reference face could not be found"},
        {kTopPoint, kEmptySpace, "'. Reason: The second reference face could not be found"},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.ending);
        freshPart("missing" + std::to_string(index++));
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        markLog();
        preparePart(partNamed("P", blend(intersection(c.first, c.second), kRound)));
        try {
            runItems();
            // FAIL returns from the test body and does not throw, so it never lands in the catch
            // below; the remaining cases are then not run.
            FAIL() << "no error";
        } catch (const errorC& error) {
            // The location text ends the message with a line break.
            const std::string text = error.message().toUtf8();
            const std::string ending = std::string(c.ending) + "\n";
            // Without this check a text shorter than the ending would make the subtraction below
            // wrap around, and substr would throw.
            ASSERT_GE(text.size(), ending.size());
            EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
            EXPECT_NE(text.find("Part '"), std::string::npos) << text;
        }
        const std::vector<vormlibTest::warningS> found = warnings();
        ASSERT_EQ(found.size(), 1U);
        // The warning that goes with an ending build has level 0, against level 50 for a blend
        // that is merely left out.
        EXPECT_EQ(found[0].level, 0);
        EXPECT_NEAR(totalVolume(), kBlendBlockVolume, 1e-6);
    }
}

TEST_F(blendTest, anUnknownSelectionOrNoKindMakesNoBlend) {
    // The first blend has a valid round but an unknown selection, the second a valid selection but
    // no kind. Both stand in one part, so the second message also shows that the walk went on
    // after the first.
    build(partNamed("P", blend("BLENDEDGES(" + ref(kTopPoint) + ")", kRound) +
                             " BLEND(NAME(\"plain\") BLENDSEL(" + faces(ref(kTopPoint)) + "))"));
    const std::vector<vormlibTest::warningS> expected{
        {50, "Geometry engine; part 'P'",
         "Blend fehlgeschlagen 'bl': Unknown input for feature.\nat line 1: BLEND \"bl\""},
        {50, "Geometry engine; part 'P'",
         "Blend fehlgeschlagen 'plain': it holds neither BLENDROUND nor BLENDCHAMFER; the blend "
         "is left out\nat line 1: BLEND \"plain\""}};
    EXPECT_EQ(warnings(), expected) << "each blend left out is told by its NAME and place";
    EXPECT_EQ(part().featureTags.count(), 0U);
    EXPECT_NEAR(totalVolume(), kBlendBlockVolume, 1e-6);
}

// A size that is missing or misspelt would read as 0, which NX refuses naming no keyword: the
// build ends saying which number is missing, in the warning and the error.
TEST_F(blendTest, aMissingSizeEndsTheBuildNamingItsKeyword) {
    struct caseS {
        const char* kind;
        const char* cause;
    };
    // A size counts as missing when its keyword is absent, misspelt or holds a text instead of a
    // number. In the chamfers one offset is good, so the message must pick out the other one.
    const caseS cases[] = {
        {"BLENDROUND()", "the round's BLENDROUNDRAD is missing or no number"},
        {"BLENDROUND(BLENDROUNDRADIUS(2))", "the round's BLENDROUNDRAD is missing or no number"},
        {"BLENDCHAMFER(BLENDCHAMFEROFF1(1) BLENDCHAMFEROF2(1))",
         "the chamfer's BLENDCHAMFEROFF2 is missing or no number"},
        {"BLENDCHAMFER(BLENDCHAMFEROFF2(1))",
         "the chamfer's BLENDCHAMFEROFF1 is missing or no number"},
        {"BLENDCHAMFER(BLENDCHAMFEROFF1(\"one\") BLENDCHAMFEROFF2(1))",
         "the chamfer's BLENDCHAMFEROFF1 is missing or no number"},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.kind);
        freshPart("size" + std::to_string(index++));
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        markLog();
        preparePart(partNamed("P", blend(intersection(kTopPoint, kFrontPoint), c.kind)));
        try {
            runItems();
            FAIL() << "no error";
        } catch (const errorC& error) {
            const std::string text = error.message().toUtf8();
            // The error and the warning word the same cause differently: "'bl'. Reason: ..." here,
            // "'bl': ..." in the warning. The error is searched for its part, while the warning is
            // compared whole, with its place.
            EXPECT_NE(text.find("Blend fehlgeschlagen: 'bl'. Reason: " + std::string(c.cause)),
                      std::string::npos)
                << text;
        }
        const std::vector<vormlibTest::warningS> found = warnings();
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].level, 0);
        EXPECT_EQ(found[0].message, "Blend fehlgeschlagen: 'bl': " + std::string(c.cause) +
                                        "\nat line 1: BLEND \"bl\"");
        EXPECT_EQ(part().featureTags.count(), 0U);
        EXPECT_NEAR(totalVolume(), kBlendBlockVolume, 1e-6);
    }
}

} // namespace
