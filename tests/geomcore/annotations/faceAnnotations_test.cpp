// Face annotations of a part built by the PART command: colours on the faces their points lie
// on (names in any case, missing components black, nothing carried over from an annotation whose
// face was not found, a malformed point searched nowhere), the warnings of a face not found, and
// coordinate notes with their labels, origin, leader, views and layer, made only when asked for.
#include "annotationFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace annotationTest;
namespace inspect = nxstandin::inspect;

// The annotation's place follows each warning (the test models are one line).
const char* const kW1Suffix = ") using raytrace, attempting to iterate through available faces..."
                              "\nat line 1: ANNOTATIONFACE";
// Both suffixes open with the bracket that closes the coordinates, so w1 and w2 need only the
// numbers between.
const char* const kW2Suffix = "). Unable to apply color.\nat line 1: ANNOTATIONFACE";

// The warning that the search along the annotation's direction missed and that the part's faces
// are now tried one by one. It can stand alone, when that second search succeeds. The coordinates
// are expected with three decimals, as in "20.000, 10.000, 10.000".
warningS w1(const std::string& at) {
    return {75, "Failed to find face at (" + at + kW1Suffix};
}
// The warning that no face was found at all and the colour is dropped. It follows w1 for the same
// point, except for a malformed point, which gets this one only.
warningS w2(const std::string& at) {
    return {75, "Failed to find face at (" + at + kW2Suffix};
}

// The properties start zeroed, so a failed query gives layer 0, which matches no NX layer since
// those count from 1.
int layerOf(tag_t object) {
    UF_OBJ_disp_props_t properties{};
    (void)UF_OBJ_ask_display_properties(object, &properties);
    return properties.layer;
}

// Narrows the fixture's readers to what face annotations leave behind. Tests compare whole lists,
// so an extra, missing or reordered entry fails, while warnings and PMI records of other kinds
// don't disturb the result.
class faceAnnotations : public annotationTestC {
protected:
    // The warnings about faces not found.
    std::vector<warningS> faceWarnings() const {
        std::vector<warningS> found;
        for (const warningS& warning : warnings()) {
            // Matches the start that w1 and w2 share. The refusal message "Unable to apply color
            // to the face at (" is not caught here and is looked up separately in its own test.
            if (warning.message.rfind("Failed to find face at (", 0) == 0) {
                found.push_back(warning);
            }
        }
        return found;
    }

    // The coordinate notes of the part, in creation order.
    static std::vector<inspect::recordedObjectInfoC> notes(tag_t part) {
        std::vector<inspect::recordedObjectInfoC> found;
        for (const inspect::recordedObjectInfoC& object : pmi(part)) {
            if (object.last("kind") == "coordinateNote") {
                found.push_back(object);
            }
        }
        return found;
    }
};

TEST_F(faceAnnotations, faceColoursAreTheClosestPaletteEntriesOfTheirOwnComponents) {
    // The order matters. The front annotation gives no blue and follows one with blue 255, so a
    // carried-over blue would turn its yellow into white. The back one gives only green and
    // follows a white annotation whose face isn't found, so leftovers from that would make it
    // white too. The last point has two numbers.
    const std::string set =
        "ANNOTATIONSETFACE(" +
        faceAnnotation("20 10 10", "0 0 1", colourInstance({{"R", 255}, {"G", 0}, {"B", 0}})) +
        faceAnnotation("20 10 0", "0 0 -1",
                       colourInstance({{"r", 0}, {"g", 0}, {"b", 255}}, "sys_faceattributecolor")) +
        faceAnnotation("20 0 5", "0 -1 0", colourInstance({{"r", 255}, {"G", 255}})) +
        faceAnnotation("100 100 100", "0 0 1",
                       colourInstance({{"R", 255}, {"G", 255}, {"B", 255}})) +
        faceAnnotation("20 20 5", "0 1 0", colourInstance({{"g", 255}})) +
        faceAnnotation("0 10", "-1 0 0", colourInstance({{"R", 255}})) + ")";
    // Passed over: a set of another kind, and dimensions while CreateDimensions is not 1.
    const std::string others = "ANNOTATIONSETCOSDRAWS(ANNOTATIONCOSDRAW(POINT3D(1 1 1)))"
                               " ANNOTATIONSETCUSTOMDIM(" +
                               customDimension("vertical", {{0, 0, 0}, {0, 0, 10}}, {{"0", "H"}}) +
                               ")";
    const partBuildTest::convertedPartS built = build("colours.prt", "", set + " " + others);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();

    // If the palette mapped green and white to one entry, the back face would pass even with red
    // and blue carried over.
    ASSERT_NE(closestColour(0, 1, 0), closestColour(1, 1, 1))
        << "the palette must tell a carried-over colour from the right one";
    struct faceCaseS {
        const char* label;
        std::array<double, 3> normal;
        int colour;
    };
    // Expected colours use components of 0 to 1, the model's 255 being 1. The left face is
    // compared with the right one, which no annotation here names, so it stands for a face left
    // uncoloured.
    const faceCaseS cases[] = {
        {"top: upper-case properties", {0, 0, 1}, closestColour(1, 0, 0)},
        {"bottom: lower-case names", {0, 0, -1}, closestColour(0, 0, 1)},
        {"front: only r and g", {0, -1, 0}, closestColour(1, 1, 0)},
        {"back: only g after a face not found", {0, 1, 0}, closestColour(0, 1, 0)},
        {"left: a point of two numbers is no point",
         {-1, 0, 0},
         colourOf(faceWithNormal(part, {1, 0, 0}))},
    };
    for (const faceCaseS& c : cases) {
        const tag_t face = faceWithNormal(part, c.normal);
        ASSERT_NE(face, NULL_TAG) << c.label;
        EXPECT_EQ(colourOf(face), c.colour) << c.label;
    }
    // Red is what the malformed annotation asked for, so this rules out that it was applied to the
    // left face after all.
    EXPECT_NE(colourOf(faceWithNormal(part, {-1, 0, 0})), closestColour(1, 0, 0));
    // The point outside the block passes through both searches and gives w1 and then w2. The
    // two-number point gives only w2, reported at the origin, which shows that no search was
    // started for it.
    EXPECT_EQ(faceWarnings(),
              (std::vector<warningS>{w1("100.000, 100.000, 100.000"),
                                     w2("100.000, 100.000, 100.000"), w2("0.000, 0.000, 0.000")}));
    EXPECT_TRUE(pmi(part).empty()) << "no dimensions without CreateDimensions 1";
}

