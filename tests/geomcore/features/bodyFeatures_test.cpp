// BASE and CUT through the item walk, checked by the solids they leave in the NX part: volumes
// and face counts of plates, revolutions and united blocks, the boolean NX reports for each
// feature, the body state a cut leaves, the cuts that are skipped with a warning, a centre line
// NX refuses told with its line, and the failures that end the walk with the display switched
// on, naming the feature.
#include "featureCommandsFixture.h"

#include "buildercommon/errorC.h"

#include "NXOpen/NXException.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_disp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "metaTestSupport.h"

using namespace featureTest;

namespace {

// Model texts are composed from sketches and the BASE and CUT items that use them, run through the
// walk, and judged by what is then in the NX part and in the feature records. Most tests hand the
// whole text to build. Where a failure has to hit one particular item, the part is prepared first,
// the sketch is run on its own, the failure is armed, and then the item is run, so that the sketch
// cannot use up the failure. Tests of failures that end the walk switch the display off beforehand
// to prove that the failure switches it on again. Tables of cases give each case a fresh part,
// since volumes are taken over the whole part.
std::string feature(const std::string& keyword, const std::string& name, const std::string& type,
                    const std::string& used, const std::string& param) {
    return keyword + "(NAME(\"" + name + "\") " + type + " USED(\"" + used + "\") PARAM(" + param +
           "))";
}

// The 40 x 20 x 10 block "block" of sketch "sb".
std::string exampleText(const std::string& name) {
    // A file that cannot be opened raises no error here: the stream copies nothing and the result
    // is an empty text.
    std::ifstream in(std::string(VORMNX_EXAMPLES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first recorded tag of the feature: its NX feature.
tag_t nxFeatureOf(const tagEntryS& record) {
    // A record without tags gives NULL_TAG instead of an access past the end, so a feature that
    // was not made shows up as a failed comparison.
    return record.tags.count() > 0 ? record.tags.at(0) : NULL_TAG;
}

// Unlike a fixture that sets up a block, this one starts without a body. A test gets one either
// from a BASE item or from makeBlock, and the difference matters: a body from makeBlock was not
// made by the walk.
class bodyFeaturesTest : public featureCommandsTestC {};

struct solidCaseS {
    const char* label;
    std::string part;
    double volume;
    int faces;
};

// The rectangle 10 wide and 20 high turns about its own side x = 0 into a cylinder of pi * 10^2 *
// 20 = 2000 pi with 3 faces, the wall and two ends. The second base is a 10 x 10 pad 5 high, so
// the volume is 8000 + 500; the block keeps its 6 faces and the pad adds 4 sides and a top, which
// makes 11.
TEST_F(bodyFeaturesTest, theSolidsOfTheItemsHaveTheirVolumesAndFaces) {
    const std::string revolvedSketch =
        sketch("sr", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 10, 20) +
                         " CENTER(POINT(0 0) POINT(0 20))");
    const solidCaseS cases[] = {
        {"the example plate with its hole", exampleText("plate.kv3"), 50000.0 - 250.0 * kPi, 7},
        {"a rectangle revolved about its centre line",
         partWithSettings(revolvedSketch + " " +
                          feature("BASE", "turned", "TYP(ROTATE)", "sr", "360 0 0")),
         2000.0 * kPi, 3},
        {"a block with a second base on its top",
         partWithSettings(extrudedBlock(40, 20, 10) + " " +
                          sketch("st", placementAt(0, 0, 10) + " " + rectangleLoop(15, 5, 25, 15)) +
                          " " + feature("BASE", "top", "TYP(EXTRUDE)", "st", "5 0 0")),
         8500.0, 11},
    };
    for (const solidCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(std::string(c.label) + ".prt");
        build(c.part);
        ASSERT_EQ(bodies().size(), 1U);
        // The tolerance is relative, one millionth of the expected volume, because the cases
        // differ in size.
        EXPECT_NEAR(bodies()[0].volume, c.volume, 1e-6 * c.volume);
        EXPECT_EQ(bodies()[0].faceCount, c.faces);
        // After a BASE has made the body the flag is 0. The test of cuts on a template body shows
        // the other state, 1.
        EXPECT_EQ(part().firstBody, 0);
    }
}

TEST_F(bodyFeaturesTest, theFirstBaseCreatesTheSecondUnitesAndACutSubtracts) {
    build(
        partWithSettings(extrudedBlock(40, 20, 10) + " " +
                         sketch("st", placementAt(0, 0, 10) + " " + rectangleLoop(15, 5, 25, 15)) +
                         " " + feature("BASE", "top", "TYP(EXTRUDE)", "st", "5 0 0") + " " +
                         sketch("sh", placementAt(0, 0, 15) + " " + circleLoop(20, 10, 2)) + " " +
                         feature("CUT", "hole", "TYP(EXTRUDE)", "sh", "15 1 0")));
    // The sign tells how each feature met the body: UF_NULLSIGN created a new one, UF_POSITIVE
    // united with it, UF_NEGATIVE subtracted from it.
    EXPECT_EQ(booleanOf(nxFeatureOf(featureRecord("block"))), UF_NULLSIGN);
    EXPECT_EQ(booleanOf(nxFeatureOf(featureRecord("top"))), UF_POSITIVE);
    EXPECT_EQ(booleanOf(nxFeatureOf(featureRecord("hole"))), UF_NEGATIVE);
    // The hole of radius 2 starts on the pad's top at z = 15 and runs 15 down, through the pad's 5
    // and the block's 10, so it removes pi * 4 * 15 = 60 pi from 8500.
    EXPECT_NEAR(totalVolume(), 8500.0 - 4.0 * kPi * 15.0, 1e-6);
    EXPECT_EQ(part().featureTags.count(), 3U) << "one record per feature, none for sketches";
}

TEST_F(bodyFeaturesTest, aCutOnATemplateBodyEndsTheFirstBodyOnlyAsAnExtrusion) {
    struct cutCaseS {
        const char* label;
        std::string cut;
        int firstBodyAfter;
        double volume;
    };
    const std::string extruded = sketch("sc", placementAt(0, 0, 10) + " " + circleLoop(20, 10, 5)) +
                                 " " + feature("CUT", "hole", "TYP(EXTRUDE)", "sc", "10 1 0");
    // A groove revolved about the block's edge line y = 0 of the XZ frame.
    const std::string revolved =
        sketch("sg", "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1) " + rectangleLoop(0, 8, 40, 10) +
                         " CENTER(POINT(0 0) POINT(40 0))") +
        " " + feature("CUT", "groove", "TYP(ROTATE)", "sg", "360 0 0");
    // The extrusion removes pi * 5^2 * 10 = 250 pi. The groove is a ring between the radii 8 and
    // 10 about the block's edge, pi * (100 - 64) * 40 = 1440 pi when whole, but the block fills
    // just a quarter of the turn, which leaves 360 pi.
    const cutCaseS cases[] = {
        {"extrusion", extruded, 0, 8000.0 - 250.0 * kPi},
        {"revolution", revolved, 1, 8000.0 - 360.0 * kPi},
    };
    for (const cutCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(std::string(c.label) + ".prt");
        // The block comes from the test control, so no BASE has run when the cut starts and the
        // flag checked below is changed by the cut or not at all.
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        build(partWithSettings(c.cut));
        EXPECT_EQ(part().firstBody, c.firstBodyAfter);
        EXPECT_NEAR(totalVolume(), c.volume, 1e-6 * c.volume);
    }
}

TEST_F(bodyFeaturesTest, aCutWithoutABodyIsSkippedAndTheNextBaseMakesTheBody) {
    build(partWithSettings(sketch("sc", placementAt(0, 0, 10) + " " + circleLoop(20, 10, 5)) + " " +
                           feature("CUT", "hole", "TYP(EXTRUDE)", "sc", "10 1 0") + " " +
                           extrudedBlock(40, 20, 10)));
    // A skipped cut gives two warnings of level 0: the first names the feature, the second tells
    // the reason and that the cut is left out. Both end with the place of the CUT.
    const std::vector<vormlibTest::warningS> expected{
        {0, "Geometry engine; part 'p'",
         "Error on creating cut feature 'hole'\nat line 1: CUT \"hole\""},
        {0, "Geometry engine; part 'p'",
         "no body to cut from yet; the cut is left out\nat line 1: CUT \"hole\""}};
    EXPECT_EQ(warnings(), expected);
    EXPECT_EQ(featureRecord("hole").tags.count(), 0U);
    // The skipped cut must not count as a first feature: the BASE after it still creates the body
    // instead of uniting with one that is not there.
    EXPECT_EQ(booleanOf(nxFeatureOf(featureRecord("block"))), UF_NULLSIGN);
    EXPECT_NEAR(totalVolume(), 8000.0, 1e-6);
}

// The warning of the cut's NAME, then what is wrong and where the cut stands in the model.
TEST_F(bodyFeaturesTest, aCutWhoseSketchIsMissingOnlyWarnsNamingTheSketch) {
    struct caseS {
        const char* label;
        std::string cut;
        std::string reason;
    };
    // In the last case "block" does exist in the part, but as the name of a BASE whose sketch is
    // "sb". USED is looked up among the sketches, so the name is not found.
    const caseS cases[] = {
        {"no such sketch", feature("CUT", "hole", "TYP(EXTRUDE)", "nowhere", "10 1 0"),
         "no SKETCH named 'nowhere' (USED) in the part's items"},
        {"USED empty", feature("CUT", "hole", "TYP(EXTRUDE)", "", "10 1 0"),
         "no sketch named: USED is missing or empty"},
        {"USED names a feature", feature("CUT", "hole", "TYP(EXTRUDE)", "block", "10 1 0"),
         "no SKETCH named 'block' (USED) in the part's items"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart(std::string(c.label) + ".prt");
        markLog();
        build(partWithSettings(extrudedBlock(40, 20, 10) + "\n" + c.cut));
        const std::vector<vormlibTest::warningS> expected{
            {0, "Geometry engine; part 'p'",
             "Error on creating cut feature 'hole'\nat line 2: CUT \"hole\""},
            {0, "Geometry engine; part 'p'",
             c.reason + "; the cut is left out\nat line 2: CUT \"hole\""}};
        EXPECT_EQ(warnings(), expected);
        EXPECT_NEAR(totalVolume(), 8000.0, 1e-6);
    }
}

TEST_F(bodyFeaturesTest, aBaseWhoseSketchIsMissingStopsWithTheDisplayOn) {
    // The display is switched off first, and the next line makes sure of it; otherwise the check
    // after the error would also hold if the failure never touched the display.
    ASSERT_EQ(UF_DISP_set_display(0), 0);
    ASSERT_TRUE(nxstandin::inspect::displaySuppressed());
    try {
        build(partWithSettings(feature("BASE", "pad", "TYP(EXTRUDE)", "nowhere", "10 0 0")));
        FAIL() << "no error";
    } catch (const errorC& error) {
        const std::string message = error.message().toUtf8();
        EXPECT_NE(message.find("Fehler in "), std::string::npos) << message;
        // The two escapes are the UTF-8 bytes of the letter ü. The second one ends at "bc" because
        // the "l" after it is no hexadecimal digit; a letter from a to f there would be taken into
        // the escape.
        EXPECT_NE(message.find("nowhere Kein g\xc3\xbcltiger Sketch!"), std::string::npos)
            << message;
    }
    EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
}

TEST_F(bodyFeaturesTest, aRevolutionWithoutCentreLineFailsAsARevolutionSayingWhy) {
    // No CENTER, CENTER points that coincide and a CENTER without points: nothing to revolve
    // about, told with the sketch, its CENTER's points and the feature's NAME.
    struct revolutionCaseS {
        const char* keyword;
        const char* type;
        const char* center; // in the sketch, after its loop
        const char* text;
        std::string cause;
    };
    const std::string none = "the sketch 's' has no CENTER line to revolve about";
    const std::string coincide = "the CENTER line of the sketch 's' runs from (2 3) to (2 3): its "
                                 "points coincide or are missing, so there is no axis to revolve "
                                 "about";
    // A CENTER without points reads as running from (0 0) to (0 0), so it is caught by the same
    // comparison as two equal points and gets the same wording.
    const std::string missing = "the CENTER line of the sketch 's' runs from (0 0) to (0 0): its "
                                "points coincide or are missing, so there is no axis to revolve "
                                "about";
    // A BASE is extruded just for the exact TYP(EXTRUDE): the lower-case spelling and a missing
    // TYP both end up as a revolution and fail like one. The message starts with "Rotation" for a
    // BASE and with "Revolve" for a CUT.
    const revolutionCaseS cases[] = {
        {"BASE", "TYP(ROTATE)", "", "Rotation fehlgeschlagen: 'f': ", none},
        {"BASE", "TYP(extrude)", "", "Rotation fehlgeschlagen: 'f': ", none},
        {"BASE", "", "", "Rotation fehlgeschlagen: 'f': ", none},
        {"CUT", "TYP(ROTATE)", "", "Revolve fehlgeschlagen: 'f': ", none},
        {"BASE", "TYP(ROTATE)", " CENTER(POINT(2 3) POINT(2 3))",
         "Rotation fehlgeschlagen: 'f': ", coincide},
        {"CUT", "TYP(ROTATE)", " CENTER()", "Revolve fehlgeschlagen: 'f': ", missing},
    };
    for (const revolutionCaseS& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.type + c.center);
        // The loop variable is a reference into the array, so subtracting the array's start gives
        // the index of the case, here 0 to 5, and with it a part name of its own. Copying the
        // cases in the loop would break this.
        freshPart("revolution" + std::to_string(&c - cases) + ".prt");
        // The CUT cases need a body to get as far as the revolution; without one the cut would be
        // skipped with a warning and nothing would be thrown.
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        ASSERT_EQ(UF_DISP_set_display(0), 0);
        try {
            build(partWithSettings(
                sketch("s", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 5, 5) + c.center) +
                " " + feature(c.keyword, "f", c.type, "s", "10 0 0")));
            FAIL() << "no error";
        } catch (const errorC& error) {
            EXPECT_NE(error.message().toUtf8().find(c.text + c.cause), std::string::npos)
                << error.message().toUtf8();
        }
        EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
        EXPECT_NEAR(totalVolume(), 8000.0, 1e-6) << "nothing revolved";
    }
}

TEST_F(bodyFeaturesTest, aFeatureNXCommitsToNothingFailsNamingItAndWhy) {
    // NX answers the commit with no feature and no exception: the failure names the feature and
    // what NX did (the build puts the feature's place on the line after).
    struct noFeatureCaseS {
        const char* label;
        std::string node; // the item run after the sketch "s"
        std::string text; // part of the error text
    };
    const std::string noFeature = "': NX made no feature of it";
    // The four BASE and CUT cases share the ending that says what NX did. The plane has a message
    // of its own, with its name in brackets at the end.
    const noFeatureCaseS cases[] = {
        {"a base extrusion", feature("BASE", "f", "TYP(EXTRUDE)", "s", "10 0 0"),
         "Extrusion fehlgeschlagen: 'f" + noFeature},
        {"a cut extrusion", feature("CUT", "f", "TYP(EXTRUDE)", "s", "10 0 0"),
         "Extrusion fehlgeschlagen: 'f" + noFeature},
        {"a base revolution", feature("BASE", "f", "TYP(ROTATE)", "s", "360 0 0"),
         "Rotation fehlgeschlagen: 'f" + noFeature},
        {"a cut revolution", feature("CUT", "f", "TYP(ROTATE)", "s", "360 0 0"),
         "Revolve fehlgeschlagen: 'f" + noFeature},
        {"a plane", "PLANE(NAME(\"P\") TYP(ABS_PLANE) MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1))",
         "Error while creating fixed plane. (P)"},
    };
    for (const noFeatureCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart("nofeature" + std::to_string(&c - cases) + ".prt");
        nxstandin::testctl::makeBlock(current(), 40.0, 20.0, 10.0);
        preparePart(
            partWithSettings(sketch("s", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 5, 5) +
                                             " CENTER(POINT(0 0) POINT(0 5))") +
                             " " + c.node));
        // The sketch is run before the failure is armed, so the commit that yields no feature is
        // the one of the item under test.
        runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text("SKETCH")));
        // The item is found again by its keyword, the text in front of the first bracket:
        // "BASE(NAME(..." gives "BASE".
        const std::string keyword = c.node.substr(0, c.node.find('('));
        ASSERT_EQ(UF_DISP_set_display(0), 0);
        // Armed directly before the item is run, since it acts on the next commit.
        nxstandin::testctl::commitNoFeatureNext();
        try {
            runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text(keyword.c_str())));
            FAIL() << "no error";
        } catch (const errorC& error) {
            EXPECT_NE(error.message().toUtf8().find(c.text), std::string::npos)
                << error.message().toUtf8();
        }
        EXPECT_FALSE(nxstandin::inspect::displaySuppressed());
        EXPECT_NEAR(totalVolume(), 8000.0, 1e-6) << "nothing made";
    }
}

