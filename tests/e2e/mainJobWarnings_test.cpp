// The main job's warnings where two things meet, as a person meets them: nxhost converts a
// model from a working folder of its own, the file's line and the lines after it are read, and
// the saved parts are reopened and measured. A keyword that names no feature, a cut that removes
// nothing, a cut whose tool passes through a solid it leaves whole, mates that are not made:
// each converts as before (nothing more is built), with a warning that names what and where.
// A failed feature says each sentence once, the warning that explains it before the error.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// A named namespace: the end-to-end files are compiled together, and their helpers differ.
namespace mainJobWarnings {

namespace fs = std::filesystem;
using mainJob::hostRunS;

constexpr double kPi = 3.14159265358979323846;

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The model line of the first line of text that holds the part (1-based).
size_t lineOf(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    return at == std::string::npos
               ? 0
               : 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

// A model that converts, with the lines printed after its file's line and the bodies of its
// saved part.
struct warnedCaseS {
    const char* label;
    const char* name;
    std::string text;
    const char* marked; // the text of the node @LINE stands for
    std::vector<std::string> printed;
    const char* part; // the saved part, below the case's target
    std::vector<double> volumes;
};

// A working folder of a user's with its models in "models" and a temporary folder of the runs.
class mainJobWarningsTest : public mainJob::userFolderTest {
protected:
    // Writes the model below "models" and converts it into a target of its own.
    hostRunS convert(const std::string& name, const std::string& text) const {
        return convertInto(name, text, "out/" + name);
    }

    // The expected line with "@FILE" for the model's absolute path and "@LINE" for the line of
    // the first line of the model that holds marked.
    std::string expanded(const std::string& expected, const std::string& name,
                         const std::string& text, const std::string& marked) const {
        std::string line =
            std::regex_replace(expected, std::regex("@LINE"), std::to_string(lineOf(text, marked)));
        return std::regex_replace(line, std::regex("@FILE"),
                                  work("models/" + name + ".kv3").string());
    }

    // Converts the case's model: exit 0, the file's line with its warnings counted, the lines
    // after it as the case prints them, the total; the saved part reopened into saved.
    void convertWarned(const warnedCaseS& c, mainJob::savedPartS* saved) const {
        const hostRunS converted = convert(c.name, c.text);
        std::vector<std::string> printed;
        for (const std::string& line : c.printed) {
            printed.push_back(expanded(line, c.name, c.text, c.marked));
        }
        EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
        ASSERT_EQ(converted.lines.size(), printed.size() + 2)
            << c.label << ": " << converted.output;
        const size_t warnings = static_cast<size_t>(
            std::count_if(printed.begin(), printed.end(),
                          [](const std::string& line) { return !startsWith(line, "  "); }));
        const std::string counted =
            warnings == 0
                ? ""
                : " (" + std::to_string(warnings) + (warnings == 1 ? " warning)" : " warnings)");
        EXPECT_TRUE(startsWith(converted.lines[0],
                               "[1/1] " + std::string(c.name) + ".kv3 ... ok" + counted + ": "))
            << c.label << ": " << converted.output;
        for (size_t i = 0; i < printed.size(); ++i) {
            EXPECT_EQ(converted.lines[i + 1], printed[i]) << c.label << ", line " << i + 1;
        }
        EXPECT_EQ(converted.lines.back(), "1 converted, 0 failed") << c.label;
        *saved = mainJob::reopen(work("out/" + std::string(c.name)) / c.part);
        EXPECT_TRUE(saved->opened) << c.label << ": " << saved->error;
    }
};

// A 100 x 50 x 10 plate of sketch "sk1", the circle sketch "sk2" on its top at (30, 25) and the
// circle "off" beside the plate, then the items given.
std::string plateWith(const std::string& name, const std::string& items) {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n"
           "    SKETCH(NAME(\"sk1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(LINE(POINT(0 0) "
           "POINT(100 0)) LINE(POINT(100 0) POINT(100 50)) LINE(POINT(100 50) POINT(0 50)) "
           "LINE(POINT(0 50) POINT(0 0))))\n"
           "    SKETCH(NAME(\"sk2\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) LOOP(CIRCLE(POINT(30 "
           "25) RAD(5.0))))\n"
           "    SKETCH(NAME(\"off\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) LOOP(CIRCLE(POINT(300 "
           "25) RAD(5.0))))\n"
           "    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"sk1\") PARAM(10.0 0.0 0.0))\n" +
           items + "  )\n)\n";
}

// examples/foreign.kv3 (the 40 x 40 x 10 plate below z = 0 and the foreign cube (0 0 0)-(20 20
// 20) as a solid of its own) with the items given after its own.
std::string foreignWith(const std::string& items) {
    const std::string example =
        testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "foreign.kv3");
    const size_t end = example.rfind("  )\n)");
    EXPECT_NE(end, std::string::npos);
    return example.substr(0, end) + items + example.substr(end);
}

// The foreign example with a hole of diameter 6 drilled down from z = 20 at (x, y), 30 deep
// (through both solids) unless told: the cut's target is the plate.
std::string foreignDrilledAt(double x, double y, double depth = 30.0) {
    return foreignWith(
        "    SKETCH(NAME(\"drill\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 20 1) LOOP(CIRCLE(POINT(" +
        std::to_string(x) + " " + std::to_string(y) +
        ") RAD(3.0))))\n    CUT(NAME(\"through\") TYP(EXTRUDE) USED(\"drill\") PARAM(" +
        std::to_string(depth) + " 1.0 0.0))\n");
}

// The same hole at (10, 10) as a revolution: a 3 x 40 rectangle in the XZ plane about the
// vertical axis through (10, 10), from z = -15 to 25.
std::string foreignRevolvedHole() {
    return foreignWith(
        "    SKETCH(NAME(\"drill\") MAT(1 0 0 0 0 0 1 0 0 -1 0 0 10 10 0 1) LOOP(LINE(POINT(0 "
        "-15) POINT(3 -15)) LINE(POINT(3 -15) POINT(3 25)) LINE(POINT(3 25) POINT(0 25)) "
        "LINE(POINT(0 25) POINT(0 -15))) CENTER(POINT(0 -15) POINT(0 25)))\n"
        "    CUT(NAME(\"through\") TYP(ROTATE) USED(\"drill\") PARAM(360.0 0.0 0.0))\n");
}

// What the user is told where a feature is left out or does nothing, and what the saved part
// then holds: the keyword that names no feature, NX's warning for a cut that removes nothing,
// the solid a cut's tool passes through and leaves whole (none when the tool meets only its
// target).
TEST_F(mainJobWarningsTest, aFeatureLeftOutOrDoingNothingIsToldAtItsLine) {
    const std::string cut = "(NAME(\"hole\") TYP(EXTRUDE) USED(\"sk2\") PARAM(10.0 1.0 0.0))\n";
    const std::string drilled = "'foreign': the cut's tool passes through the solid of ";
    const double plate = 50000.0;
    const double drilledPlate = 16000.0 - kPi * 9.0 * 10.0;
    const warnedCaseS cases[] = {
        {"a misspelt CUTT",
         "cutt",
         plateWith("cutt", "    CUTT" + cut),
         "CUTT(",
         {"cutt.kv3: warning level 25: Geometry engine; part 'cutt': 'CUTT' names no feature; "
          "the item is passed over",
          "  at @FILE:@LINE: CUTT \"hole\""},
         "cutt.prt",
         {plate}},
        {"a Cut in other case",
         "lower",
         plateWith("lower", "    Cut" + cut),
         "Cut(",
         {"lower.kv3: warning level 25: Geometry engine; part 'lower': 'Cut' names no feature; "
          "the item is passed over",
          "  at @FILE:@LINE: Cut \"hole\""},
         "lower.prt",
         {plate}},
        {"a cut whose circle is off the plate",
         "off",
         plateWith("off",
                   "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"off\") PARAM(10.0 1.0 0.0))\n"),
         "CUT(",
         {"off.kv3: warning level 25: Geometry engine; part 'off': NX warns for feature "
          "'hole(8)': Tool body completely outside target body",
          "  at @FILE:@LINE: CUT \"hole\""},
         "off.prt",
         {plate}},
        {"a cut pointing away from the plate",
         "away",
         plateWith("away",
                   "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"sk2\") PARAM(10.0 0.0 0.0))\n"),
         "CUT(",
         {"away.kv3: warning level 25: Geometry engine; part 'away': NX warns for feature "
          "'hole(8)': Tool body completely outside target body",
          "  at @FILE:@LINE: CUT \"hole\""},
         "away.prt",
         {plate}},
        {"a cut through the foreign solid and the plate under it",
         "through",
         foreignDrilledAt(10, 10),
         "CUT(NAME(\"through\")",
         {"through.kv3: warning level 25: Geometry engine; part " + drilled +
              "FOEFEAT 'knob' at (0 0 0)-(20 20 20) mm, which it leaves whole: a cut subtracts "
              "from one "
              "body only",
          "  at @FILE:@LINE: CUT \"through\""},
         "foreign.prt",
         {drilledPlate, 8000.0}},
        {"a revolved cut through the foreign solid and the plate",
         "revolved",
         foreignRevolvedHole(),
         "CUT(NAME(\"through\")",
         {"revolved.kv3: warning level 25: Geometry engine; part " + drilled +
              "FOEFEAT 'knob' at (0 0 0)-(20 20 20) mm, which it leaves whole: a cut subtracts "
              "from one "
              "body only",
          "  at @FILE:@LINE: CUT \"through\""},
         "foreign.prt",
         {drilledPlate, 8000.0}},
        {"a cut into the foreign solid alone, missing its target",
         "into",
         foreignDrilledAt(10, 10, 10),
         "CUT(NAME(\"through\")",
         {"into.kv3: warning level 25: Geometry engine; part " + drilled +
              "FOEFEAT 'knob' at (0 0 0)-(20 20 20) mm, which it leaves whole: a cut subtracts "
              "from one "
              "body only",
          "  at @FILE:@LINE: CUT \"through\"",
          "into.kv3: warning level 25: Geometry engine; part 'foreign': NX warns for feature "
          "'through(9)': Tool body completely outside target body",
          "  at @FILE:@LINE: CUT \"through\""},
         "foreign.prt",
         {16000.0, 8000.0}},
        {"a cut beside the foreign solid",
         "beside",
         foreignDrilledAt(30, 30),
         "CUT(NAME(\"through\")",
         {},
         "foreign.prt",
         {drilledPlate, 8000.0}},
    };
    for (const warnedCaseS& c : cases) {
        mainJob::savedPartS part;
        convertWarned(c, &part);
        ASSERT_EQ(part.bodies.size(), c.volumes.size()) << c.label;
        for (size_t i = 0; i < c.volumes.size(); ++i) {
            EXPECT_NEAR(part.bodies[i].volume, c.volumes[i], 1e-6 * c.volumes[i])
                << c.label << ", body " << i;
        }
    }
}

// The square (x0, y0)-(x0 + 10, y0 + 10) as a sketch NAME at height z.
std::string squareSketch(const std::string& name, double x0, double y0, double z) {
    const auto at = [](double x, double y) {
        return "POINT(" + std::to_string(x) + " " + std::to_string(y) + ")";
    };
    const double x1 = x0 + 10;
    const double y1 = y0 + 10;
    return "    SKETCH(NAME(\"" + name + "\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 " +
           std::to_string(z) + " 1) LOOP(LINE(" + at(x0, y0) + " " + at(x1, y0) + ") LINE(" +
           at(x1, y0) + " " + at(x1, y1) + ") LINE(" + at(x1, y1) + " " + at(x0, y1) + ") LINE(" +
           at(x0, y1) + " " + at(x0, y0) + ")))\n";
}

// The foreign example with a 10 x 10 square prism from z = -15 to 25 at (x0, y0) removed by a
// CUT (an extrusion down from the top square) or by a cutting SWEEP (between the two squares),
// or a flat-bottomed DRILLING of diameter 10 up the prism's axis from the plate's bottom face
// (where NX's hole must start) to z = 30.
std::string foreignCutBy(const std::string& keyword, double x0, double y0) {
    if (keyword == "DRILLING") {
        return foreignWith("    DRILLING(NAME(\"slot\") STARTPOINT(" + std::to_string(x0 + 5) +
                           " " + std::to_string(y0 + 5) +
                           " -10) DIRECTION(0 0 1) ORIENTATION(1 0 0) DIAMETER(10) DEPTH(40))\n");
    }
    const std::string top = squareSketch("top", x0, y0, 25);
    if (keyword == "CUT") {
        return foreignWith(
            top + "    CUT(NAME(\"slot\") TYP(EXTRUDE) USED(\"top\") PARAM(40.0 1.0 0.0))\n");
    }
    return foreignWith(squareSketch("bottom", x0, y0, -15) + top +
                       "    SWEEP(NAME(\"slot\") SWEEPSKLIST(\"bottom\" \"top\") SOLIDOP(1))\n");
}

// A coordinate as the model writes it, to 15 digits.
std::string coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// The foreign example with a FEATPATTERN "slot" of a CUT or DRILLING "hole". In a row: the hole is
// the square prism of foreignCutBy at (25, y0), beside the cube, with one copy at (x0, y0); a
// drilled row the same of the DRILLING of foreignCutBy (its reference point at its start, 30 mm
// below the pattern's sketch plane: a row's copies move along that plane). In a circle: a round
// hole of diameter 6 down from z = 20 through the plate at (x0 + 6, y0), beside the cube, with two
// copies turned by 120 and 240 degrees about (x0, y0).
std::string foreignPatternOf(const std::string& layout, double x0, double y0) {
    const auto at = [](double x, double y) {
        return "POINT(" + coordinate(x) + " " + coordinate(y) + ")";
    };
    const auto pattern = [](const std::string& base, const std::string& sketch) {
        return "    FEATPATTERN(NAME(\"slot\") FPBASEFEAT(NAME(\"hole\") POINT3D(" + base +
               ")) FPSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 20 1) " + sketch + "))\n";
    };
    if (layout == "drilled row") {
        return foreignWith(
            "    DRILLING(NAME(\"hole\") STARTPOINT(30 " + coordinate(y0 + 5) +
            " -10) DIRECTION(0 0 1) ORIENTATION(1 0 0) DIAMETER(10) DEPTH(40))\n" +
            pattern("30 " + coordinate(y0 + 5) + " -10",
                    "FPSKETCHPOINTS(" + at(30, y0 + 5) + " " + at(x0 + 5, y0 + 5) + ")"));
    }
    if (layout == "row") {
        return foreignWith(
            squareSketch("top", 25, y0, 25) +
            "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"top\") PARAM(40.0 1.0 0.0))\n" +
            pattern("30 " + coordinate(y0 + 5) + " 20",
                    "FPSKETCHPOINTS(" + at(30, y0 + 5) + " " + at(x0 + 5, y0 + 5) + ")"));
    }
    const double across = 3 * std::sqrt(3.0);
    return foreignWith(
        "    SKETCH(NAME(\"drill\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 20 1) LOOP(CIRCLE(" +
        at(x0 + 6, y0) + " RAD(3.0))))\n" +
        "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"drill\") PARAM(30.0 1.0 0.0))\n" +
        pattern(coordinate(x0 + 6) + " " + coordinate(y0) + " 20",
                "FPSKETCHPOINTS(" + at(x0 + 6, y0) + " " + at(x0 - 3, y0 + across) + " " +
                    at(x0 - 3, y0 - across) + ") FPSKETCHROTCP(" + coordinate(x0) + " " +
                    coordinate(y0) + ")"));
}

// Every subtracting feature cuts the body a CUT cuts (the plate, the part's first solid) and
// says the same of the solid its tool passes through and leaves whole (the foreign cube): a
// cutting SWEEP, a DRILLING and the copies of a patterned CUT or DRILLING (in a row, and in a
// circle) as a CUT, converted afresh and again with --overwrite, the saved part reopened.
TEST_F(mainJobWarningsTest, aSubtractingFeatureReachesTheBodiesACutReachesAndSaysSo) {
    const std::string leftWhole =
        "'foreign': the cut's tool passes through the solid of FOEFEAT 'knob' at (0 0 0)-(20 20 "
        "20) mm, which it leaves whole: a cut subtracts from one body only";
    const double slotted = 16000.0 - 1000.0;
    const double drilled = 16000.0 - kPi * 25 * 10;
    const double circled = 16000.0 - 3 * kPi * 9 * 10;
    struct subtractionCaseS {
        const char* label;
        const char* name;
        const char* keyword;
        const char* layout; // a FEATPATTERN's: "row" or "circle"
        double x0;
        double y0;
        bool throughTheCube;
        double plate; // mm³ left of the plate
    };
    const subtractionCaseS cases[] = {
        {"a CUT through the cube and the plate", "cutthrough", "CUT", "", 5, 5, true, slotted},
        {"a cutting SWEEP through the cube and the plate", "sweepthrough", "SWEEP", "", 5, 5, true,
         slotted},
        {"a DRILLING through the cube and the plate", "drillthrough", "DRILLING", "", 5, 5, true,
         drilled},
        {"a CUT beside the cube", "cutbeside", "CUT", "", 25, 25, false, slotted},
        {"a cutting SWEEP beside the cube", "sweepbeside", "SWEEP", "", 25, 25, false, slotted},
        {"a DRILLING beside the cube", "drillbeside", "DRILLING", "", 25, 25, false, drilled},
        {"a row of a CUT beside the cube whose copy passes through it", "rowthrough", "FEATPATTERN",
         "row", 5, 5, true, 16000.0 - 2000.0},
        {"a row of a CUT whose base and copy lie beside the cube", "rowbeside", "FEATPATTERN",
         "row", 5, 25, false, 16000.0 - 2000.0},
        {"a row of a DRILLING beside the cube whose copy passes through it", "drilledrowthrough",
         "FEATPATTERN", "drilled row", 5, 5, true, 16000.0 - 2 * kPi * 25 * 10},
        {"a row of a DRILLING whose base and copy lie beside the cube", "drilledrowbeside",
         "FEATPATTERN", "drilled row", 5, 25, false, 16000.0 - 2 * kPi * 25 * 10},
        {"a circle of a CUT beside the cube whose copy passes through it", "circlethrough",
         "FEATPATTERN", "circle", 20, 20, true, circled},
        {"a circle of a CUT whose base and copies lie beside the cube", "circlebeside",
         "FEATPATTERN", "circle", 28, 28, false, circled},
    };
    for (const subtractionCaseS& c : cases) {
        const std::string text = *c.layout != '\0' ? foreignPatternOf(c.layout, c.x0, c.y0)
                                                   : foreignCutBy(c.keyword, c.x0, c.y0);
        const std::string marked = std::string(c.keyword) + "(NAME(\"slot\")";
        std::vector<std::string> printed;
        if (c.throughTheCube) {
            printed = {std::string(c.name) + ".kv3: warning level 25: Geometry engine; part " +
                           leftWhole,
                       "  at @FILE:@LINE: " + std::string(c.keyword) + " \"slot\""};
        }
        const warnedCaseS warned{c.label,       c.name,           text, marked.c_str(), printed,
                                 "foreign.prt", {c.plate, 8000.0}};
        mainJob::savedPartS part;
        convertWarned(warned, &part);
        ASSERT_EQ(part.bodies.size(), 2U) << c.label;
        EXPECT_NEAR(part.bodies[0].volume, c.plate, 1e-6 * c.plate) << c.label << ": the plate";
        EXPECT_NEAR(part.bodies[1].volume, 8000.0, 1e-6 * 8000.0) << c.label << ": the cube";

        // The retry builds the part again and tells the same.
        const hostRunS again =
            convertInto(c.name, text, "out/" + std::string(c.name), " --overwrite");
        EXPECT_EQ(again.exitCode, 0) << c.label << ": " << again.output;
        EXPECT_EQ(mainJob::contains(again.output, leftWhole), c.throughTheCube)
            << c.label << ": " << again.output;
        const mainJob::savedPartS rebuilt =
            mainJob::reopen(work("out/" + std::string(c.name)) / "foreign.prt");
        ASSERT_EQ(rebuilt.bodies.size(), 2U) << c.label << ": " << rebuilt.error;
        EXPECT_NEAR(rebuilt.bodies[0].volume, c.plate, 1e-6 * c.plate) << c.label;
        EXPECT_NEAR(rebuilt.bodies[1].volume, 8000.0, 1e-6 * 8000.0) << c.label;
    }
}

// examples/bracket.kv3 with its chamfer left out and the round's two reference points as given.
std::string bracketRoundBetween(const std::string& first, const std::string& second) {
    std::string model = testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "bracket.kv3");
    const size_t chamfer = model.find("    BLEND(\n      NAME(\"back chamfer\")");
    const size_t end = model.find("    )\n", chamfer);
    EXPECT_NE(chamfer, std::string::npos);
    model.erase(chamfer, end + 6 - chamfer);
    const std::string given = "BLENDSURREF(POINT3D(40 30 10)) BLENDSURREF(POINT3D(40 0 5))";
    const size_t at = model.find(given);
    EXPECT_NE(at, std::string::npos);
    return model.replace(at, given.size(),
                         "BLENDSURREF(POINT3D(" + first + ")) BLENDSURREF(POINT3D(" + second +
                             "))");
}

