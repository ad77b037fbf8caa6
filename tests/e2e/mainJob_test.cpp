// The main job as a person meets it: the built nxhost converts the models of examples/ from a
// working folder of its own (relative model and target paths, a fresh process per run), and
// every file it saved is reopened in a new NX session and measured: volume, faces and box of each
// body, components with their files and placements, notes. Also the targets a user types, a part
// built before (kept, exported, built again with --overwrite), the export file names, bad input
// (exit code, located message, nothing left behind), faulty models (what their lines and
// warnings say), a retry after a failed build, the language of the messages and creation-option
// keys written in mixed case.
#include "mainJobRun.h"
#include "nxQueries.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include "uf_part.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "exportFiles.h"
#include "stepFiles.h"

namespace {

namespace fs = std::filesystem;
using mainJob::bodyS;
using mainJob::componentS;
using mainJob::hostRunS;

constexpr double kPi = 3.14159265358979323846;

using mainJob::contains;
using mainJob::lineOf;
using mainJob::startsWith;

// A working folder of a user's with the examples copied into "models", a temporary folder of
// the runs' own ("tmp", the TEMP of every run) and nothing else.
class mainJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_work.file("models"));
        fs::create_directories(m_work.file("tmp"));
        for (const fs::directory_entry& entry : fs::directory_iterator(VORMNX_EXAMPLES)) {
            if (entry.path().extension() == ".kv3") {
                fs::copy_file(entry.path(), m_work.file("models") / entry.path().filename());
            }
        }
    }

    fs::path work(const std::string& name = "") const { return m_work.file(name); }

    hostRunS run(const std::string& arguments,
                 std::vector<std::pair<std::string, std::string>> variables = {}) const {
        variables.emplace_back("TEMP", work("tmp").string());
        return mainJob::runNxhost(m_work.path(), arguments, variables);
    }

    void writeModel(const std::string& name, const std::string& text) const {
        fs::create_directories(work(name).parent_path());
        ASSERT_TRUE(testSupport::writeFileBytes(work(name), text));
    }

    // The files below the working folder that a conversion may leave: none in "tmp".
    std::vector<std::string> leftInTemp() const { return mainJob::filesBelow(work("tmp")); }

    testSupport::tempFolderC m_work;
};

// "[1/1] NAME ... ok..." with the count of warnings the line gives equal to the warning lines
// printed after it.
void expectOkLineWithItsWarnings(const hostRunS& run, const std::string& model,
                                 const std::string& label) {
    ASSERT_FALSE(run.lines.empty()) << label;
    const std::string start = "[1/1] " + model + " ... ok";
    EXPECT_TRUE(startsWith(run.lines[0], start)) << label << ": " << run.output;
    size_t printed = 0;
    for (const std::string& line : run.lines) {
        printed += startsWith(line, model + ": warning level ") ? 1 : 0;
    }
    std::smatch count;
    const std::regex counted(R"(^\[1/1\] \S+ \.\.\. ok \(([0-9]+) warnings?\): )");
    if (std::regex_search(run.lines[0], count, counted)) {
        EXPECT_EQ(std::stoul(count[1].str()), printed) << label << ": " << run.output;
        EXPECT_GT(printed, 0U) << label;
    } else {
        EXPECT_TRUE(startsWith(run.lines[0], start + ": ")) << label << ": " << run.output;
        EXPECT_EQ(printed, 0U) << label << ": " << run.output;
    }
}

void expectBody(const bodyS& body, const bodyS& expected, const std::string& label) {
    EXPECT_NEAR(body.volume, expected.volume, 1e-6 * expected.volume) << label;
    if (expected.faces > 0) {
        EXPECT_EQ(body.faces, expected.faces) << label;
    }
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(body.box[i], expected.box[i], 1e-4) << label << ", box[" << i << "]";
    }
}

// One saved file of an example and what it holds when reopened.
struct savedFileS {
    const char* file; // below the target
    std::vector<bodyS> bodies;
    std::vector<componentS> components; // file: below the target
    std::vector<std::string> notes;
    const char* fileHolds = ""; // a text of the part file: how NX recorded a feature
    size_t threads = 0;
    int units = UF_PART_METRIC; // bodies are measured in these
};

struct exampleS {
    const char* model;
    std::vector<savedFileS> saved;
};

// The holes and blends of examples/bracket.kv3, the pattern of flange.kv3 and the drillings of
// drilling.kv3, in mm^3.
const double kBracket = 32000.0 - 320.0 * kPi - (1.0 - kPi / 4.0) * 9.0 * 80.0 - 240.0;
const double kFlange = 14200.0 * kPi;
// The counterbored hole: Ø11 x 6.5 and Ø6.6 through the remaining 13.5; the tapped hole: Ø6.8,
// 15 deep to the point of its 118° tip.
const double kCounterbored = kPi * 5.5 * 5.5 * 6.5 + kPi * 3.3 * 3.3 * 13.5;
const double kTipHeight = 3.4 / std::tan(59.0 * kPi / 180.0);
const double kTapped = kPi * 3.4 * 3.4 * (15.0 - kTipHeight) + kPi * 3.4 * 3.4 * kTipHeight / 3.0;
const double kDrilling = 24000.0 - kCounterbored - kTapped;