TEST_F(bodyFeaturesTest, aCentreLineNXRefusesIsToldWithItsSketchAndLineAndTheRevolutionIsMade) {
    struct centreCaseS {
        const char* label;
        const char* call; // the NX call that fails
        std::string text; // the start of the warning
    };
    const centreCaseS cases[] = {
        {"the line", "UF_CURVE_create_line", "Sketch 's': the CENTER line is not drawn: "},
        {"its font", "UF_OBJ_set_font",
         "Sketch 's': the CENTER line is drawn in the default font, not as a centre line: "},
    };
    for (const centreCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        freshPart("centre" + std::to_string(&c - cases) + ".prt");
        preparePart(
            partWithSettings(sketch("s", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 10, 20) +
                                             "\n CENTER(POINT(0 0) POINT(0 20))") +
                             "\n" + feature("BASE", "turned", "TYP(ROTATE)", "s", "360 0 0")));
        runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text("SKETCH")));
        // The log is marked after the sketch has run, so the single warning expected below comes
        // from running the BASE, which is when the centre line is drawn.
        markLog();
        nxstandin::testctl::failNext(c.call, 1);
        runNode(metaObjectC(itemsNode(), 0).childByKey(metaTestSupport::text("BASE")));
        const std::vector<vormlibTest::warningS> found = warnings();
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].level, 25);
        // Finding the text at position 0 means that the message starts with it. After "NX "
        // follows the reason NX gives, which is not checked.
        EXPECT_EQ(found[0].message.rfind(c.text + "NX ", 0), 0U) << found[0].message;
        const std::string place = "\nat line 2: CENTER";
        EXPECT_EQ(found[0].message.substr(found[0].message.size() - place.size()), place)
            << found[0].message;
        // The line is just drawn for show as far as the solid goes: the revolution still gives
        // 2000 pi. The tolerance 2e-3 pi is one millionth of that.
        EXPECT_NEAR(totalVolume(), 2000.0 * kPi, 2e-3 * kPi) << "the revolution is made";
    }
}