// A BLENDFACESINTER rounds the edge its two faces share: a reference point on that edge lies on
// both faces and means the face the other point does not name; two points on one face alone
// name no edge, and the blend is left out with a warning, never made over every edge of the
// face.
TEST_F(mainJobWarningsTest, anEdgeBetweenFacesIsTheOneTheTwoReferencesMean) {
    const double holes = 32000.0 - 2 * 160.0 * kPi;
    const double rounded = holes - (1 - kPi / 4) * 9 * 80;
    struct blendCaseS {
        const char* label;
        const char* name;
        const char* first;
        const char* second;
        double volume;
        const char* told; // "": converts without a warning
    };
    const blendCaseS cases[] = {
        {"a point on each face", "faces", "40 30 10", "40 0 5", rounded, ""},
        {"the second point on the edge", "secondonedge", "40 30 10", "40 0 10", rounded, ""},
        {"the first point on the edge", "firstonedge", "40 0 10", "40 30 10", rounded, ""},
        {"both points on the top face", "oneface", "40 30 10", "20 35 10", holes,
         "'front round': its two reference points lie on one face, which meets itself at no "
         "edge"},
    };
    for (const blendCaseS& c : cases) {
        const std::string text = bracketRoundBetween(c.first, c.second);
        const hostRunS converted = convert(c.name, text);
        EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
        const bool warns = std::string(c.told) != "";
        EXPECT_EQ(mainJob::contains(converted.output, " warning)"), warns)
            << c.label << ": " << converted.output;
        if (warns) {
            EXPECT_TRUE(mainJob::contains(converted.output, c.told))
                << c.label << ": " << converted.output;
            EXPECT_TRUE(mainJob::contains(
                converted.output, "  at " +
                                      work("models/" + std::string(c.name) + ".kv3").string() +
                                      ":" + std::to_string(lineOf(text, "    BLEND(")) + ": BLEND"))
                << c.label << ": " << converted.output;
        }
        const mainJob::savedPartS part =
            mainJob::reopen(work("out/" + std::string(c.name)) / "bracket.prt");
        ASSERT_EQ(part.bodies.size(), 1U) << c.label << ": " << part.error;
        EXPECT_NEAR(part.bodies[0].volume, c.volume, 1e-3) << c.label;
    }
}