const std::vector<exampleS>& gallery() {
    static const std::vector<exampleS> examples = {
        {"plate.kv3",
         {{"plate.prt", {{50000.0 - 250.0 * kPi, 7, {0, 0, 0, 100, 50, 10}}}, {}, {}}}},
        {"bracket.kv3", {{"bracket.prt", {{kBracket, 10, {0, 0, 0, 80, 40, 10}}}, {}, {}}}},
        {"flange.kv3",
         {{"flange.prt",
           {{kFlange, 9, {-40, -40, 0, 40, 40, 10}}},
           {},
           {},
           "\"builtFrom\": \"angle=72;count=5;\""}}},
        {"drilling.kv3",
         {{"drilling.prt", {{kDrilling, 11, {0, 0, 0, 40, 30, 20}}}, {}, {}, "", 1}}},
        {"colours.kv3", {{"colours.prt", {{8000.0, 6, {0, 0, 0, 40, 20, 10}}}, {}, {"top face"}}}},
        {"pinned.kv3",
         {{"pinned.prt",
           {},
           {{"base", "base.prt", {0, 0, 0}}, {"pin", "pin.prt", {30, 20, 10}}},
           {}},
          {"base.prt", {{24000.0, 6, {0, 0, 0, 60, 40, 10}}}, {}, {}},
          {"pin.prt", {{500.0 * kPi, 3, {-5, -5, 0, 5, 5, 20}}}, {}, {}}}},
        {"foreign.kv3",
         {{"foreign.prt",
           {{16000.0, 6, {0, 0, -10, 40, 40, 0}}, {8000.0, 6, {0, 0, 0, 20, 20, 20}}},
           {},
           {}}}},
        {"inch.kv3",
         {{"inch.prt",
           {{4.0 - kPi / 32.0, 7, {0, 0, 0, 4, 2, 0.5}}},
           {},
           {},
           "",
           0,
           UF_PART_ENGLISH}}},
        {"sweep.kv3", {{"sweep.prt", {{28000.0, 6, {0, 0, 0, 40, 40, 30}}}, {}, {}}}},
    };
    return examples;
}

void expectSavedFile(const fs::path& target, const savedFileS& expected, const std::string& label) {
    const mainJob::savedPartS part = mainJob::reopen(target / expected.file);
    ASSERT_TRUE(part.opened) << label << ": " << part.error;
    EXPECT_EQ(part.units, expected.units) << label << ": the part's units";
    ASSERT_EQ(part.bodies.size(), expected.bodies.size()) << label;
    for (size_t i = 0; i < expected.bodies.size(); ++i) {
        expectBody(part.bodies[i], expected.bodies[i], label + ", body " + std::to_string(i));
    }
    ASSERT_EQ(part.components.size(), expected.components.size()) << label;
    for (size_t i = 0; i < expected.components.size(); ++i) {
        const componentS& made = part.components[i];
        const componentS& wanted = expected.components[i];
        EXPECT_EQ(made.name, wanted.name) << label;
        EXPECT_EQ(fs::path(made.file), target / wanted.file) << label;
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(made.origin[axis], wanted.origin[axis], 1e-6) << label << ", " << made.name;
        }
    }
    EXPECT_EQ(part.notes, expected.notes) << label;
    EXPECT_EQ(part.threads, expected.threads) << label;
    EXPECT_TRUE(contains(testSupport::readFileBytes(target / expected.file), expected.fileHolds))
        << label << ": " << expected.fileHolds;
}

TEST_F(mainJobTest, everyExampleConvertsIntoTheFilesItsCommentNames) {
    std::set<std::string> listed;
    for (const exampleS& example : gallery()) {
        listed.insert(example.model);
        const std::string label = example.model;
        const hostRunS converted =
            run("convert models/" + std::string(example.model) + " --target out");
        EXPECT_EQ(converted.exitCode, 0) << label << ": " << converted.output;
        expectOkLineWithItsWarnings(converted, example.model, label);
        for (const savedFileS& saved : example.saved) {
            EXPECT_TRUE(contains(converted.lines.empty() ? "" : converted.lines[0],
                                 (work("out") / saved.file).string()))
                << label << ": " << converted.output;
            expectSavedFile(work("out"), saved, label + ": " + saved.file);
        }
        EXPECT_TRUE(leftInTemp().empty()) << label;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(VORMNX_EXAMPLES)) {
        if (entry.path().extension() == ".kv3") {
            EXPECT_EQ(listed.count(entry.path().filename().string()), 1U)
                << entry.path() << " has no row in the gallery of this test";
        }
    }
}

// The README's gallery command as a user types it in a shell that names no temporary folder:
// every example converts and exports its STL, STEP and picture without a single warning.
TEST_F(mainJobTest, theGalleryCommandConvertsAndExportsEveryExampleWithoutAWarning) {
    const hostRunS converted = mainJob::runNxhost(
        m_work.path(), "convert models/*.kv3 --target gallery --export stl,step,jpg");
    EXPECT_EQ(converted.exitCode, 0) << converted.output;
    size_t examples = 0;
    for (const exampleS& example : gallery()) {
        ++examples;
        const std::string stem = fs::path(example.model).stem().string();
        for (const char* extension : {".prt", ".stl", ".step", ".jpg"}) {
            EXPECT_TRUE(fs::is_regular_file(work("gallery") / (stem + extension)))
                << stem << extension << ": " << converted.output;
        }
    }
    ASSERT_EQ(converted.lines.size(), examples + 1) << converted.output;
    for (size_t i = 0; i < examples; ++i) {
        const std::string& line = converted.lines[i];
        EXPECT_TRUE(contains(line, " ... ok: ")) << line;
    }
    EXPECT_EQ(converted.lines.back(), std::to_string(examples) + " converted, 0 failed");
}

