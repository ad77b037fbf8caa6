// The main job on models that use every keyword docs/neutral-format.md documents, each in every
// place the page documents it: nxhost converts them from a working folder of the test's own
// without a single warning (nothing right is told as read by nothing or passed over), again on a
// retry, and the saved parts hold what the keywords ask. Beside them, the keywords the build
// reads nowhere by design: a drilling's INVERTED builds the same hole either way, and a member
// whose document is byte for byte a part built earlier in the run is kept quietly.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "nxQueries.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace everyKeyword {
namespace {

namespace fs = std::filesystem;
using mainJob::contains;
using mainJob::hostRunS;

constexpr double kPi = 3.14159265358979323846;

std::string notesText(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) {
        text += "[" + note + "]";
    }
    return text;
}

class mainJobEveryKeywordTest : public mainJob::userFolderTest {
protected:
    // The lines of the run that warn or say something of the model was passed over.
    static std::vector<std::string> warningLines(const hostRunS& run) {
        std::vector<std::string> found;
        for (const std::string& line : run.lines) {
            if (contains(line, "warning") || contains(line, "read by nothing") ||
                contains(line, "passed over") || contains(line, "was not read")) {
                found.push_back(line);
            }
        }
        return found;
    }
};

// What one saved file of a model holds when reopened.
struct savedS {
    const char* file;
    size_t bodies;
    double volume; // of the first body; 0: not measured
    size_t components;
    size_t threads;
    const char* note; // a coordinate note's title ("": none asked)
};

struct modelCaseS {
    const char* model; // below tests/e2e/models
    std::vector<savedS> saved;
};

TEST_F(mainJobEveryKeywordTest, everyDocumentedKeywordConvertsWithoutAWarning) {
    const modelCaseS cases[] = {
        {"everyKeyword.kv3",
         {{"everyasm.prt", 0, 0.0, 4, 0, ""},
          {"every.prt", 2, 0.0, 0, 2, "top face"},
          {"everypin.prt", 1, 500.0 * kPi, 0, 0, ""},
          {"everywashers.prt", 0, 0.0, 1, 0, ""},
          {"everywasher.prt", 1, 27.0 * kPi, 0, 0, ""}}},
        {"curvesOnly.kv3", {{"curves.prt", 1, 8000.0 - 250.0 * kPi, 0, 0, ""}}},
    };
    for (const modelCaseS& c : cases) {
        fs::copy_file(fs::path(VORMNX_E2E_MODELS) / c.model, work("models") / c.model,
                      fs::copy_options::overwrite_existing);
        // A first run builds the parts; the retry keeps them, and neither warns.
        for (const char* pass : {"first run", "retry"}) {
            const hostRunS converted =
                run("convert models/" + std::string(c.model) + " --target out");
            EXPECT_EQ(converted.exitCode, 0) << c.model << ", " << pass << ": " << converted.output;
            ASSERT_FALSE(converted.lines.empty()) << c.model << ", " << pass;
            EXPECT_TRUE(contains(converted.lines[0], " ... ok: "))
                << c.model << ", " << pass << ": " << converted.output;
            EXPECT_TRUE(warningLines(converted).empty())
                << c.model << ", " << pass << ": " << converted.output;
        }
        // A negative member is a cut-out body for the parts it is placed on: no file of its own.
        EXPECT_FALSE(fs::exists(work("out/everyrecess.prt"))) << c.model;
        for (const savedS& saved : c.saved) {
            const mainJob::savedPartS part = mainJob::reopen(work("out") / saved.file);
            ASSERT_TRUE(part.opened) << c.model << ", " << saved.file << ": " << part.error;
            EXPECT_EQ(part.bodies.size(), saved.bodies) << c.model << ", " << saved.file;
            EXPECT_EQ(part.components.size(), saved.components) << c.model << ", " << saved.file;
            EXPECT_EQ(part.threads, saved.threads) << c.model << ", " << saved.file;
            if (saved.volume > 0.0 && !part.bodies.empty()) {
                EXPECT_NEAR(part.bodies[0].volume, saved.volume, 1e-6 * saved.volume)
                    << c.model << ", " << saved.file;
            }
            if (*saved.note != '\0') {
                EXPECT_NE(std::find(part.notes.begin(), part.notes.end(), saved.note),
                          part.notes.end())
                    << c.model << ", " << saved.file << ": " << notesText(part.notes);
                // The face annotation's colour: the back chamfer's face red.
                EXPECT_EQ(mainJob::faceColour(part, {0, 0.70710678118654757, 0.70710678118654757}),
                          nxQueries::closestColor(1, 0, 0))
                    << c.model << ", " << saved.file;
            }
        }
    }
}