// The model's components run from 0 to 255: a face takes the palette entry nearest to the colour
// they name, mid tones as well as the pure ones (unscaled, (255, 128, 0) is nearest to yellow).
TEST_F(faceAnnotations, midTonesOfTheModelTakeTheNearestPaletteEntryOfTheColourTheyName) {
    struct toneS {
        const char* point;
        const char* normal;
        std::array<double, 3> model;   // 0 to 255
        std::array<double, 3> palette; // the entry it must get
    };
    // Each tone has a face of its own, so none overwrites another. The palette column is the model
    // value divided by 255, moved to the nearby entry: 128 / 255 is about 0.502 and goes to 0.5,
    // 64 / 255 is about 0.251 and goes to 0.25, while 102, 153 and 204 give 0.4, 0.6 and 0.8.
    const toneS tones[] = {
        {"20 10 10", "0 0 1", {255, 128, 0}, {1, 0.5, 0}},
        {"20 10 0", "0 0 -1", {128, 128, 128}, {0.5, 0.5, 0.5}},
        {"20 0 5", "0 -1 0", {64, 64, 64}, {0.25, 0.25, 0.25}},
        {"20 20 5", "0 1 0", {102, 153, 204}, {0.4, 0.6, 0.8}},
        {"40 10 5", "1 0 0", {128, 0, 0}, {0.5, 0, 0}},
    };
    std::string set = "ANNOTATIONSETFACE(";
    for (const toneS& tone : tones) {
        set += faceAnnotation(
            tone.point, tone.normal,
            colourInstance({{"R", tone.model[0]}, {"G", tone.model[1]}, {"B", tone.model[2]}}));
    }
    set += ")";
    const partBuildTest::convertedPartS built = build("tones.prt", "", set);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();
    for (const toneS& tone : tones) {
        const int entry = closestColour(tone.palette[0], tone.palette[1], tone.palette[2]);
        char* name = nullptr;
        double rgb[3] = {};
        ASSERT_EQ(UF_DISP_ask_color(entry, UF_DISP_rgb_model, &name, rgb), 0);
        // UF allocates the name for the caller, who frees it; only the components are of interest.
        UF_free(name);
        // Compared exactly on purpose: if the entry were merely near the tone, different tones
        // could share it and the colour check below would prove little.
        ASSERT_EQ((std::array<double, 3>{rgb[0], rgb[1], rgb[2]}), tone.palette)
            << tone.point << ": the palette holds the tone itself";
        const std::array<double, 3> normal = pointOf(tone.normal);
        EXPECT_EQ(colourOf(faceWithNormal(part, normal)), entry) << tone.point;
    }
}

