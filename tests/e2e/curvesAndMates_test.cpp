// The main job where a sketch curve or a mate is not made, as a person meets it: nxhost converts
// a model from a working folder of its own (relative paths, a fresh process per run), the lines
// after the file's line name what was left out, why and where (file, line, node), and the saved
// part is reopened and measured: the plate keeps the hole only when its loop was made, a member
// stands where its mates put it or, when they are not made, where its MAT puts it.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace curvesAndMates {
namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;
using mainJob::lineOf;
using mainJob::startsWith;

constexpr double kPi = 3.14159265358979323846;

// A working folder with "models" for the models the tests write and "tmp", the TEMP of every
// run; each model converts into a target of its own below "out".
class curvesAndMatesTest : public mainJob::userFolderTest {
protected:
    hostRunS convert(const std::string& name, const std::string& text,
                     const std::string& options = "") const {
        return convertInto(name, text, "out/" + name, options);
    }

    // The lines printed after the file's line, "@FILE" standing for the model's absolute path
    // and "@LINE{text}" for the model line of the first line that holds text; with exact, no
    // other lines than these and the total.
    void expectPrinted(const hostRunS& run, const std::string& name, const std::string& model,
                       const std::vector<std::string>& expected, const std::string& label,
                       bool exact = true) const {
        ASSERT_GE(run.lines.size(), expected.size() + 2) << label << ": " << run.output;
        const std::regex marked("@LINE\\{([^}]*)\\}");
        for (size_t i = 0; i < expected.size(); ++i) {
            std::string wanted = expected[i];
            std::smatch found;
            while (std::regex_search(wanted, found, marked)) {
                wanted.replace(static_cast<size_t>(found.position(0)),
                               static_cast<size_t>(found.length(0)),
                               std::to_string(lineOf(model, found[1].str())));
            }
            wanted = std::regex_replace(wanted, std::regex("@FILE"),
                                        work("models/" + name + ".kv3").string());
            EXPECT_EQ(run.lines[i + 1], wanted) << label << ", line " << i + 1;
        }
        if (exact) {
            EXPECT_EQ(run.lines.size(), expected.size() + 2) << label << ": " << run.output;
        }
    }
};

// "[1/1] NAME.kv3 ... ok (N warnings): " with N the warnings the case prints (lines that do
// not start with blanks), or "... failed".
void expectFileLine(const hostRunS& run, const std::string& name,
                    const std::vector<std::string>& printed, bool ok, const std::string& label) {
    ASSERT_FALSE(run.lines.empty()) << label;
    if (!ok) {
        EXPECT_EQ(run.exitCode, 1) << label << ": " << run.output;
        EXPECT_TRUE(startsWith(run.lines[0], "[1/1] " + name + ".kv3 ... failed")) << label;
        return;
    }
    const size_t warnings = static_cast<size_t>(std::count_if(
        printed.begin(), printed.end(), [](const std::string& l) { return !startsWith(l, " "); }));
    const std::string counted = warnings == 0 ? ""
                                              : " (" + std::to_string(warnings) +
                                                    (warnings == 1 ? " warning)" : " warnings)");
    EXPECT_EQ(run.exitCode, 0) << label << ": " << run.output;
    EXPECT_TRUE(startsWith(run.lines[0], "[1/1] " + name + ".kv3 ... ok" + counted + ": "))
        << label << ": " << run.output;
}

// A 100 x 50 x 10 plate whose sketch "sk1" holds its outline and, on a line of its own, the
// hole loop given.
std::string plateWithHole(const std::string& name, const std::string& holeLoop) {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"sk1\")\n      MAT(1 "
           "0 "
           "0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n      LOOP(LINE(POINT(0 0) POINT(100 0)) LINE(POINT(100 "
           "0) POINT(100 50)) LINE(POINT(100 50) POINT(0 50)) LINE(POINT(0 50) POINT(0 0)))\n"
           "      " +
           holeLoop +
           "\n    )\n    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"sk1\") PARAM(10.0 0.0 0.0))\n  "
           ")\n)\n";
}

const char* const kSource =
    "@NAME.kv3: warning level 25: Geometry engine; part '@NAME': Sketch 'sk1': ";