TEST_F(mainJobTest, theFacesOfTheColourExampleHaveTheirColours) {
    ASSERT_EQ(run("convert models/colours.kv3 --target out").exitCode, 0);
    const mainJob::savedPartS part = mainJob::reopen(work("out/colours.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    ASSERT_NE(nxQueries::closestColor(1, 0, 0), nxQueries::closestColor(0, 0, 1));
    EXPECT_EQ(mainJob::faceColour(part, {0, 0, 1}), nxQueries::closestColor(1, 0, 0)) << "top";
    EXPECT_EQ(mainJob::faceColour(part, {0, -1, 0}), nxQueries::closestColor(0, 0, 1)) << "front";
}

// The model gives colours from 0 to 255 a component; mid tones take their nearest palette entry
// (orange stays orange, not the yellow nearest to the unscaled numbers) in the saved part, in the
// STEP file's COLOUR_RGB values as any reader of the text finds them, and in the picture.
TEST_F(mainJobTest, midTonesOfTheModelAreTheirNearestPaletteEntriesInThePartTheStepAndThePicture) {
    std::string model = testSupport::readFileBytes(work("models/colours.kv3"));
    const auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = model.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        model.replace(at, from.size(), to);
    };
    replace(R"(VAL("colours.prt"))", R"(VAL("tones.prt"))");
    replace("  ANNOTATIONSETS(", "  RGBCOLOR(255 128 0)\n  ANNOTATIONSETS(");
    replace(R"(VALUE(255)) RCIPD(NAME(\"G\") VALUE(0)) RCIPD(NAME(\"B\") VALUE(0)))",
            R"(VALUE(128)) RCIPD(NAME(\"G\") VALUE(128)) RCIPD(NAME(\"B\") VALUE(128)))");
    replace(R"(VALUE(0)) RCIPD(NAME(\"G\") VALUE(0)) RCIPD(NAME(\"B\") VALUE(255)))",
            R"(VALUE(102)) RCIPD(NAME(\"G\") VALUE(153)) RCIPD(NAME(\"B\") VALUE(204)))");
    writeModel("models/tones.kv3", model);
    const hostRunS converted = run("convert models/tones.kv3 --target out --export step,jpg");
    ASSERT_EQ(converted.exitCode, 0) << converted.output;

    struct toneS {
        const char* label;
        std::array<double, 3> normal;
        std::array<double, 3> palette; // the entry's own numbers
    };
    const toneS tones[] = {
        {"side: part colour (255, 128, 0) is orange", {1, 0, 0}, {1, 0.5, 0}},
        {"top: (128, 128, 128) is the medium grey", {0, 0, 1}, {0.5, 0.5, 0.5}},
        {"front: (102, 153, 204) is the cube's tone", {0, -1, 0}, {0.4, 0.6, 0.8}},
    };
    const mainJob::savedPartS part = mainJob::reopen(work("out/tones.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    const std::vector<testSupport::rgbS> written =
        testSupport::stepColourValues(work("out/tones.step"));
    for (const toneS& tone : tones) {
        EXPECT_EQ(mainJob::faceColour(part, tone.normal),
                  nxQueries::closestColor(tone.palette[0], tone.palette[1], tone.palette[2]))
            << tone.label;
        const bool inStep = std::any_of(written.begin(), written.end(), [&](const auto& rgb) {
            return std::abs(rgb[0] - tone.palette[0]) < 1e-6 &&
                   std::abs(rgb[1] - tone.palette[1]) < 1e-6 &&
                   std::abs(rgb[2] - tone.palette[2]) < 1e-6;
        });
        EXPECT_TRUE(inStep) << tone.label << ": its numbers are a COLOUR_RGB of the STEP file";
    }

    // Shading changes a colour's brightness, not its hue: orange pixels (green half the red),
    // none of yellow (green as high as red).
    const testSupport::rgbPictureS picture = testSupport::readJpegPicture(work("out/tones.jpg"));
    ASSERT_GT(picture.width, 0);
    int orange = 0;
    int yellow = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.at(x, y);
            if (p[0] < 96 || p[2] * 4 > p[0]) {
                continue; // not a saturated red-to-yellow pixel
            }
            const double greenPerRed = static_cast<double>(p[1]) / p[0];
            orange += greenPerRed > 0.35 && greenPerRed < 0.65 ? 1 : 0;
            yellow += greenPerRed > 0.85 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 200) << "the orange side is seen";
    EXPECT_LT(yellow, orange / 50 + 1) << "no yellow face";
}

// A target is taken from the working folder the user is in, made when missing; the part is a
// file in it, and no file anywhere holds a backslash in its name.
TEST_F(mainJobTest, aRelativeTargetIsAFolderOfTheWorkingFolder) {
    struct caseS {
        const char* typed;
        const char* folder; // where the part lands, below the working folder
        bool existsBefore;
    };
    const caseS cases[] = {
        {"out", "out", true},
        {"./out2", "out2", true},
        {"a/b", "a/b", false},
        {"c/", "c", false},
    };
    for (const caseS& c : cases) {
        if (c.existsBefore) {
            fs::create_directories(work(c.folder));
        }
        const hostRunS converted = run(std::string("convert models/plate.kv3 --target ") + c.typed);
        EXPECT_EQ(converted.exitCode, 0) << c.typed << ": " << converted.output;
        const fs::path part = work(c.folder) / "plate.prt";
        ASSERT_FALSE(converted.lines.empty()) << c.typed;
        EXPECT_TRUE(startsWith(converted.lines[0], "[1/1] plate.kv3 ... ok"))
            << c.typed << ": " << converted.output;
        EXPECT_TRUE(contains(converted.lines[0], ": " + part.string() + " ("))
            << c.typed << ": " << converted.output;
        EXPECT_EQ(mainJob::reopen(part).bodies.size(), 1U) << c.typed;
    }
    for (const std::string& file : mainJob::filesBelow(work())) {
        EXPECT_FALSE(contains(file, "\\")) << file;
    }

    ASSERT_TRUE(testSupport::writeFileBytes(work("file"), "not a folder"));
    const std::vector<std::string> before = mainJob::filesBelow(work());
    const hostRunS refused = run("convert models/plate.kv3 --target file");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_EQ(refused.output, "nxhost: the target " + work("file").string() + " is not a folder\n");
    EXPECT_EQ(mainJob::filesBelow(work()), before) << "nothing converted, nothing written";
}

// A second run finds the part built before: it is kept and said so, its exports are made; with
// --overwrite it is built again.
TEST_F(mainJobTest, aPartBuiltBeforeIsKeptAndExportedAndOverwriteBuildsItAgain) {
    const fs::path part = work("out/plate.prt");
    ASSERT_EQ(run("convert models/plate.kv3 --target out").exitCode, 0);
    const fs::file_time_type builtAt = fs::last_write_time(part);

    const hostRunS again = run("convert models/plate.kv3 --target out --export stl");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    ASSERT_FALSE(again.lines.empty());
    EXPECT_TRUE(contains(again.lines[0], "kept: " + part.string() + ", built before, plate.stl ("))
        << again.output;
    EXPECT_EQ(fs::last_write_time(part), builtAt) << "the part is not written again";
    EXPECT_EQ(again.lines.back(), "0 converted, 1 kept, 0 failed") << again.output;
    const std::array<double, 3> extent = testSupport::stlExtent(work("out/plate.stl"));
    EXPECT_NEAR(extent[0], 100.0, 1e-3);
    EXPECT_NEAR(extent[1], 50.0, 1e-3);
    EXPECT_NEAR(extent[2], 10.0, 1e-3);

    // A model changed after its part was built: the part is still kept, and the line says that
    // it is older than the model; the total counts it apart from the file converted beside it.
    fs::last_write_time(work("models/plate.kv3"), builtAt + std::chrono::seconds(2));
    const hostRunS changed = run("convert models/plate.kv3 models/bracket.kv3 --target out");
    EXPECT_EQ(changed.exitCode, 0) << changed.output;
    ASSERT_EQ(changed.lines.size(), 3U) << changed.output;
    EXPECT_TRUE(
        contains(changed.lines[0],
                 "kept: " + part.string() +
                     ", built before (older than plate.kv3; --overwrite builds it again) ("))
        << changed.output;
    EXPECT_TRUE(startsWith(changed.lines[1], "[2/2] bracket.kv3 ... ok: ")) << changed.output;
    EXPECT_EQ(changed.lines.back(), "1 converted, 1 kept, 0 failed");
    EXPECT_EQ(fs::last_write_time(part), builtAt) << "the part is not written again";

    const hostRunS rebuilt = run("convert models/plate.kv3 --target out --overwrite");
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    ASSERT_FALSE(rebuilt.lines.empty());
    EXPECT_TRUE(contains(rebuilt.lines[0], ": " + part.string() + " (")) << rebuilt.output;
    EXPECT_FALSE(contains(rebuilt.output, "kept")) << rebuilt.output;
    EXPECT_EQ(rebuilt.lines.back(), "1 converted, 0 failed");
    EXPECT_NE(fs::last_write_time(part), builtAt) << "the part is written again";
    EXPECT_EQ(mainJob::reopen(part).bodies.size(), 1U);
    for (const std::string& file : mainJob::filesBelow(work("out"))) {
        EXPECT_TRUE(file == "plate.prt" || file == "plate.stl" || file == "bracket.prt")
            << file << " left behind";
    }

    // A rebuild that fails puts the part built before back as it was.
    const std::string before = testSupport::readFileBytes(part);
    std::string model = testSupport::readFileBytes(work("models/plate.kv3"));
    const std::string lastCut = "    CUT(";
    ASSERT_NE(model.find(lastCut), std::string::npos);
    model.insert(model.find(lastCut),
                 "    BLEND(NAME(\"refused\") BLENDSEL(BLENDFACESINTER(BLENDSURREF(POINT3D(50 25 "
                 "10)) BLENDSURREF(POINT3D(50 0 5)))) BLENDROUND(BLENDROUNDRAD(0)))\n");
    writeModel("models/plate.kv3", model);
    const hostRunS refused = run("convert models/plate.kv3 --target out --overwrite");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_TRUE(contains(refused.output, "the part files built before are kept as they were"))
        << refused.output;
    EXPECT_EQ(testSupport::readFileBytes(part), before);
    for (const std::string& file : mainJob::filesBelow(work("out"))) {
        EXPECT_TRUE(file == "plate.prt" || file == "plate.stl" || file == "bracket.prt")
            << file << " left behind";
    }
}

// Each export is a file named by its format's extension, listed only when it was written.
TEST_F(mainJobTest, eachExportIsNamedByItsFormatsExtension) {
    struct caseS {
        const char* formats;
        std::vector<std::string> files;
    };
    const caseS cases[] = {
        {"stl,jpeg,step,xtfile,jtfile,bmp",
         {"plate.stl", "plate.jpg", "plate.step", "plate.x_t", "plate.jt", "plate.bmp"}},
        {"xt,jt,stp,jpg", {"plate.x_t", "plate.jt", "plate.stp", "plate.jpg"}},
        {"x_t", {"plate.x_t"}},
    };
    for (const caseS& c : cases) {
        const fs::path target = work(c.formats);
        const hostRunS exported = run(std::string("convert models/plate.kv3 --target '") +
                                      c.formats + "' --export " + c.formats);
        EXPECT_EQ(exported.exitCode, 0) << c.formats << ": " << exported.output;
        std::string list = (target / "plate.prt").string();
        for (const std::string& file : c.files) {
            list += ", " + file;
            EXPECT_TRUE(fs::is_regular_file(target / file)) << c.formats << ": " << file;
        }
        ASSERT_FALSE(exported.lines.empty()) << c.formats;
        EXPECT_TRUE(contains(exported.lines[0], ": " + list + " (")) << exported.output;
    }
}

// Bad input: exit code 1, the file's failed line and its error naming what is wrong and where
// (the place in the model may follow on the error's next line), no part file in the target and
// nothing in the temporary folder.
TEST_F(mainJobTest, badInputFailsWithALocatedMessageAndLeavesNothingBehind) {
    struct caseS {
        const char* label;
        const char* model; // below the working folder
        std::string text;  // empty: the file is not written
        std::string message;
        bool regex = false;
    };
    const caseS cases[] = {
        {"a missing file", "models/missing.kv3", "", "missing.kv3"},
        {"a model that does not parse", "models/broken.kv3",
         "PART(\n  NAME(\"broken\")\n  ITEMS(\n    SKETCH(NAME(\"s\")\n",
         R"(broken\.kv3:[0-9]+:[0-9]+: )", true},
        {"a text file", "models/notes.kv3", "hello world\nthis is no model\n",
         "not a neutral model: root keyword hello at line 1"},
        {"a text file that does not parse", "models/prose.kv3", "hello world, this is prose\n",
         "prose.kv3:1:12: expected white space between nodes"},
        {"an unknown root keyword", "models/shaft.kv3", "SHAFT(NAME(\"s\"))\n",
         "not a neutral model: root keyword SHAFT at line 1"},
        {"a round NX refuses", "models/lost.kv3",
         "PART(\n  NAME(\"lost\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
         "VAL(\"lost.prt\"))))\n  ITEMS(\n    SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 "
         "1) LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) "
         "POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n    BASE(NAME(\"b\") TYP(EXTRUDE) "
         "USED(\"s\") PARAM(10.0 0.0 0.0))\n    BLEND(NAME(\"nowhere\") "
         "BLENDSEL(BLENDFACESINTER(BLENDSURREF(POINT3D(5 5 10)) BLENDSURREF(POINT3D(5 0 5)))) "
         "BLENDROUND(BLENDROUNDRAD(0)))\n  )\n)\n",
         "nowhere"},
    };
    for (const caseS& c : cases) {
        if (!c.text.empty()) {
            writeModel(c.model, c.text);
        }
        const std::string name = fs::path(c.model).filename().string();
        const hostRunS failed = run(std::string("convert ") + c.model + " --target out");
        EXPECT_EQ(failed.exitCode, 1) << c.label << ": " << failed.output;
        ASSERT_GE(failed.lines.size(), 3U) << c.label << ": " << failed.output;
        EXPECT_TRUE(startsWith(failed.lines[0], "[1/1] " + name + " ... failed ("))
            << c.label << ": " << failed.output;
        EXPECT_TRUE(startsWith(failed.lines[1], name + ": error: "))
            << c.label << ": " << failed.output;
        const bool named = c.regex ? std::regex_search(failed.output, std::regex(c.message))
                                   : contains(failed.output, c.message);
        EXPECT_TRUE(named) << c.label << ": " << failed.output;
        EXPECT_EQ(failed.lines.back(), "0 converted, 1 failed") << c.label;
        for (const std::string& file : mainJob::filesBelow(work("out"))) {
            EXPECT_NE(fs::path(file).extension(), ".prt") << c.label << ": " << file;
        }
        EXPECT_TRUE(leftInTemp().empty()) << c.label;
    }
}

// A 100 x 50 x 10 plate of sketch "sk1" and the circle sketch "sk2" on its top, then the items
// given, one per line.
std::string plateWith(const std::string& name, const std::string& items) {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"sk1\") MAT(1 0 0 0 0 "
           "1 0 0 0 "
           "0 1 0 0 0 0 1) LOOP(LINE(POINT(0 0) POINT(100 0)) LINE(POINT(100 0) POINT(100 50)) "
           "LINE(POINT(100 50) POINT(0 50)) LINE(POINT(0 50) POINT(0 0))))\n    "
           "SKETCH(NAME(\"sk2\") "
           "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) LOOP(CIRCLE(POINT(30 25) RAD(5.0))))\n" +
           items + "  )\n)\n";
}

const char* const kPlateBody =
    "    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"sk1\") PARAM(10.0 0.0 0.0))\n";

// A faulty model as a user meets it: the file's line says ok (with its warnings counted) or
// failed, and the printed lines name what is wrong and where: the keyword and NAME of the node
// and its file and line in the model. "@LINE" in an expected text stands for the model line of
// the marked node, "@FILE" for the model's absolute path, "@END" for the line where the text
// ends.
TEST_F(mainJobTest, aFaultyModelsLineAndWarningsSayWhatIsWrongAndWhere) {
    struct caseS {
        const char* label;
        const char* name;
        std::string items;
        const char* marked; // the text of the node @LINE stands for
        bool converts;
        std::vector<std::string> printed; // the lines after the file's line, in order
    };
    const std::string cut = "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"";
    const caseS cases[] = {
        {"a cut whose sketch is missing",
         "nosketch",
         std::string(kPlateBody) + cut + "sk9\") PARAM(10.0 1.0 0.0))\n",
         "CUT(",
         true,
         {"nosketch.kv3: warning level 0: Geometry engine; part 'nosketch': Error on creating cut "
          "feature 'hole'",
          "  at @FILE:@LINE: CUT \"hole\"",
          "nosketch.kv3: warning level 0: Geometry engine; part 'nosketch': no SKETCH named 'sk9' "
          "(USED) in the part's items; the cut is left out",
          "  at @FILE:@LINE: CUT \"hole\""}},
        {"a cut before any body",
         "nobody",
         cut + "sk2\") PARAM(10.0 1.0 0.0))\n" + kPlateBody,
         "CUT(",
         true,
         {"nobody.kv3: warning level 0: Geometry engine; part 'nobody': Error on creating cut "
          "feature 'hole'",
          "  at @FILE:@LINE: CUT \"hole\"",
          "nobody.kv3: warning level 0: Geometry engine; part 'nobody': no body to cut from yet; "
          "the cut is left out",
          "  at @FILE:@LINE: CUT \"hole\""}},
        {"a misspelt TYP of a cut",
         "typo",
         std::string(kPlateBody) +
             "    CUT(NAME(\"hole\") TYP(EXTRUD) USED(\"sk2\") PARAM(10.0 1.0 0.0))\n",
         "TYP(EXTRUD)",
         false,
         {"typo.kv3: warning level 50: Geometry engine; part 'typo': TYP 'EXTRUD' at line @LINE "
          "is built as a revolution",
          "  at @FILE:@LINE: CUT \"hole\"",
          "typo.kv3: error: Creating \"@FILE\" failed: "
          "Revolve failed: 'hole': the sketch 'sk2' has no CENTER line to revolve about",
          "  at @FILE:@LINE: CUT \"hole\""}},
        {"a bracket left open",
         "unclosed",
         std::string(kPlateBody) + cut + "sk2\") PARAM(10.0 1.0 0.0)\n",
         "PART(",
         false,
         {"unclosed.kv3: error: the model does not parse: @FILE:@END:1: expected ')' to close PART "
          "opened at line @LINE"}},
        {"a character that is no token",
         "semicolon",
         std::string(kPlateBody) + cut + "sk2\") PARAM(10.0 1.0 0.0)) ;\n",
         "CUT(",
         false,
         {"semicolon.kv3: error: the model does not parse: @FILE:@LINE:68: unexpected character "
          "';'"}},
    };
    for (const caseS& c : cases) {
        const std::string model = std::string("models/") + c.name + ".kv3";
        const std::string text = plateWith(c.name, c.items);
        writeModel(model, text);
        const hostRunS converted = run("convert " + model + " --target out");
        EXPECT_EQ(converted.exitCode, c.converts ? 0 : 1) << c.label << ": " << converted.output;
        ASSERT_EQ(converted.lines.size(), c.printed.size() + 2)
            << c.label << ": " << converted.output;
        const std::string start = "[1/1] " + std::string(c.name) + ".kv3 ... ";
        if (c.converts) {
            expectOkLineWithItsWarnings(converted, std::string(c.name) + ".kv3", c.label);
            EXPECT_TRUE(
                startsWith(converted.lines[0], start + "ok (2 warnings): " + work("out").string() +
                                                   "/" + c.name + ".prt ("))
                << c.label << ": " << converted.output;
        } else {
            EXPECT_TRUE(startsWith(converted.lines[0], start + "failed ("))
                << c.label << ": " << converted.output;
        }
        for (size_t i = 0; i < c.printed.size(); ++i) {
            std::string expected = std::regex_replace(c.printed[i], std::regex("@LINE"),
                                                      std::to_string(lineOf(text, c.marked)));
            expected = std::regex_replace(expected, std::regex("@FILE"), work(model).string());
            expected = std::regex_replace(expected, std::regex("@END"),
                                          std::to_string(lineOf(text + "@", "@")));
            EXPECT_TRUE(startsWith(converted.lines[i + 1], expected))
                << c.label << ", line " << i + 1 << ": " << converted.output;
        }
        EXPECT_FALSE(contains(converted.output, "cannot be opened")) << c.label;
        EXPECT_EQ(converted.lines.back(),
                  c.converts ? "1 converted, 0 failed" : "0 converted, 1 failed")
            << c.label;
    }
}

// A build that fails after its part was made does not leave that part for the next build of
// the same file name in the run: the mended model builds.
TEST_F(mainJobTest, aRetryAfterAFailedBuildBuildsThePart) {
    const std::string start =
        "PART(\n  NAME(\"retry\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
        "VAL(\"retry.prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"s\") MAT(1 "
        "0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) "
        "POINT(10 10)) LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n    "
        "BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\") PARAM(10.0 0.0 0.0))\n";
    // A round of radius 0, which NX refuses, on the edge top and front share.
    writeModel("fail/retry.kv3",
               start +
                   "    BLEND(NAME(\"nowhere\") BLENDSEL(BLENDFACESINTER(BLENDSURREF(POINT3D(5 "
                   "5 10)) BLENDSURREF(POINT3D(5 0 5)))) BLENDROUND(BLENDROUNDRAD(0)))\n  )\n)\n");
    writeModel("fixed/retry.kv3", start + "  )\n)\n");
    const hostRunS retried = run("convert fail/retry.kv3 fixed/retry.kv3 --target out");
    EXPECT_EQ(retried.exitCode, 1) << retried.output;
    ASSERT_GE(retried.lines.size(), 3U) << retried.output;
    EXPECT_TRUE(startsWith(retried.lines[0], "[1/2] retry.kv3 ... failed (")) << retried.output;
    bool builtLine = false;
    for (const std::string& line : retried.lines) {
        builtLine = builtLine ||
                    startsWith(line, "[2/2] retry.kv3 ... ok: " + work("out/retry.prt").string());
    }
    EXPECT_TRUE(builtLine) << retried.output;
    EXPECT_EQ(retried.lines.back(), "1 converted, 1 failed");
    const mainJob::savedPartS part = mainJob::reopen(work("out/retry.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    ASSERT_EQ(part.bodies.size(), 1U);
    EXPECT_NEAR(part.bodies[0].volume, 1000.0, 1e-6);
}

// The messages are German for a German user (the source texts) and English for everyone else;
// LC_ALL wins over LC_MESSAGES, which wins over LANG.
TEST_F(mainJobTest, messagesAreInTheUsersLanguage) {
    struct caseS {
        const char* label;
        std::vector<std::pair<std::string, std::string>> variables;
        bool german;
    };
    const caseS cases[] = {
        {"LANG German", {{"LANG", "de_DE.UTF-8"}}, true},
        {"LANG English", {{"LANG", "en_US.UTF-8"}}, false},
        {"no language", {}, false},
        {"LC_ALL over LANG", {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, false},
        {"LC_MESSAGES over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, true},
        {"LC_ALL over LC_MESSAGES", {{"LC_MESSAGES", "en_US.UTF-8"}, {"LC_ALL", "de_DE"}}, true},
    };
    for (const caseS& c : cases) {
        const hostRunS failed = run("convert models/missing.kv3 --target out", c.variables);
        EXPECT_EQ(failed.exitCode, 1) << c.label;
        ASSERT_GE(failed.lines.size(), 2U) << c.label << ": " << failed.output;
        const std::string& error = failed.lines[1];
        EXPECT_TRUE(contains(error, work("models/missing.kv3").string()))
            << c.label << ": " << error;
        EXPECT_EQ(contains(error, "Quelldatei"), c.german) << c.label << ": " << error;
    }
}

// Creation-option keys are matched ignoring case, as people write them: "FileName" names the
// part file and "CreateAnnotations" asks for the notes.
TEST_F(mainJobTest, creationOptionKeysMatchInAnyCase) {
    writeModel(
        "models/mixed.kv3",
        "PART(\n  NAME(\"mixed\")\n  CREAOPTS(CREAOPTSETS(\n    CREAOPTSET(KEY(\"FileName\") "
        "VAL(\"mixed.prt\"))\n    CREAOPTSET(KEY(\"CreateAnnotations\") VAL(\"1\"))\n  ))\n  "
        "PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 "
        "0 "
        "1) LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) LINE(POINT(10 10) "
        "POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n    BASE(NAME(\"b\") TYP(EXTRUDE) "
        "USED(\"s\") PARAM(10.0 0.0 0.0))\n  )\n  ANNOTATIONSETS(ANNOTATIONSETFACE(ANNOTATIONFACE("
        "POINT3D(5 5 10) VEC3D(0 0 1) FACD(\"RCCINS(NAME(\\\"SYS_FaceAttributeText\\\") "
        "RCIPL(RCIPS(NAME(\\\"text\\\") VALUE(\\\"mixed\\\"))))\"))))\n)\n");
    const hostRunS converted = run("convert models/mixed.kv3 --target out");
    EXPECT_EQ(converted.exitCode, 0) << converted.output;
    const mainJob::savedPartS part = mainJob::reopen(work("out/mixed.prt"));
    ASSERT_TRUE(part.opened) << part.error << "\n" << converted.output;
    EXPECT_EQ(part.notes, std::vector<std::string>{"mixed"});
}

// The text of an example with its n-th part (from 1) made an inch part: the model's numbers stay
// millimetres (UNITBASE(1)), the part NX makes is of inches (DESIGNUNITBASE(25.4)).
std::string withInchPart(const std::string& model, int n) {
    const std::string metric = "PARTPREFS(UNITBASE(1))";
    size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) {
        at = model.find(metric, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the model has no part " << n;
            return model;
        }
    }
    return model.substr(0, at) + "PARTPREFS(UNITBASE(1) DESIGNUNITBASE(25.4))" +
           model.substr(at + metric.size());
}

// The foreign example as an inch part, converted from a folder of the user's and again with
// --overwrite: the STEP cube its FOEFEAT carries (a file of millimetres) keeps its 8,000 mm^3
// beside the plate's 16,000, as in the millimetre part.
TEST_F(mainJobTest, aForeignFeatureInAnInchPartKeepsItsSize) {
    constexpr double kInch = 25.4;
    constexpr double kCubicInch = kInch * kInch * kInch;
    writeModel("inch/foreign.kv3",
               withInchPart(testSupport::readFileBytes(work("models/foreign.kv3")), 1));
    for (const char* again : {"", " --overwrite"}) {
        const std::string label = std::string("convert") + again;
        const hostRunS converted =
            run(std::string("convert inch/foreign.kv3 --target out") + again);
        EXPECT_EQ(converted.exitCode, 0) << label << ": " << converted.output;
        const mainJob::savedPartS part = mainJob::reopen(work("out/foreign.prt"));
        ASSERT_TRUE(part.opened) << label << ": " << part.error;
        EXPECT_EQ(part.units, UF_PART_ENGLISH) << label;
        ASSERT_EQ(part.bodies.size(), 2U) << label;
        expectBody(part.bodies[0],
                   {16000.0 / kCubicInch, 6, {0, 0, -10 / kInch, 40 / kInch, 40 / kInch, 0}},
                   label + ": the plate");
        expectBody(part.bodies[1],
                   {8000.0 / kCubicInch, 6, {0, 0, 0, 20 / kInch, 20 / kInch, 20 / kInch}},
                   label + ": the STEP cube");
        EXPECT_TRUE(leftInTemp().empty()) << label;
    }
}

// The pinned assembly (millimetres) with its pin made an inch part, converted with its STL: the
// pin stands on the plate at its true size, in the file and in the saved parts.
TEST_F(mainJobTest, anInchMemberOfAMillimetreAssemblyIsExportedAtItsSize) {
    constexpr double kInch = 25.4;
    writeModel("inch/pinned.kv3",
               withInchPart(testSupport::readFileBytes(work("models/pinned.kv3")), 2));
    const hostRunS converted = run("convert inch/pinned.kv3 --target out --export stl");
    EXPECT_EQ(converted.exitCode, 0) << converted.output;
    const mainJob::savedPartS pin = mainJob::reopen(work("out/pin.prt"));
    ASSERT_TRUE(pin.opened) << pin.error;
    EXPECT_EQ(pin.units, UF_PART_ENGLISH);
    ASSERT_EQ(pin.bodies.size(), 1U);
    EXPECT_NEAR(pin.bodies[0].volume * kInch * kInch * kInch, 500.0 * kPi, 1e-3);
    const mainJob::savedPartS assembly = mainJob::reopen(work("out/pinned.prt"));
    ASSERT_TRUE(assembly.opened) << assembly.error;
    EXPECT_EQ(assembly.units, UF_PART_METRIC);
    ASSERT_EQ(assembly.components.size(), 2U);
    const std::array<double, 3> onThePlate = {30, 20, 10};
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(assembly.components[1].origin[axis], onThePlate[axis], 1e-6)
            << "the pin's foot on the plate's top, axis " << axis;
    }
    const fs::path stl = work("out/pinned.stl");
    ASSERT_TRUE(fs::is_regular_file(stl)) << converted.output;
    const double volume = 24000.0 + 500.0 * kPi;
    EXPECT_NEAR(testSupport::stlVolume(stl), volume, volume * 2e-3) << "plate and pin in mm^3";
    const testSupport::stlBoundsS bounds = testSupport::stlBounds(stl);
    const std::array<double, 3> low = {0, 0, 0};
    const std::array<double, 3> high = {60, 40, 30};
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.low[axis], low[axis], 1e-3) << "axis " << axis;
        EXPECT_NEAR(bounds.high[axis], high[axis], 1e-3) << "axis " << axis;
    }
}

} // namespace
