// nxhost convert keeping part files it finds in the target, as a person meets it over runs into
// one folder: a part an earlier model of the run built is never built again (--overwrite or
// not), and a part file an earlier run built from another document is told as one built earlier
// in the same run is, so that a model that failed never becomes "ok" unsaid on its retry. Run
// from a working folder of its own (relative paths, a fresh process per run, retries), the saved
// parts reopened and their STL files measured.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "exportFiles.h"

namespace keptParts {
namespace {

namespace fs = std::filesystem;
using mainJob::contains;
using mainJob::hostRunS;
using mainJob::replacedIn;

class nxhostKeptPartsTest : public mainJob::userFolderTest {
protected:
    void SetUp() override {
        userFolderTest::SetUp();
        copyExamples({"plate.kv3", "pinned.kv3"});
    }

    // The one body of the part file below "out", reopened in a new session.
    mainJob::bodyS bodyOf(const std::string& file) const {
        const mainJob::savedPartS part = mainJob::reopen(work("out/" + file));
        EXPECT_EQ(part.bodies.size(), 1U) << file << ": " << part.error;
        return part.bodies.empty() ? mainJob::bodyS{} : part.bodies[0];
    }
};

// The assembly of examples/pinned.kv3 as "broken.prt" whose pin (the same FILENAME pin.prt) has
// a revolution of angle 0: its pin document cannot be built, and another text than the pin
// pinned.kv3 builds. A run converting pinned.kv3 first keeps pin.prt for broken.kv3 with the
// warning, and the assembly broken.prt shows the good pin: on a fresh target, on the retry and
// with --overwrite (where the earlier model's pin is still not built again from broken.kv3).
TEST_F(nxhostKeptPartsTest, aMemberAnEarlierModelOfTheRunBuiltIsNeverBuiltAgain) {
    const std::string pinned = model("pinned.kv3");
    const size_t shank = pinned.find("PARAM(", pinned.find("NAME(\"pin\")"));
    const std::string broken = replacedIn(
        pinned.substr(0, shank) + replacedIn(pinned.substr(shank), "PARAM(360.0", "PARAM(0.0"),
        "VAL(\"pinned.prt\")", "VAL(\"broken.prt\")");
    writeModel("broken.kv3", broken);
    const std::string pinLine = std::to_string(mainJob::lineOf(pinned, "NAME(\"pin\")") + 2);
    struct caseS {
        const char* label;
        const char* options;
        std::string pinItem; // the second line's item of pin.prt
        bool warned = true;  // broken.kv3's pin document told as not read
    };
    const caseS cases[] = {
        {"a fresh target", "",
         "kept: " + out("pin.prt") + ", built in this run from models/pinned.kv3 (line " + pinLine +
             ")"},
        // The retry finds broken.prt itself, built before from this text: no member is read.
        {"the retry", "", "kept: " + out("pin.prt") + ", built before, broken.stl", false},
        {"the retry with --overwrite", " --overwrite",
         "kept: " + out("pin.prt") + ", built in this run from models/pinned.kv3 (line " + pinLine +
             ")"},
        {"--overwrite once more", " --overwrite",
         "kept: " + out("pin.prt") + ", built in this run from models/pinned.kv3 (line " + pinLine +
             ")"},
    };
    fs::remove_all(work("out"));
    for (const caseS& c : cases) {
        const hostRunS both = run(std::string("convert models/pinned.kv3 models/broken.kv3 "
                                              "--target out --export stl") +
                                  c.options);
        EXPECT_EQ(both.exitCode, 0) << c.label << ": " << both.output;
        ASSERT_GE(both.lines.size(), 3U) << c.label << ": " << both.output;
        EXPECT_TRUE(contains(both.output, std::string("[2/2] broken.kv3 ... ok") +
                                              (c.warned ? " (1 warning): " : ": ")))
            << c.label << ": " << both.output;
        EXPECT_TRUE(contains(both.output, c.pinItem)) << c.label << ": " << both.output;
        EXPECT_EQ(contains(both.output, "broken.kv3: warning: " + out("pin.prt") + " was built "),
                  c.warned)
            << c.label << ": " << both.output;
        EXPECT_FALSE(contains(both.output, "Revolve")) << c.label << ": " << both.output;
        EXPECT_NEAR(bodyOf("pin.prt").volume, mainJob::kPinVolume, 0.5) << c.label;
        const mainJob::savedPartS assembly = mainJob::reopen(work("out/broken.prt"));
        ASSERT_EQ(assembly.components.size(), 2U) << c.label << ": " << assembly.error;
        EXPECT_EQ(fs::path(assembly.components[1].file).filename(), "pin.prt") << c.label;
        EXPECT_NEAR(testSupport::stlVolume(work("out/broken.stl")), mainJob::kPinnedVolume, 60.0)
            << c.label;
        EXPECT_EQ(partFilesBelowOut(),
                  (std::vector<std::string>{"base.prt", "broken.prt", "pin.prt", "pinned.prt"}))
            << c.label;
    }
}

// A model whose part file another model built in an earlier run is not answered "ok: kept ...,
// built before" as if it were its own: the line names the model that built the file and a
// warning says this model's document was not read, as within a run. So a model that failed,
// retried once another model of its FILENAME built the file, is told so; with --overwrite it is
// built from its own document, and fails again, the other model's part left whole. A model of
// the same text keeps the part as built before, without a word.
TEST_F(nxhostKeptPartsTest, aPartAnotherModelBuiltBeforeIsToldOnTheRetry) {
    const std::string plate = model("plate.kv3");
    // The same FILENAME, a plate extruded by 0: it fails before anything is written.
    writeModel("flat.kv3", replacedIn(plate, "PARAM(10.0 0.0 0.0)", "PARAM(0.0 0.0 0.0)"));
    writeModel("copy.kv3", plate);
    const std::string line = std::to_string(mainJob::lineOf(plate, "PART("));
    const std::string builtBefore = out("plate.prt") + " was built before from " +
                                    work("models/plate.kv3").string() + " (line " + line + ")";
    struct caseS {
        const char* label;
        const char* arguments;
        int exitCode;
        std::vector<std::string> told; // each in the output
        bool warned;                   // a warning line for plate.prt
    };
    const caseS cases[] = {
        {"the model that fails",
         "convert models/flat.kv3 --target out",
         1,
         {"Extrusion failed"},
         false},
        {"another model of its FILENAME",
         "convert models/plate.kv3 --target out --export stl",
         0,
         {"ok: " + out("plate.prt") + ", plate.stl"},
         false},
        {"the failed model's retry",
         "convert models/flat.kv3 --target out --export stl",
         0,
         {"flat.kv3 ... ok (1 warning): kept: " + out("plate.prt") + ", built before from " +
              work("models/plate.kv3").string() + " (line " + line + "), plate.stl",
          "flat.kv3: warning: " + builtBefore + "; the PART of this model that names it (line " +
              line + ") was not read: the file shows the part of " +
              work("models/plate.kv3").string()},
         true},
        {"its retry with --overwrite",
         "convert models/flat.kv3 --target out --overwrite --export stl",
         1,
         {"Extrusion failed", "the part files built before are kept as they were"},
         false},
        {"a model of the same text",
         "convert models/copy.kv3 --target out --export stl",
         0,
         {"copy.kv3 ... ok: kept: " + out("plate.prt") + ", built before, plate.stl"},
         false},
    };
    fs::remove_all(work("out"));
    for (const caseS& c : cases) {
        const hostRunS converted = run(c.arguments);
        EXPECT_EQ(converted.exitCode, c.exitCode) << c.label << ": " << converted.output;
        for (const std::string& text : c.told) {
            EXPECT_TRUE(contains(converted.output, text)) << c.label << ": " << converted.output;
        }
        EXPECT_EQ(contains(converted.output, "warning: " + out("plate.prt")), c.warned)
            << c.label << ": " << converted.output;
        if (c.exitCode == 0 || fs::exists(work("out/plate.prt"))) {
            EXPECT_NEAR(bodyOf("plate.prt").volume, mainJob::kPlateVolume, 0.5) << c.label;
        }
        if (fs::exists(work("out/plate.stl"))) {
            EXPECT_NEAR(testSupport::stlVolume(work("out/plate.stl")), mainJob::kPlateVolume, 50.0)
                << c.label;
        }
    }
}

} // namespace
} // namespace keptParts