// Builds without reopening and reads the notes from the part the session still holds. The first
// note is checked field by field, the other two only for what sets them apart.
TEST_F(faceAnnotations, aTextNoteStandsOffTheFaceByHalfTheBodyAndIsShownInEveryView) {
    const std::string settings = build3dTest::setting("CreateAnnotations", "1") +
                                 build3dTest::setting("LAYER_DIMENSIONS", "dimensions:70:1:");
    // The first annotation points along the normal of the face it lies on. The second has the same
    // point but direction 1 0 0, which isn't the top face's normal, so its face comes from the
    // search of all faces. The third names its property "label", so no text is found in it.
    const std::string set = "ANNOTATIONSETFACE(" +
                            faceAnnotation("20 10 10", "0 0 1", textInstance("Bohrung")) +
                            faceAnnotation("20 10 10", "1 0 0", textInstance("Seite", "TEXT")) +
                            faceAnnotation("20 0 5", "0 -1 0", textInstance("ohne", "label")) + ")";
    const partBuildTest::convertedPartS built = build("notes.prt", settings, set, false);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    NXOpen::BasePart* part = loaded("notes.prt");
    ASSERT_NE(part, nullptr);

    const std::vector<inspect::recordedObjectInfoC> made = notes(part->Tag());
    ASSERT_EQ(made.size(), 3U);
    const inspect::recordedObjectInfoC& note = made[0];
    EXPECT_EQ(note.last("title"), "Bohrung");
    EXPECT_EQ(note.last("stringSuffixLabel"), "Bohrung");
    EXPECT_EQ(note.last("category"), "User Defined");
    EXPECT_EQ(note.last("identifier"), "User Defined");
    EXPECT_EQ(note.last("revision"), "-");
    EXPECT_EQ(note.last("toggleLabel"), "true");
    EXPECT_EQ(note.last("origin.anchor"), "0");
    EXPECT_EQ(note.last("origin.plane.planeMethod"), "4");
    EXPECT_EQ(note.last("origin.inferRelativeToGeometry"), "true");
    // The distance is half the diagonal of the 40 x 20 x 10 block: sqrt(1600 + 400 + 100) is about
    // 45.826, half of it 22.913. Added to the face's height of 10 along 0 0 1, it puts the origin
    // at z = 32.913.
    const double halfDiagonal = std::sqrt(40.0 * 40.0 + 20.0 * 20.0 + 10.0 * 10.0) / 2.0;
    const std::array<double, 3> origin = pointOf(note.last("origin.originPoint"));
    EXPECT_NEAR(origin[0], 20.0, 1e-9);
    EXPECT_NEAR(origin[1], 10.0, 1e-9);
    EXPECT_NEAR(origin[2], 10.0 + halfDiagonal, 1e-9);
    // The literal number guards against a mistake in the formula above, which the previous check
    // would share.
    EXPECT_NEAR(origin[2], 32.913, 1e-3);
    // The record names objects as "#" and their tag, so the leader and the associated object must
    // both be the top face of this very part.
    const tag_t top = faceWithNormal(part->Tag(), {0, 0, 1});
    EXPECT_EQ(note.last("leader.object"), "#" + std::to_string(top));
    EXPECT_EQ(note.last("leader.point"), "20 10 10");
    EXPECT_EQ(note.last("leader.stubSize"), "5");
    EXPECT_EQ(note.last("leader.stubSide"), "2");
    EXPECT_EQ(note.last("leader.arrowhead"), "3");
    EXPECT_EQ(note.last("leader.verticalAttachment"), "1");
    EXPECT_EQ(note.last("associatedObject"), "#" + std::to_string(top));
    // The names are gathered from the part rather than listed, and the note must carry them in the
    // same order as the view collection.
    std::vector<std::string> allViews;
    for (NXOpen::View* view : *part->Views()) {
        allViews.push_back(view->Name().str());
    }
    EXPECT_EQ(note.all("view"), allViews);
    // 70 is the layer number given in the LAYER_DIMENSIONS setting above, so notes share the
    // dimensions' layer.
    EXPECT_EQ(layerOf(note.tag), 70);

    EXPECT_EQ(made[1].last("title"), "Seite") << "found by the search of all faces";
    // The offset follows the annotation's own direction and not the normal of the face that was
    // found: x is 20 + 22.913, although the point lies on the top face.
    EXPECT_NEAR(pointOf(made[1].last("origin.originPoint"))[0], 20.0 + halfDiagonal, 1e-9);
    EXPECT_EQ(made[2].last("title"), "") << "a text instance without a text property";
    // Only the second annotation warns, and without a w2, because the search of all faces found
    // its face.
    EXPECT_EQ(faceWarnings(), std::vector<warningS>{w1("20.000, 10.000, 10.000")});
}