// What a hole loop's curves that are not made leave: each curve told at its line with the
// keyword and the reason (its value, or NX's refusal), the loop left with no curve told at its
// line, and the plate saved without the hole (or, where the loop is left open, the file fails
// after the warnings). A hole that is made is the control.
TEST_F(curvesAndMatesTest, aSketchCurveThatIsNotMadeIsToldAtItsLine) {
    struct caseS {
        const char* label;
        const char* name;
        std::string loop;
        std::vector<std::string> printed; // after kSource, "  at" lines as they are
        bool ok;
        double volume; // of the saved plate
    };
    const double plate = 100.0 * 50.0 * 10.0;
    const std::string loopLeft = "the LOOP is left out: no curve of it is made";
    const std::string withoutIt = "; the loop is built without it";
    const caseS cases[] = {
        {"a circle of radius 0",
         "zero",
         "LOOP(CIRCLE(POINT(30 25) RAD(0)))",
         {"the CIRCLE is not made: its radius 0 is not above 0" + withoutIt, "@AT CIRCLE", loopLeft,
          "@AT LOOP"},
         true,
         plate},
        {"a circle of negative radius",
         "negative",
         "LOOP(CIRCLE(POINT(30 25) RAD(-4)))",
         {"the CIRCLE is not made: its radius -4 is not above 0" + withoutIt, "@AT CIRCLE",
          loopLeft, "@AT LOOP"},
         true,
         plate},
        {"a radius that is no number",
         "nanradius",
         "LOOP(CIRCLE(POINT(30 25) RAD(nan)))",
         {"the CIRCLE is not made: its RAD(nan) is not one finite number" + withoutIt, "@AT CIRCLE",
          loopLeft, "@AT LOOP"},
         true,
         plate},
        {"a circle without radius",
         "noradius",
         "LOOP(CIRCLE(POINT(30 25)))",
         {"the CIRCLE is not made: it has no RAD" + withoutIt, "@AT CIRCLE", loopLeft, "@AT LOOP"},
         true,
         plate},
        {"a circle without centre",
         "nocentre",
         "LOOP(CIRCLE(RAD(4)))",
         {"the CIRCLE is not made: its POINT 1 is missing" + withoutIt, "@AT CIRCLE", loopLeft,
          "@AT LOOP"},
         true,
         plate},
        {"an empty loop", "empty", "LOOP()", {loopLeft, "@AT LOOP"}, true, plate},
        {"an ellipse",
         "ellipse",
         "LOOP(ELLIPSE(POINT(30 25) RAD1(5) RAD2(3) ANGLE(0)))",
         {"the ELLIPSE is not made: a 3D sketch makes no ELLIPSE (only LINE, ARC and CIRCLE)" +
              withoutIt,
          "@AT ELLIPSE", loopLeft, "@AT LOOP"},
         true,
         plate},
        {"a line of no length that NX refuses",
         "nolength",
         "LOOP(LINE(POINT(20 20) POINT(20 20)))",
         {"the LINE is not made: NX refuses it: curve has zero length" + withoutIt, "@AT LINE",
          loopLeft, "@AT LOOP"},
         true,
         plate},
        {"an arc through three points on a line that NX refuses",
         "straightarc",
         "LOOP(ARC(POINT(20 25) POINT(30 25) POINT(40 25)) LINE(POINT(40 25) POINT(20 25)))",
         {"the ARC is not made: NX refuses it: points are collinear" + withoutIt, "@AT ARC"},
         false,
         0.0},
        {"a point that is no number",
         "nanpoint",
         "LOOP(LINE(POINT(20 20) POINT(nan 20)) LINE(POINT(40 20) POINT(30 30)) LINE(POINT(30 30) "
         "POINT(20 20)))",
         {"the LINE is not made: its POINT 2 (nan 20) is not two finite numbers" + withoutIt,
          "@AT LINE"},
         false,
         0.0},
        {"a hole that is made",
         "made",
         "LOOP(CIRCLE(POINT(30 25) RAD(4)))",
         {},
         true,
         plate - kPi * 16.0 * 10.0},
    };
    for (const caseS& c : cases) {
        const std::string model = plateWithHole(c.name, c.loop);
        const hostRunS run = convert(c.name, model);
        std::vector<std::string> printed;
        for (const std::string& line : c.printed) {
            const std::string source = std::regex_replace(kSource, std::regex("@NAME"), c.name);
            printed.push_back(startsWith(line, "@AT ")
                                  ? "  at @FILE:@LINE{" + c.loop + "}: " + line.substr(4)
                                  : source + line);
        }
        expectFileLine(run, c.name, printed, c.ok, c.label);
        // The warnings come first; an error that follows names the extrusion.
        expectPrinted(run, c.name, model, printed, c.label, c.ok);
        if (!c.ok) {
            ASSERT_GT(run.lines.size(), printed.size() + 1) << c.label;
            EXPECT_TRUE(
                startsWith(run.lines[printed.size() + 1], std::string(c.name) + ".kv3: error: "))
                << c.label << ": " << run.output;
            EXPECT_NE(run.output.find("Extrusion failed: 'body'"), std::string::npos) << c.label;
            EXPECT_EQ(run.lines.back(), "0 converted, 1 failed") << c.label;
            continue;
        }
        const mainJob::savedPartS part =
            mainJob::reopen(work("out/" + std::string(c.name)) / (std::string(c.name) + ".prt"));
        ASSERT_TRUE(part.opened) << c.label << ": " << part.error;
        ASSERT_EQ(part.bodies.size(), 1U) << c.label;
        EXPECT_NEAR(part.bodies[0].volume, c.volume, 1e-6 * c.volume) << c.label;
    }
}