using mainJob::pinnedWithMates;

// A mate that is not made leaves the pin where its MAT puts it, (30, 20, 4) above the plate's
// top at z = 10, and the user is told which mate, where, and which reference did not resolve;
// a SWIVEL skips its member's mates and says so at a level the line shows.
TEST_F(mainJobWarningsTest, aMateThatIsNotMadeIsToldWithItsReference) {
    const warnedCaseS cases[] = {
        {"a connection point that does not exist",
         "tip",
         pinnedWithMates("  MATES(TRANSZ(MEMBER(\"top@1\" \"tip@2\") VALUE(0)))"),
         "TRANSZ(",
         {"tip.kv3: warning level 25: Geometry engine: The mate TRANSZ is not made: its "
          "reference 'tip@2' names no connection point of its member's part",
          "  at @FILE:@LINE: TRANSZ"},
         "pinned.prt",
         {}},
        {"a member out of range",
         "five",
         pinnedWithMates("  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@5\") VALUE(0)))"),
         "TRANSZ(",
         {"five.kv3: warning level 25: Geometry engine: The mate TRANSZ is not made: its "
          "reference 'foot@5' selects no member (the assembly has 2)",
          "  at @FILE:@LINE: TRANSZ"},
         "pinned.prt",
         {}},
        {"a swivel beside the mate",
         "swivel",
         pinnedWithMates("  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
                         "    SWIVEL(MEMBER(\"top@1\" \"foot@2\") VALUE(30)))"),
         "SWIVEL(",
         {"swivel.kv3: warning level 25: Geometry engine: Skipped an unsupported swivel/tilt "
          "constraint between pin and base; the member's other mates are skipped with it: "
          "TRANSZ (line 71)",
          "  at @FILE:@LINE: SWIVEL"},
         "pinned.prt",
         {}},
    };
    for (const warnedCaseS& c : cases) {
        mainJob::savedPartS assembly;
        convertWarned(c, &assembly);
        ASSERT_EQ(assembly.components.size(), 2U) << c.label;
        const mainJob::componentS& pin = assembly.components[1];
        EXPECT_EQ(pin.name, "pin") << c.label;
        const std::array<double, 3> unmated{30, 20, 4};
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(pin.origin[axis], unmated[axis], 1e-6) << c.label << ", axis " << axis;
        }
    }
}