TEST_F(bodyFeaturesTest, aRejectedFeatureNameWarnsAndTheFeatureIsStillRecorded) {
    const std::string longName(400, 'n');
    nxstandin::testctl::failNext("Feature::SetName", 3);
    build(partWithSettings(sketch("sb", placementAt(0, 0, 0) + " " + rectangleLoop(0, 0, 40, 20)) +
                           " " + feature("BASE", longName, "TYP(EXTRUDE)", "sb", "10 0 0")));
    const std::vector<vormlibTest::warningS> found = warnings();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].level, 50);
    // The name of 400 letters is cut to 383 in the message. The closing quote in the expected text
    // makes the length exact, as a longer or shorter name would put it elsewhere.
    EXPECT_EQ(
        found[0].message.rfind("Failed to set feature name '" + std::string(383, 'n') + "': ", 0),
        0U)
        << found[0].message;
    // The record is looked up by the full name of 400 letters, so neither the refused NX name nor
    // the shortened message affects the key.
    EXPECT_EQ(featureRecord(longName).tags.count(), 1U);
    EXPECT_NEAR(totalVolume(), 8000.0, 1e-6);
}

TEST_F(bodyFeaturesTest, aFeatureIsNamedAfterItsNeutralName) {
    build(partWithSettings(extrudedBlock(40, 20, 10)));
    const std::vector<nxstandin::inspect::featureInfoC> all =
        nxstandin::inspect::features(current());
    bool named = false;
    for (const nxstandin::inspect::featureInfoC& f : all) {
        // Tag and name must match on the same feature. The name is compared by its beginning, so
        // anything that follows "block" in it is accepted.
        named = named ||
                (f.tag == nxFeatureOf(featureRecord("block")) && f.name.rfind("block", 0) == 0);
    }
    EXPECT_TRUE(named);
}