// The pin stands on the plate where the mate puts it: the TRANSZ, ROTATEZ and the zero SWIVEL
// and TILT between the plate's "top" and the pin's "foot" are all made.
TEST_F(mainJobEveryKeywordTest, theMatesOfTheEveryKeywordAssemblyPlaceThePin) {
    fs::copy_file(fs::path(VORMNX_E2E_MODELS) / "everyKeyword.kv3",
                  work("models") / "everyKeyword.kv3");
    const hostRunS converted = run("convert models/everyKeyword.kv3 --target out");
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    const mainJob::savedPartS assembly = mainJob::reopen(work("out/everyasm.prt"));
    ASSERT_TRUE(assembly.opened) << assembly.error;
    bool placed = false;
    for (const mainJob::componentS& component : assembly.components) {
        if (component.name == "pin" || component.name == "PIN") {
            placed = std::abs(component.origin[0] - 50.0) < 1e-6 &&
                     std::abs(component.origin[1] - 30.0) < 1e-6 &&
                     std::abs(component.origin[2] - 10.0) < 1e-6;
        }
    }
    EXPECT_TRUE(placed) << converted.output;
}

// INVERTED records that a hole was turned around; STARTPOINT and DIRECTION already say which way
// it runs. Either value builds the same hole, quietly.
TEST_F(mainJobEveryKeywordTest, aDrillingsInvertedBuildsTheSameHoleEitherWay) {
    for (const char* inverted : {"0", "1"}) {
        const std::string name = std::string("inverted") + inverted;
        const std::string text =
            "PART(\n  NAME(\"" + name +
            "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
            ".prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n"
            "    SKETCH(NAME(\"sk1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n"
            "      LOOP(LINE(POINT(0 0) POINT(100 0)) LINE(POINT(100 0) POINT(100 50))\n"
            "        LINE(POINT(100 50) POINT(0 50)) LINE(POINT(0 50) POINT(0 0))))\n"
            "    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"sk1\") PARAM(10.0 0.0 0.0))\n"
            "    DRILLING(NAME(\"h\") STARTPOINT(20 25 10) DIRECTION(0 0 -1) ORIENTATION(1 0 0)\n"
            "      DEPTH(10) DIAMETER(6) INVERTED(" +
            inverted + "))\n  )\n)\n";
        const hostRunS converted = convertInto(name, text, "out");
        EXPECT_EQ(converted.exitCode, 0) << inverted << ": " << converted.output;
        EXPECT_TRUE(warningLines(converted).empty()) << inverted << ": " << converted.output;
        const mainJob::savedPartS part = mainJob::reopen(work("out") / (name + ".prt"));
        ASSERT_TRUE(part.opened) << inverted << ": " << part.error;
        ASSERT_EQ(part.bodies.size(), 1U) << inverted;
        EXPECT_NEAR(part.bodies[0].volume, 50000.0 - 90.0 * kPi, 1e-6) << inverted;
    }
}

// Two models of one run that name one part file: a member whose document is byte for byte the
// part built before is kept quietly (it says nothing else); one that says something else is not
// read, and told so.
TEST_F(mainJobEveryKeywordTest, aMemberOfTheTextOfAPartBuiltBeforeIsKeptQuietly) {
    const std::string pin =
        "PART(\n      NAME(\"pin\")\n      CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
        "VAL(\"pin.prt\"))))\n      PARTPREFS(UNITBASE(1))\n      ITEMS(\n        "
        "SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(CIRCLE(POINT(0 0) "
        "RAD(5))))\n        BASE(NAME(\"shank\") TYP(EXTRUDE) USED(\"s\") PARAM(20.0 0.0 0.0))\n"
        "      )\n    )";
    struct caseS {
        const char* label;
        std::string member; // the member's document
        bool told;
    };
    std::string longer = pin;
    longer.replace(longer.find("PARAM(20.0"), 10, "PARAM(30.0");
    const caseS cases[] = {
        {"the same text", pin, false},
        {"a longer pin", longer, true},
    };
    int round = 0;
    for (const caseS& c : cases) {
        const std::string folder = "out" + std::to_string(++round);
        writeModel("pin.kv3", pin + "\n");
        writeModel(
            "pair.kv3",
            "ASSEMBLY(\n  NAME(\"pair\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
            "VAL(\"pair.prt\"))))\n  ASMPREFS(UNITBASE(1))\n  MEMBER(\n    NAME(\"pin\")\n"
            "    MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n    " +
                c.member + "\n  )\n)\n");
        const hostRunS converted = run("convert models/pin.kv3 models/pair.kv3 --target " + folder);
        EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
        ASSERT_GE(converted.lines.size(), 2U) << c.label << ": " << converted.output;
        EXPECT_EQ(contains(converted.output, "was not read"), c.told)
            << c.label << ": " << converted.output;
        EXPECT_EQ(contains(converted.lines[1], "built in this run from models/pin.kv3"), c.told)
            << c.label << ": " << converted.output;
        const std::string kept = "kept: " + work(folder + "/pin.prt").string() + ", built before";
        EXPECT_EQ(contains(converted.lines[1], kept), !c.told)
            << c.label << ": " << converted.output;
    }
}

} // namespace
} // namespace everyKeyword