// examples/pinned.kv3 with a second pin, "pin2" at (10, 10, 4) of the same part file, and its
// MATES replaced: the plate's "top" is at z = 10, each pin's "foot" at its origin.
std::string twoPinsWithMates(const std::string& mates) {
    const std::string example =
        testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "pinned.kv3");
    const std::string given = "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0)))";
    const size_t at = example.find(given);
    const size_t pin = example.find("  MEMBER(\n    NAME(\"pin\")");
    EXPECT_NE(at, std::string::npos);
    EXPECT_NE(pin, std::string::npos);
    std::string second = example.substr(pin, at - pin);
    second.replace(second.find("NAME(\"pin\")"), 11, "NAME(\"pin2\")");
    second.replace(second.find("30 20 4 1"), 9, "10 10 4 1");
    return example.substr(0, at) + second + mates + example.substr(at + given.size());
}

// What a mate that is not made leaves, in a first run and a retry with --overwrite (a distance is
// signed by the side of the first point's Z axis that the second lies on: pin2's foot starts below
// the top, so 2 puts it at z = 8), and what the members whose mates hold get: the warning at the
// mate's line (or, for mates NX's solve cannot make hold together, at the MATES line with the
// members left at their MAT), and the pins of the reopened assembly where their mates or their MATs
// put them.
TEST_F(curvesAndMatesTest, aMateThatIsNotMadeIsToldAndTheOthersArePlaced) {
    struct caseS {
        const char* label;
        const char* name;
        std::string mates;
        std::vector<std::string> printed;
        double pinZ;
        double pin2Z;
    };
    const std::string source = ": warning level 25: Geometry engine: ";
    const caseS cases[] = {
        {"two distances that cannot both hold",
         "apart",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(8))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE(0)))",
         {"apart.kv3" + source +
              "NX does not solve the mates: these cannot hold together with the others of their "
              "members and are not made: TRANSZ (line @LINE{  MATES(TRANSZ}), TRANSZ (line "
              "@LINE{VALUE(8)}); the members left where their MAT puts them: 'pin'",
          "  at @FILE:@LINE{  MATES(TRANSZ}: MATES"},
         4.0,
         10.0},
        {"values that are no numbers",
         "nan",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(nan))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE()))",
         {"nan.kv3" + source +
              "The mate TRANSZ is not made: its VALUE(nan) does not read as a finite number",
          "  at @FILE:@LINE{VALUE(nan)}: TRANSZ",
          "nan.kv3" + source +
              "The mate TRANSZ is not made: its VALUE() does not read as a finite number",
          "  at @FILE:@LINE{VALUE()}: TRANSZ"},
         4.0,
         4.0},
        {"a text value and a distance out of NX's cube",
         "text",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(\"x\"))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE(1e9)))",
         {"text.kv3" + source +
              "The mate TRANSZ is not made: its VALUE(\"x\") does not read as a finite number",
          "  at @FILE:@LINE{VALUE(\"x\")}: TRANSZ",
          "text.kv3" + source +
              "The mate TRANSZ is not made: its distance 1000000000 puts its second connection "
              "point at (10, 10, -999999990), outside NX's modelling cube of +-500000 mm",
          "  at @FILE:@LINE{VALUE(1e9)}: TRANSZ"},
         4.0,
         4.0},
        {"limits out of NX's cube on a free distance",
         "limits",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") FREEVAL(2) MINVAL(0) MAXVAL(-1e9))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") FREEVAL(2) MINVAL(1e9) MAXVAL(5)))",
         {"limits.kv3" + source +
              "The mate TRANSZ is not made: its upper limit MAXVAL -1000000000 puts its second "
              "connection point at (10, 10, 1000000010), outside NX's modelling cube of +-500000 "
              "mm",
          "  at @FILE:@LINE{MAXVAL(-1e9)}: TRANSZ",
          "limits.kv3" + source +
              "The mate TRANSZ is not made: its lower limit MINVAL 1000000000 puts its second "
              "connection point at (10, 10, -999999990), outside NX's modelling cube of +-500000 "
              "mm",
          "  at @FILE:@LINE{MINVAL(1e9)}: TRANSZ"},
         10.0,
         4.0},
        {"a rotation that is no number beside a distance",
         "rotation",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    ROTATEZ(MEMBER(\"top@1\" \"foot@2\") VALUE(nan)))",
         {"rotation.kv3" + source +
              "The mate ROTATEZ is not made: its VALUE(nan) does not read as a finite number",
          "  at @FILE:@LINE{ROTATEZ}: ROTATEZ"},
         10.0,
         4.0},
        {"one member on both sides",
         "same",
         "  MATES(TRANSZ(MEMBER(\"foot@2\" \"foot@2\") VALUE(0))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE(0)))",
         {"same.kv3" + source +
              "The mate TRANSZ is not made: both its references select the member 'pin': a mate "
              "joins two members",
          "  at @FILE:@LINE{\"foot@2\" \"foot@2\"}: TRANSZ"},
         4.0,
         10.0},
        {"a swivel whose reference selects no member",
         "range",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    SWIVEL(MEMBER(\"top@1\" \"foot@7\") VALUE(30)))",
         {"range.kv3" + source +
              "The mate SWIVEL is not made: its reference 'foot@7' selects no member (the "
              "assembly has 3)",
          "  at @FILE:@LINE{SWIVEL}: SWIVEL"},
         10.0,
         4.0},
        {"a swivel that takes the member's other mates with it",
         "swivel",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    SWIVEL(MEMBER(\"top@1\" \"foot@2\") VALUE(30))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE(0)))",
         {"swivel.kv3" + source +
              "Skipped an unsupported swivel/tilt constraint between pin and base; the member's "
              "other mates are skipped with it: TRANSZ (line @LINE{  MATES(TRANSZ})",
          "  at @FILE:@LINE{SWIVEL}: SWIVEL"},
         4.0,
         10.0},
        {"mates that hold",
         "held",
         "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") VALUE(0))\n"
         "    TRANSZ(MEMBER(\"top@1\" \"foot@3\") VALUE(2)))",
         {},
         10.0,
         8.0},
    };
    for (const caseS& c : cases) {
        // Converted, then again over the saved files: the retry rebuilds and tells the same.
        for (const char* options : {"", " --overwrite"}) {
            const std::string label = std::string(c.label) + options;
            const std::string model = twoPinsWithMates(c.mates);
            const hostRunS run = convert(c.name, model, options);
            expectFileLine(run, c.name, c.printed, true, label);
            expectPrinted(run, c.name, model, c.printed, label);
            const mainJob::savedPartS assembly =
                mainJob::reopen(work("out/" + std::string(c.name)) / "pinned.prt");
            ASSERT_TRUE(assembly.opened) << label << ": " << assembly.error;
            ASSERT_EQ(assembly.components.size(), 3U) << label;
            const std::array<std::array<double, 3>, 2> wanted = {
                std::array<double, 3>{30, 20, c.pinZ}, std::array<double, 3>{10, 10, c.pin2Z}};
            for (size_t k = 0; k < 2; ++k) {
                const mainJob::componentS& pin = assembly.components[k + 1];
                EXPECT_EQ(pin.name, k == 0 ? "pin" : "pin2") << label;
                for (size_t axis = 0; axis < 3; ++axis) {
                    EXPECT_NEAR(pin.origin[axis], wanted[k][axis], 1e-6)
                        << label << ", " << pin.name << ", axis " << axis;
                }
            }
        }
    }
}

} // namespace
} // namespace curvesAndMates