TEST_F(bodyFeaturesTest, aCutWithThreadDataRecordsItsThreadAfterItsFeature) {
    // An M8 thread 12 deep in a Ø6.8 hole down from the top of a 40 x 30 x 20 block at (20, 15).
    const std::string thread =
        "ANNOTATIONSETS(ANNOTATIONSETTHREAD(ANNOTATIONTHREAD(THTYPE(\"Metric\") "
        "ANNOTATIONTHREADSPEC(ANNOTATIONCYLTHREADSPEC(THLEN(12) THDIA(8) THFEATDIA(6.8) "
        "THPITCH(1.25) THDIR(0) ANNOTHAXISDIR(0 0 -1) ANNOTHDIASTARTPNT(24 15 20) "
        "ANNOTHDIAENDPNT(24 15 8) ANNOFTDIASTARTPNT(23.4 15 20) ANNOFTDIAENDPNT(23.4 15 8))))))";
    // The hole's axis stands at x = 20, so the thread's points fit it: x = 24 lies at radius 4 for
    // the diameter 8, x = 23.4 at radius 3.4 for 6.8, and z runs from 20 to 8 for the length 12.
    nxstandin::testctl::makeBlock(current(), 40.0, 30.0, 20.0);
    build(partWithSettings(sketch("sh", placementAt(0, 0, 20) + " " + circleLoop(20, 15, 3.4)) +
                           " CUT(NAME(\"M8\") TYP(EXTRUDE) USED(\"sh\") PARAM(20 1 0) " + thread +
                           ")"));
    const std::vector<nxstandin::inspect::threadInfoC> threads =
        nxstandin::inspect::threads(current());
    ASSERT_EQ(threads.size(), 1U);
    const tagEntryS record = featureRecord("M8");
    // The order in the record is part of what is checked: code that takes the first tag as the
    // feature itself, as nxFeatureOf does, must find the cut and not the thread.
    ASSERT_EQ(record.tags.count(), 2U);
    EXPECT_EQ(booleanOf(record.tags.at(0)), UF_NEGATIVE) << "the cut itself first";
    EXPECT_EQ(record.tags.at(1), threads[0].feature);
    // Only the hole takes material away, pi * 3.4^2 * 20 or about 726.3; the thread leaves the
    // volume as it is.
    EXPECT_NEAR(totalVolume(), 24000.0 - 3.4 * 3.4 * kPi * 20.0, 1e-6);
}

} // namespace
