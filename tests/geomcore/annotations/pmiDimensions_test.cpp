// PMI of custom-dimension sets built by the PART command: the view pairs a dimension is shown in
// with their reference points and the side-view exchange, the dimension kinds, before texts and
// alignments, the refused view numbers and types; the note builder's face tag 0 and an NX
// failure while a note is committed (each ending the build after what came before was made, and
// closing its part); the dimension builder called directly as the assembly
// command calls it.
#include "annotationFixture.h"

#include "geomcore/annotations/buildannotations.h"

#include "model/m3d/m3dAnnotationSetCustomDimC.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace annotationTest;
namespace inspect = nxstandin::inspect;

// The option text that the tests of this file hand to build when dimensions are wanted. The note
// test switches on CreateAnnotations instead.
const std::string kDimensionsOn = build3dTest::setting("CreateDimensions", "1");

// Several customDimension texts joined end to end make one set holding them in that order. An
// empty argument gives a set without dimensions, which the direct call at the end uses.
std::string dimensionSet(const std::string& dimensions) {
    return "ANNOTATIONSETCUSTOMDIM(" + dimensions + ")";
}

// The coordinates of the NX point an associativity of the dimension names.
std::array<double, 3> associatedPoint(const inspect::recordedObjectInfoC& dimension, int index) {
    // The recorded value has one character in front of the tag's digits. substr(1) drops it so
    // that stoul can read the number; without digits stoul throws and the test fails.
    const std::string tag =
        dimension.last("associativity" + std::to_string(index) + ".firstObject");
    // The cast gives null for a tag that belongs to some other kind of object, so the coordinates
    // are read from a real point or not at all.
    auto* point = dynamic_cast<NXOpen::Point*>(
        NXOpen::NXObjectManager::Get(static_cast<tag_t>(std::stoul(tag.substr(1)))));
    if (point == nullptr) {
        // No reference point of these tests has these coordinates, so a missing point fails the
        // comparison instead of crashing the run.
        return {-1, -1, -1};
    }
    const NXOpen::Point3d at = point->Coordinates();
    return {at.X, at.Y, at.Z};
}