TEST_F(faceAnnotations, withoutCreateAnnotationsTextsAreNotSearchedButColoursAreApplied) {
    // The second text lies off the block, so searching for its face would log a warning; the empty
    // warning list below therefore shows that texts are skipped before the search. The colour
    // shares the first text's point and must still arrive.
    const std::string set = "ANNOTATIONSETFACE(" +
                            faceAnnotation("20 10 10", "0 0 1", textInstance("Bohrung")) +
                            faceAnnotation("100 100 100", "0 0 1", textInstance("nirgends")) +
                            faceAnnotation("20 10 10", "0 0 1", colourInstance({{"R", 255}})) + ")";
    const partBuildTest::convertedPartS built =
        build("quiet.prt", build3dTest::setting("CreateAnnotations", "2"), set);
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    const tag_t part = built.reopened->Tag();
    EXPECT_TRUE(notes(part).empty());
    EXPECT_TRUE(faceWarnings().empty());
    EXPECT_EQ(colourOf(faceWithNormal(part, {0, 0, 1})), closestColour(1, 0, 0));
}

// A colour NX refuses to find or to put on the face that was found is told as a loss at the
// annotation, and the face keeps the part's colour; the build goes on.
TEST_F(faceAnnotations, aColourNXRefusesIsALossToldAtTheAnnotation) {
    struct refusalS {
        const char* label;
        const char* call;
    };
    const refusalS cases[] = {
        {"no palette entry found for the colour", "UF_DISP_ask_closest_color"},
        {"the face refuses the colour", "UF_OBJ_set_color"},
    };
    // Each pass fails a different step of colouring, first the palette lookup and then the
    // assignment to the face, and expects the same outcome. The part file is named after the call,
    // which keeps the two builds apart.
    for (const refusalS& c : cases) {
        const std::string set =
            "ANNOTATIONSETFACE(" +
            faceAnnotation("20 10 10", "0 0 1", colourInstance({{"R", 255}, {"G", 0}, {"B", 0}})) +
            ")";
        // Moves the start of the log that warnings() and linesAt() read, so the second pass can't
        // find the loss told in the first.
        markLog();
        // Has to be armed right before the build, as it applies to the next call of that name; a
        // closestColour() in between would use up the palette case.
        nxstandin::testctl::failNext(c.call, 990001);
        const partBuildTest::convertedPartS built = build(std::string(c.call) + ".prt", "", set);
        ASSERT_EQ(built.answer, 1) << c.label << ": " << built.errorText;
        ASSERT_NE(built.reopened, nullptr) << c.label;
        const tag_t part = built.reopened->Tag();
        // The bottom face has no annotation, so its colour is the part's own and serves as the
        // reference.
        EXPECT_EQ(colourOf(faceWithNormal(part, {0, 0, 1})),
                  colourOf(faceWithNormal(part, {0, 0, -1})))
            << c.label << ": the top face keeps the part's colour";
        const std::vector<warningS> told = warnings();
        const auto lost = std::find_if(told.begin(), told.end(), [](const warningS& warning) {
            return warning.message.rfind("Unable to apply color to the face at (", 0) == 0;
        });
        ASSERT_NE(lost, told.end()) << c.label;
        EXPECT_EQ(lost->level, 75) << c.label;
        // Compared only up to the first colon, since the reason NX gives follows it. The next two
        // checks pin down how that reason is introduced and that the annotation's place ends the
        // message, leaving the wording between them free.
        EXPECT_EQ(lost->message.substr(0, lost->message.find(':')),
                  "Unable to apply color to the face at (20.000, 10.000, 10.000)")
            << c.label;
        EXPECT_NE(lost->message.find(": NX refused it ("), std::string::npos) << c.label;
        EXPECT_TRUE(lost->message.ends_with(")\nat line 1: ANNOTATIONFACE"))
            << c.label << ": " << lost->message;
        // warnings() keeps only level and message, so the loss mark is read from the raw lines,
        // where it must come directly after the message.
        const std::vector<std::string> lines = linesAt(5000);
        const auto message = std::find(lines.begin(), lines.end(), "Msg   =" + lost->message);
        // Checked before message + 1 is formed, because stepping past end() is undefined; the
        // second check then protects the dereference.
        ASSERT_NE(message, lines.end()) << c.label;
        ASSERT_NE(message + 1, lines.end()) << c.label;
        EXPECT_EQ(*(message + 1), "Loss  =1") << c.label << ": marked as a loss";
    }
}

// The ANNOTATIONSETS child is present but has no content. The part must still build, with no PMI
// and no warning about faces.
TEST_F(faceAnnotations, anEmptySetListChangesNothing) {
    const partBuildTest::convertedPartS built = build("empty.prt", "", "");
    ASSERT_EQ(built.answer, 1) << built.errorText;
    ASSERT_NE(built.reopened, nullptr);
    EXPECT_TRUE(pmi(built.reopened->Tag()).empty());
    EXPECT_TRUE(faceWarnings().empty());
    // No log line may name the child, so an empty one has to be accepted without any message about
    // it.
    for (const std::string& line : linesAt(40000)) {
        EXPECT_EQ(line.find("ANNOTATIONSETS"), std::string::npos) << line;
    }
}

} // namespace