// A feature NX cannot make: the file fails, the warning that explains the failure comes before
// the error, no sentence is printed twice (NX's reason is in the error only), and no source
// location of the program is shown.
TEST_F(mainJobWarningsTest, aFailedFeatureSaysEachSentenceOnceWithItsCauseFirst) {
    struct caseS {
        const char* label;
        const char* name;
        std::string items;
        const char* marked;
        std::vector<std::string> printed; // the lines after the file's line, in order
        const char* once;                 // a sentence printed exactly once
    };
    const caseS cases[] = {
        {"a misspelt TYP",
         "typo",
         "    CUT(NAME(\"hole\") TYP(EXTRUSION) USED(\"sk2\") PARAM(10.0 1.0 0.0))\n",
         "TYP(EXTRUSION)",
         {"typo.kv3: warning level 50: Geometry engine; part 'typo': TYP 'EXTRUSION' at line "
          "@LINE is built as a revolution",
          "  at @FILE:@LINE: CUT \"hole\"",
          "typo.kv3: error: Creating \"@FILE\" failed: "
          "Revolve failed: 'hole': the sketch 'sk2' has no CENTER line to revolve about",
          "  at @FILE:@LINE: CUT \"hole\""},
         "is built as a revolution"},
        {"an extrusion of no depth",
         "flat",
         "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"sk2\") PARAM(0.0 1.0 0.0))\n",
         "CUT(",
         {"flat.kv3: error: Creating \"@FILE\" failed: "
          "Part 'flat'; Extrusion failed: 'hole'. Reason: ",
          "  at @FILE:@LINE: CUT \"hole\""},
         "Reason: "},
        {"a hole sketched twice over",
         "twice",
         "    SKETCH(NAME(\"sk3\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) LOOP(CIRCLE(POINT(30 25) "
         "RAD(5.0))) LOOP(CIRCLE(POINT(30 25) RAD(5.0))))\n"
         "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"sk3\") PARAM(10.0 1.0 0.0))\n",
         "CUT(",
         {"twice.kv3: error: Creating \"@FILE\" failed: "
          "Part 'twice'; Extrusion failed: 'hole'. Reason: section is degenerate: the section "
          "intersects itself: the loop of curve ",
          "  at @FILE:@LINE: CUT \"hole\""},
         "intersects itself"},
    };
    for (const caseS& c : cases) {
        const std::string text = plateWith(c.name, c.items);
        const hostRunS failed = convert(c.name, text);
        EXPECT_EQ(failed.exitCode, 1) << c.label << ": " << failed.output;
        ASSERT_EQ(failed.lines.size(), c.printed.size() + 2) << c.label << ": " << failed.output;
        EXPECT_TRUE(
            startsWith(failed.lines[0], "[1/1] " + std::string(c.name) + ".kv3 ... failed ("))
            << c.label << ": " << failed.output;
        for (size_t i = 0; i < c.printed.size(); ++i) {
            EXPECT_TRUE(
                startsWith(failed.lines[i + 1], expanded(c.printed[i], c.name, text, c.marked)))
                << c.label << ", line " << i + 1 << ": " << failed.output;
        }
        EXPECT_EQ(occurrences(failed.output, c.once), 1U) << c.label << ": " << failed.output;
        // The program's own source location is the log's, never the user's.
        EXPECT_FALSE(contains(failed.output, "Error in ")) << c.label << ": " << failed.output;
        EXPECT_FALSE(contains(failed.output, ".cpp ,")) << c.label << ": " << failed.output;
        EXPECT_EQ(failed.lines.back(), "0 converted, 1 failed") << c.label;
    }
}

} // namespace mainJobWarnings