class pmiDimensions : public annotationTestC {
protected:
    // How often NX was called by that name while the calls were recorded.
    static size_t journalCount(const std::string& call) {
        // The count runs over the whole journal. A test that records more than one build has to
        // take the difference of two counts.
        const std::vector<std::string> calls = inspect::callJournal();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }
    // The dimensions of the part, in creation order.
    static std::vector<inspect::recordedObjectInfoC> dimensions(tag_t part) {
        std::vector<inspect::recordedObjectInfoC> found;
        for (const inspect::recordedObjectInfoC& object : pmi(part)) {
            // Dimensions are found by exclusion: whatever is not a coordinate note counts, so an
            // unexpected kind shows up in the size checks instead of being dropped.
            if (object.last("kind") != "coordinateNote") {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(pmiDimensions, eachViewPairGivesOneDimensionFromItsFirstViewsReferencePoints) {
    // Four different points, so that each associativity can be traced to its index. The top and
    // front dimensions use the first two, the right one the last two.
    const std::vector<std::array<double, 3>> points = {
        {0, 0, 0}, {40, 0, 0}, {0, 0, 10}, {0, 20, 10}};
    // Views 0 and 1 are one pair and give one dimension, views 4 and 2 belong to two pairs and
    // give two, and the last two entries give none: three in all.
    const std::string dims =
        customDimension("vertical", points, {{"0", "A=1", 33, {5, 5, 5}}, {"1", "B=2", 34}}) +
        customDimension("vertical", points,
                        {{"4", "F=1", 33, {1, 2, 3}}, {"2", "R=1", 33, {4, 5, 6}}}) +
        customDimension("vertical", points, {}) +
        customDimension("vertical", points, {{"", "no number"}});
    const partBuildTest::convertedPartS built =
        build("pairs.prt", kDimensionsOn, dimensionSet(dims), false);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    NXOpen::BasePart* part = loaded("pairs.prt");
    ASSERT_NE(part, nullptr);
    const std::vector<inspect::recordedObjectInfoC> made = dimensions(part->Tag());
    ASSERT_EQ(made.size(), 3U) << "views without VIEWNR, and no views, make nothing";
    // What makes nothing is told at its place, as a loss.
    std::vector<warningS> lost;
    // Warnings of other levels may stand in the log too; the comparison is about the losses at
    // level 25.
    for (const warningS& warning : warnings()) {
        if (warning.level == 25) {
            lost.push_back(warning);
        }
    }
    // The order follows the set: first the dimension without views, then the one whose view has an
    // empty number.
    EXPECT_EQ(lost, (std::vector<warningS>{
                        {25, "A custom dimension has no view (ANNOCUSTDIMVIEW): it makes no "
                             "dimension\nat line 1: ANNOCUSTDIMP2P"},
                        {25, "A view of a custom dimension has no VIEWNR: no dimension is shown "
                             "for it\nat line 1: ANNOCUSTDIMVIEW"}}));

    EXPECT_EQ(made[0].last("kind"), "vertical");
    // Each listed view brings both views of its pair. Views 0 and 1 are both listed, so the pair
    // is recorded twice; view 2 alone gives RIGHT and LEFT once.
    EXPECT_EQ(made[0].all("view"), (std::vector<std::string>{"TOP", "BOTTOM", "TOP", "BOTTOM"}));
    EXPECT_EQ(associatedPoint(made[0], 1), points[0]);
    EXPECT_EQ(associatedPoint(made[0], 2), points[1]);
    EXPECT_EQ(made[0].last("beforeText"), "A=") << "the first view of the pair defines it";
    EXPECT_EQ(made[0].last("associativity1.pickPoint"), "5 5 5");
    EXPECT_EQ(made[0].last("origin"), "5 5 5");
    EXPECT_EQ(inspect::nameLocation(made[0].tag), (std::array<double, 3>{5, 5, 5}));

    EXPECT_EQ(made[1].last("kind"), "horizontal") << "right/left first, seen from the side";
    EXPECT_EQ(made[1].all("view"), (std::vector<std::string>{"RIGHT", "LEFT"}));
    EXPECT_EQ(associatedPoint(made[1], 1), points[2]);
    EXPECT_EQ(associatedPoint(made[1], 2), points[3]);
    // This is the text place given with VIEWNR 2, although that view is listed after VIEWNR 4. So
    // 2 stands for the right/left pair and 4 for front/back, and the dimensions do not come in the
    // order the views are listed.
    EXPECT_EQ(made[1].last("textPosition"), "4 5 6");
    EXPECT_EQ(made[2].last("kind"), "horizontal");
    EXPECT_EQ(made[2].all("view"), (std::vector<std::string>{"FRONT", "BACK"}));
    EXPECT_EQ(associatedPoint(made[2], 1), points[0]);
    EXPECT_EQ(associatedPoint(made[2], 2), points[1]);
}

TEST_F(pmiDimensions, kindsBeforeTextsAndAlignmentsFollowTheirTables) {
    // One row: the type, text and alignment given to the model, then the three values NX should
    // have recorded for them.
    struct kindCaseS {
        const char* type;
        const char* text;
        int align;
        const char* kind;
        const char* beforeText;
        const char* alignment;
    };
    // The type is matched whatever its case, and an empty one counts as vertical. A number at the
    // end of the text is cut off and "=" is added where it is missing: "L1 25.4" becomes "L1 =",
    // while "3 holes" keeps its leading number and becomes "3 holes=". A bare "25.4" leaves an
    // empty text, without "=".
    const kindCaseS cases[] = {
        {"Radial", "A=25.4", 33, "radius", "A=", "1"},
        {"angle", "L1 25.4", 130, "majorAngular", "L1 =", "6"},
        {"parallel", "Width", 68, "parallel", "Width=", "8"},
        {"", "25.4", 36, "vertical", "", "2"},
        {"HORIZONTAL", "3 holes", 132, "horizontal", "3 holes=", "5"},
    };
    std::string dims;
    for (const kindCaseS& c : cases) {
        // Each row gives one dimension with the single view 0, so made[i] can be compared with
        // cases[i].
        dims += customDimension(c.type, {{0, 0, 0}, {40, 0, 0}}, {{"0", c.text, c.align}});
    }
    const partBuildTest::convertedPartS built =
        build("kinds.prt", kDimensionsOn, dimensionSet(dims));
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const std::vector<inspect::recordedObjectInfoC> made = dimensions(built.reopened->Tag());
    // Has to stop the test on a mismatch, because the loop indexes the table by the number of
    // dimensions found.
    ASSERT_EQ(made.size(), std::size(cases));
    for (size_t i = 0; i < made.size(); ++i) {
        const kindCaseS& c = cases[i];
        EXPECT_EQ(made[i].last("kind"), c.kind) << c.type;
        // Comparing all values with a list of one also proves that the text was set exactly once;
        // last() would hide an earlier value.
        EXPECT_EQ(made[i].all("beforeText"), std::vector<std::string>{c.beforeText}) << c.text;
        EXPECT_EQ(made[i].last("alignment"), c.alignment) << c.align;
    }
    // The first row is the radial one, the kind that has a radius type.
    EXPECT_EQ(made[0].last("radiusType"), "0");
}

TEST_F(pmiDimensions, refusedViewNumbersAndTypesEndTheBuildAndKeepWhatWasMade) {
    struct refusalS {
        const char* label;
        std::string failing;
        std::string error;
    };
    const std::vector<std::array<double, 3>> points = {{0, 0, 0}, {40, 0, 0}};
    const refusalS cases[] = {
        {"view 6", customDimension("vertical", points, {{"6", "x"}}), "Unsupported view number: 6"},
        {"view -2", customDimension("vertical", points, {{"-2", "x"}}),
         "Unsupported view number: -2"},
        {"diameter", customDimension("diameter", points, {{"0", "x"}}),
         "'diameter': Dimension type is not implemented."},
    };
    int n = 0;
    for (const refusalS& c : cases) {
        SCOPED_TRACE(c.label);
        // A file of its own for each case, so that loaded(file) cannot find the part of an earlier
        // case.
        const std::string file = "refused" + std::to_string(++n) + ".prt";
        // The valid dimension stands before the refused one, so the build has something made at
        // the moment it stops.
        const std::string dims = customDimension("vertical", points, {{"0", "A=1"}}) + c.failing;
        // Taken before the build, because the journal still holds the calls of the earlier cases;
        // the difference below is this case's own.
        const size_t madeEarlier = journalCount("DimensionCollection::CreatePmiVerticalDimension");
        nxstandin::testctl::recordCalls(true);
        const partBuildTest::convertedPartS built =
            build(file, kDimensionsOn, dimensionSet(dims), false);
        nxstandin::testctl::recordCalls(false);
        EXPECT_EQ(built.answer, 0);
        EXPECT_EQ(built.errorText, c.error + "\nat line 1: ANNOTATIONSETS")
            << "the message, then where the failing set stands in the model";
        EXPECT_EQ(journalCount("DimensionCollection::CreatePmiVerticalDimension") - madeEarlier, 1U)
            << "the dimension before the refused one was made";
        EXPECT_EQ(loaded(file), nullptr) << "the failed build's part is closed again";
        // Whatever else the build left open is closed too, so the next case starts from an empty
        // session.
        NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    }
}

TEST_F(pmiDimensions, aFailedNoteCommitNamesTheNoteAndKeepsWhatWasMadeBefore) {
    // The first annotation has a colour and no text, so it colours its face without a note. The
    // other two have texts and each need a commit.
    const std::string set =
        "ANNOTATIONSETFACE(" +
        faceAnnotation("20 10 10", "0 0 1", colourInstance({{"R", 255}, {"G", 0}, {"B", 0}})) +
        faceAnnotation("20 0 5", "0 -1 0", textInstance("Erste")) +
        faceAnnotation("20 10 10", "0 0 1", textInstance("Bohrung")) + ")";
    // The last two numbers let one commit pass and fail the one after it: 'Erste' is made and
    // 'Bohrung' fails.
    nxstandin::testctl::failNext("CoordinateNoteBuilder::Commit", NX_ERR_INVALID_ARGUMENT, 1, 1);
    nxstandin::testctl::recordCalls(true);
    const partBuildTest::convertedPartS built =
        build("failed.prt", build3dTest::setting("CreateAnnotations", "1"), set, false);
    nxstandin::testctl::recordCalls(false);
    // NX's own text for the same code is fetched for the comparison, so the test does not depend
    // on its wording. The UF call needs a buffer of 133 characters.
    char message[133] = {};
    (void)UF_get_fail_message(NX_ERR_INVALID_ARGUMENT, message);
    EXPECT_EQ(built.answer, 0);
    // rfind with position 0 tests for a prefix: the message has to begin with the note's name, and
    // NX's reason follows.
    EXPECT_EQ(built.errorText.rfind("Unable to create face annotation 'Bohrung': ", 0), 0U)
        << built.errorText;
    EXPECT_NE(built.errorText.find(message), std::string::npos) << built.errorText;
    EXPECT_EQ(journalCount("CoordinateNoteBuilder::Commit"), 2U)
        << "the note before the failed one was made, then the failed one tried";
    EXPECT_EQ(journalCount("UF_OBJ_set_color"), 1U) << "and the face coloured";
    EXPECT_EQ(loaded("failed.prt"), nullptr) << "the failed build's part is closed again";
    EXPECT_EQ(inspect::liveBuilders(), 0) << "the failed builder is destroyed";
}

TEST_F(pmiDimensions, theBuildersCalledDirectlyOnTheWorkPart) {
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Part* part = NXOpen::Session::GetSession()->Parts()->Open(seed().c_str(), &status);
    // Open hands the load status over to the caller, who must delete it.
    delete status;
    ASSERT_NE(part, nullptr);
    // SetDisplay returns a load status too, deleted at once. The builders below take no part as
    // argument, so the next check makes sure that this one is the work part.
    delete NXOpen::Session::GetSession()->Parts()->SetDisplay(part, false, false);
    ASSERT_EQ(NXOpen::Session::GetSession()->Parts()->Work(), part);
    EXPECT_EQ(
        create3DTextAttribute(NULL_TAG, mzComStringC("Bohrung"), vec3d(20, 10, 10), vec3d(0, 0, 1)),
        0);
    EXPECT_TRUE(pmi(part->Tag()).empty()) << "face tag 0 makes nothing";

    const std::vector<std::array<double, 3>> points = {{0, 0, 0}, {40, 0, 0}};
    // The second dimension has no views: it makes no PMI object but is still counted, so the call
    // answers 2 while the part holds one dimension.
    metaObjectC tree =
        build3dTest::parsedTree(dimensionSet(customDimension("vertical", points, {{"0", "A=1"}}) +
                                             customDimension("vertical", points, {})));
    EXPECT_EQ(createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC(tree.getNodeHandle(), 0)), 2)
        << "every custom dimension counts";
    EXPECT_EQ(dimensions(part->Tag()).size(), 1U);
    metaObjectC empty = build3dTest::parsedTree(dimensionSet(""));
    EXPECT_EQ(createAnnotationsForWorkPart(m3dAnnotationSetCustomDimC(empty.getNodeHandle(), 0)),
              0);
}

} // namespace
