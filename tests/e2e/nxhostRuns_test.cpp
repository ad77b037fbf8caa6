// nxhost convert over a run of several models and over runs after one another, as a person meets
// them: the built nxhost from a working folder of its own (relative paths, a fresh process per
// run, a retry), the saved files reopened and measured. One part file named by two models of a
// run, a simplified assembly, a model that fails after writing a part, a native check-in of a
// part outside the target, and nxhost's own sentences in German.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "exportFiles.h"

namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;
using mainJob::replacedIn;

// A working folder with the examples' plate and assembly in "models" and variants of them.
class nxhostRunsTest : public mainJob::userFolderTest {
protected:
    void SetUp() override {
        userFolderTest::SetUp();
        copyExamples({"plate.kv3", "pinned.kv3"});
    }
};

// A part file that an earlier model of the run built from other text is kept for the later
// model with a warning naming both models' lines, with --overwrite as without: the file stays
// the earlier model's, never rebuilt from the later one.
TEST_F(nxhostRunsTest, onePartFileOfTwoModelsIsToldAndStaysTheFirstOnes) {
    // The plate with a hole of radius 3.5 instead of 5: the same FILENAME, another part.
    writeModel("holed.kv3", replacedIn(model("plate.kv3"), "RAD(5.0)", "RAD(3.5)"));
    // The assembly under another FILENAME whose pin is 30 long instead of 20.
    std::string longPin =
        replacedIn(model("pinned.kv3"), "VAL(\"pinned.prt\")", "VAL(\"longpin.prt\")");
    for (const char* point : {"5 20", "5 20", "0 20", "0 20", "0 20"}) {
        const size_t at = longPin.find(point, longPin.find("NAME(\"section\")"));
        ASSERT_NE(at, std::string::npos) << point;
        longPin.replace(at + 2, 2, "30");
    }
    writeModel("longpin.kv3", longPin);
    const size_t pinLine = mainJob::lineOf(model("pinned.kv3"), "VAL(\"pin.prt\")") - 3;
    struct caseS {
        const char* label;
        const char* models;
        std::string file;    // the file both name
        std::string built;   // the first model's document line
        const char* keyword; // of the second model's document
        double firstsHeight; // the z extent of the file's body: the first model's part
    };
    const caseS cases[] = {
        {"a part of other text", "models/plate.kv3 models/holed.kv3", "plate.prt", "8", "PART",
         10.0},
        {"a member of other text", "models/pinned.kv3 models/longpin.kv3", "pin.prt",
         std::to_string(pinLine), "PART", 20.0},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        const std::string second =
            fs::path(std::string(c.models).substr(std::string(c.models).find(' ') + 1))
                .filename()
                .string();
        const std::string first = std::string(c.models).substr(0, std::string(c.models).find(' '));
        for (const char* options : {"", " --overwrite", " --overwrite --export stl"}) {
            const std::string label = std::string(c.label) + ", options '" + options + "'";
            const hostRunS both =
                run(std::string("convert ") + c.models + " --target out" + options);
            EXPECT_EQ(both.exitCode, 0) << label << ": " << both.output;
            ASSERT_GE(both.lines.size(), 4U) << label << ": " << both.output;
            EXPECT_TRUE(mainJob::contains(both.lines[1], "kept: " + out(c.file) +
                                                             ", built in this run from " + first +
                                                             " (line " + c.built + ")"))
                << label << ": " << both.output;
            EXPECT_TRUE(mainJob::contains(both.lines[1], " ... ok (1 warning): "))
                << label << ": " << both.output;
            EXPECT_EQ(both.lines[2], second + ": warning: " + out(c.file) +
                                         " was built in this run from " + first + " (line " +
                                         c.built + "); the " + c.keyword +
                                         " of this model that names it (line " + c.built +
                                         ") was not read: the file shows the part of " + first +
                                         " (give it a FILENAME of its own)")
                << label;
            const mainJob::savedPartS part = mainJob::reopen(work("out") / c.file);
            ASSERT_TRUE(part.opened) << label << ": " << part.error;
            ASSERT_EQ(part.bodies.size(), 1U) << label;
            EXPECT_NEAR(part.bodies[0].box[5] - part.bodies[0].box[2], c.firstsHeight, 1e-6)
                << label << ": the first model's part";
        }
    }
    // The same text under two model files is no news.
    fs::remove_all(work("out"));
    writeModel("slab.kv3", model("plate.kv3"));
    const hostRunS same = run("convert models/plate.kv3 models/slab.kv3 --target out");
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_FALSE(mainJob::contains(same.output, "warning")) << same.output;
}

// Two members of other texts naming a part file an earlier model of the run built: each member
// whose text differs from the earlier model's is told, and the assembly's own warning says the
// components show the part found in the file, not that of one of its members.
TEST_F(nxhostRunsTest, twoMembersOfAFileAnEarlierModelBuiltAreEachTold) {
    const std::string pinned = model("pinned.kv3");
    const size_t pinAt = pinned.find("  MEMBER(\n    NAME(\"pin\")");
    const size_t matesAt = pinned.find("  MATES(");
    // The pin 25 long, then a second member of the same file 30 long.
    std::string shorter = pinned.substr(pinAt, matesAt - pinAt);
    std::string longer = replacedIn(shorter, "NAME(\"pin\")", "NAME(\"longpin\")");
    for (std::string* member : {&shorter, &longer}) {
        const std::string length = member == &shorter ? "25" : "30";
        for (size_t at = member->find(" 20)"); at != std::string::npos; at = member->find(" 20)")) {
            member->replace(at + 1, 2, length);
        }
    }
    const std::string text =
        replacedIn(pinned.substr(0, pinAt) + shorter + longer + pinned.substr(matesAt),
                   "VAL(\"pinned.prt\")", "VAL(\"pins.prt\")");
    writeModel("pins.kv3", text);
    const std::string first = std::to_string(mainJob::lineOf(text, "NAME(\"pin\")") + 2);
    const std::string second = std::to_string(mainJob::lineOf(text, "NAME(\"longpin\")") + 2);
    const std::string built = std::to_string(mainJob::lineOf(pinned, "NAME(\"pin\")") + 2);
    const hostRunS both = run("convert models/pinned.kv3 models/pins.kv3 --target out");
    EXPECT_EQ(both.exitCode, 0) << both.output;
    for (const std::string& line : {first, second}) {
        EXPECT_TRUE(mainJob::contains(both.output,
                                      "pins.kv3: warning: " + out("pin.prt") +
                                          " was built in this run from models/pinned.kv3 (line " +
                                          built + "); the PART of this model that names it (line " +
                                          line + ") was not read"))
            << line << ": " << both.output;
    }
    EXPECT_TRUE(mainJob::contains(both.output, "a file that was there before this model: neither "
                                               "member is built, and both components show the "
                                               "part found in that file"))
        << both.output;
    EXPECT_FALSE(mainJob::contains(both.output, "shows the part of \"pin\"")) << both.output;
    const mainJob::savedPartS pin = mainJob::reopen(work("out/pin.prt"));
    ASSERT_EQ(pin.bodies.size(), 1U) << pin.error;
    EXPECT_NEAR(pin.bodies[0].box[5] - pin.bodies[0].box[2], 20.0, 1e-6) << "the first model's pin";
}

// An assembly with simplifyAssemblies 1 builds and saves its one part, every member's body in it
// and no component, on a fresh target and beside members built before as parts of their own;
// its exports are of that part. A PART alone with the option has no work part to go into and is
// refused at its line.
TEST_F(nxhostRunsTest, aSimplifiedAssemblyIsOnePartFileWithItsMembersBodies) {
    writeModel("simple.kv3", replacedIn(replacedIn(model("pinned.kv3"), "VAL(\"pinned.prt\")",
                                                   "VAL(\"simple.prt\")"),
                                        "CREAOPTSET(KEY(\"USEASMMATES\") VAL(\"1\"))",
                                        "CREAOPTSET(KEY(\"simplifyAssemblies\") VAL(\"1\"))"));
    struct caseS {
        const char* label;
        const char* before; // models converted into the target first
    };
    const caseS cases[] = {
        {"a fresh target", ""},
        {"members built before as parts", "models/pinned.kv3"},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        if (*c.before != '\0') {
            ASSERT_EQ(run(std::string("convert ") + c.before + " --target out").exitCode, 0);
        }
        for (const char* attempt : {"first", "retry"}) {
            const std::string label = std::string(c.label) + ", " + attempt;
            const hostRunS simple = run("convert models/simple.kv3 --target out --export stl");
            EXPECT_EQ(simple.exitCode, 0) << label << ": " << simple.output;
            const bool first = std::string(attempt) == "first";
            // The first build tells that the model's mates are not made in the one part; a
            // retry keeps the part and reads nothing.
            ASSERT_EQ(simple.lines.size(), first ? 4U : 2U) << label << ": " << simple.output;
            const std::string part = first ? "ok (1 warning): " + out("simple.prt")
                                           : "ok: kept: " + out("simple.prt") + ", built before";
            EXPECT_TRUE(mainJob::contains(simple.lines[0], " ... " + part + ", simple.stl ("))
                << label << ": " << simple.output;
            if (first) {
                EXPECT_TRUE(mainJob::contains(simple.output,
                                              "the mates are not made: a simplified assembly"))
                    << label << ": " << simple.output;
            }
            const mainJob::savedPartS saved = mainJob::reopen(work("out/simple.prt"));
            ASSERT_TRUE(saved.opened) << label << ": " << saved.error;
            EXPECT_TRUE(saved.components.empty()) << label;
            ASSERT_EQ(saved.bodies.size(), 2U) << label;
            EXPECT_NEAR(saved.bodies[0].volume + saved.bodies[1].volume, 24000.0 + 500 * M_PI, 1e-3)
                << label;
            const std::array<double, 3> extent = testSupport::stlExtent(work("out/simple.stl"));
            EXPECT_NEAR(extent[0], 60.0, 1e-3) << label;
        }
    }
    // A member that is an assembly has no place in the one part: refused before anything is built.
    const std::string pinned = model("pinned.kv3");
    const std::string outer =
        "ASSEMBLY(\n  NAME(\"outer\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
        "VAL(\"outer.prt\")) CREAOPTSET(KEY(\"simplifyAssemblies\") VAL(\"1\"))))\n  "
        "MEMBER(\n    NAME(\"sub\")\n    MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n" +
        pinned.substr(pinned.find("ASSEMBLY(")) + "  )\n)\n";
    writeModel("outer.kv3", outer);
    fs::remove_all(work("out"));
    const size_t inner = mainJob::lineOf(outer, "NAME(\"pinned\")") - 1;
    const hostRunS nested = run("convert models/outer.kv3 --target out");
    EXPECT_EQ(nested.exitCode, 1) << nested.output;
    EXPECT_TRUE(mainJob::contains(nested.output,
                                  "ASSEMBLY \"pinned\" (line " + std::to_string(inner) +
                                      ") is an assembly: with simplifyAssemblies 1 the members are "
                                      "built into the one part of ASSEMBLY \"outer\" (line 1)"))
        << nested.output;
    EXPECT_TRUE(mainJob::contains(nested.output, "at " + work("models/outer.kv3").string() + ":" +
                                                     std::to_string(inner) + ": ASSEMBLY"))
        << nested.output;
    EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{});

    writeModel("splate.kv3",
               replacedIn(model("plate.kv3"), "CREAOPTSET(KEY(\"FILENAME\") VAL(\"plate.prt\"))",
                          "CREAOPTSET(KEY(\"FILENAME\") VAL(\"splate.prt\")) "
                          "CREAOPTSET(KEY(\"simplifyAssemblies\") VAL(\"1\"))"));
    const hostRunS alone = run("convert models/splate.kv3 --target out");
    EXPECT_EQ(alone.exitCode, 1) << alone.output;
    EXPECT_TRUE(mainJob::contains(alone.output, "simplifyAssemblies: NX has no work part"))
        << alone.output;
    EXPECT_TRUE(
        mainJob::contains(alone.output, "at " + work("models/splate.kv3").string() + ":8: PART"))
        << alone.output;
    EXPECT_FALSE(fs::exists(work("out/splate.prt")));
}

// A model that fails leaves no part file a retry would keep: a member naming the assembly's
// own file is refused before anything is built, naming both documents and lines; a model that
// fails after a member was written has that file removed; the retry fails again, never "ok".
TEST_F(nxhostRunsTest, aFailedModelLeavesNoPartARetryKeeps) {
    const std::string pinned = model("pinned.kv3");
    writeModel("selfish.kv3",
               replacedIn(replacedIn(pinned, "VAL(\"base.prt\")", "VAL(\"selfish.prt\")"),
                          "VAL(\"pinned.prt\")", "VAL(\"selfish.prt\")"));
    // The pin's revolution of angle 0 fails after the base plate's part was written.
    const size_t shank = pinned.find("PARAM(", pinned.find("NAME(\"pin\")"));
    writeModel("broken.kv3",
               replacedIn(pinned.substr(0, shank) +
                              replacedIn(pinned.substr(shank), "PARAM(360.0", "PARAM(0.0"),
                          "VAL(\"pinned.prt\")", "VAL(\"broken.prt\")"));
    const size_t basePart = mainJob::lineOf(pinned, "NAME(\"base\")") + 2;
    // The same selfish assembly as the member of an outer one, two lines above it: the check of
    // a level below the outermost finds the document below it that names its file.
    const std::string selfish =
        replacedIn(replacedIn(pinned, "VAL(\"base.prt\")", "VAL(\"selfish.prt\")"),
                   "VAL(\"pinned.prt\")", "VAL(\"selfish.prt\")");
    writeModel("outer.kv3",
               "ASSEMBLY(NAME(\"outer\") "
               "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"outer.prt\"))))\n"
               "MEMBER(NAME(\"sub\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n" +
                   selfish.substr(selfish.find("ASSEMBLY(")) + "))\n");
    const size_t nestedBase = basePart - mainJob::lineOf(pinned, "ASSEMBLY(") + 3;
    // Assemblies one in another, a level past the 256 levels allowed, the deepest holding the
    // plate: refused before any level is built.
    std::string deep = model("plate.kv3");
    deep = deep.substr(deep.find("PART("));
    for (int level = 256; level >= 0; --level) {
        const std::string name = "level" + std::to_string(level);
        deep = "ASSEMBLY(NAME(\"" + name +
               "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
               "VAL(\"" +
               name + ".prt\"))))\nMEMBER(NAME(\"next\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n" +
               deep + "))\n";
    }
    writeModel("deep.kv3", deep);
    const size_t pastLimit = mainJob::lineOf(deep, "NAME(\"level256\")");
    struct caseS {
        const char* label;
        const char* file;
        std::vector<std::string> told; // in the output, each
    };
    const caseS cases[] = {
        {"a member of the assembly's own file",
         "selfish.kv3",
         {"PART \"base\" (line " + std::to_string(basePart) + ") names the part file '" +
              out("selfish.prt") +
              "' of its ASSEMBLY \"pinned\" (line 11): a member cannot be "
              "built into the assembly's own file, nothing was built",
          "at " + work("models/selfish.kv3").string() + ":" + std::to_string(basePart) +
              ": PART \"base\""}},
        {"a member of a sub-assembly's own file",
         "outer.kv3",
         {"PART \"base\" (line " + std::to_string(nestedBase) + ") names the part file '" +
              out("selfish.prt") +
              "' of its ASSEMBLY \"pinned\" (line 3): a member cannot be "
              "built into the assembly's own file, nothing was built",
          "at " + work("models/outer.kv3").string() + ":" + std::to_string(nestedBase) +
              ": PART \"base\""}},
        {"assemblies nested past the levels allowed",
         "deep.kv3",
         {"ASSEMBLY \"level256\" (line " + std::to_string(pastLimit) +
              ") is assembly level 257 of ASSEMBLY \"level0\"; assemblies nest at most 256 "
              "levels deep, nothing was built",
          "at " + work("models/deep.kv3").string() + ":" + std::to_string(pastLimit) +
              ": ASSEMBLY \"level256\""}},
        {"a member failing after another was written",
         "broken.kv3",
         {"broken.kv3: removed " + out("base.prt") +
          ", written by this failed conversion: a retry builds it again"}},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        for (const char* attempt : {"first", "retry"}) {
            const std::string label = std::string(c.label) + ", " + attempt;
            const hostRunS failed = run(std::string("convert models/") + c.file + " --target out");
            EXPECT_EQ(failed.exitCode, 1) << label << ": " << failed.output;
            EXPECT_EQ(failed.lines.back(), "0 converted, 1 failed")
                << label << ": " << failed.output;
            for (const std::string& text : c.told) {
                EXPECT_TRUE(mainJob::contains(failed.output, text))
                    << label << ": " << failed.output;
            }
            EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{}) << label;
        }
    }
}

// A flat assembly of hundreds of members, converted and converted again with --overwrite: every
// member placed as its MAT says and saved with its own body, the component of a member whose
// file an earlier member of other contents built showing that earlier part (told with both
// members, however far apart), a member of the same contents as an earlier one sharing its file
// without a word.
TEST_F(nxhostRunsTest, aFlatAssemblyOfHundredsOfMembersPlacesAndSavesEachOne) {
    constexpr int kMembers = 300;
    const auto height = [](int k) { return 1 + k % 9; };
    const auto cube = [](int k, int h) {
        return "PART(NAME(\"block" + std::to_string(k) +
               "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"block" +
               std::to_string(k) +
               ".prt\"))))\n  ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(\n"
               "    LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10))\n"
               "    LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n"
               "  BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\") PARAM(" +
               std::to_string(h) + ".0 0.0 0.0))))";
    };
    // The part each member's component shows: the last member names block0.prt with other
    // contents, the one before it block1.prt with the same.
    const auto shownPart = [](int k) { return k == kMembers - 1 ? 0 : k == kMembers - 2 ? 1 : k; };
    std::string text = "ASSEMBLY(NAME(\"flat\") "
                       "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"flat.prt\"))))\n";
    for (int k = 0; k < kMembers; ++k) {
        const int part = shownPart(k);
        const int h = k == kMembers - 1 ? 50 : height(part);
        text += "MEMBER(NAME(\"part" + std::to_string(k) + "\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 " +
                std::to_string(20 * k) + " " + std::to_string(5 * (k % 4)) + " 0 1)\n" +
                cube(part, h) + ")\n";
    }
    text += ")\n";
    writeModel("flat.kv3", text);
    const std::string lastLine =
        std::to_string(mainJob::lineOf(text, "NAME(\"part" + std::to_string(kMembers - 1)));
    // The file where the user finds it, also when --overwrite built it in a folder of its own.
    const std::vector<std::string> told = {
        "MEMBER \"part" + std::to_string(kMembers - 1) + "\" (line " + lastLine +
        ") names the part file '" + work("out").string() +
        "/block0.prt' of MEMBER \"part0\" (line 2), which holds another part: it is not built, "
        "and its component shows the part of \"part0\""};
    for (const char* attempt : {"first run", "run with --overwrite"}) {
        const bool again = std::string(attempt) != "first run";
        const hostRunS converted = run(std::string("convert models/flat.kv3 --target out") +
                                       (again ? " --overwrite" : ""));
        ASSERT_EQ(converted.exitCode, 0) << attempt << ": " << converted.output;
        EXPECT_EQ(converted.lines.back(), "1 converted, 0 failed") << attempt;
        for (const std::string& line : told) {
            EXPECT_TRUE(mainJob::contains(converted.output, line)) << attempt << ": " << line;
        }
        EXPECT_FALSE(mainJob::contains(converted.output, ".nxhost-rebuild-"))
            << attempt << ": " << converted.output;
        EXPECT_FALSE(mainJob::contains(converted.output,
                                       "MEMBER \"part" + std::to_string(kMembers - 2) + "\""))
            << attempt << ": " << converted.output;
        const mainJob::savedPartS assembly = mainJob::reopen(work("out/flat.prt"));
        ASSERT_TRUE(assembly.opened) << attempt << ": " << assembly.error;
        ASSERT_EQ(assembly.components.size(), static_cast<size_t>(kMembers)) << attempt;
        std::vector<bool> seen(kMembers, false);
        for (const mainJob::componentS& component : assembly.components) {
            const int k = std::stoi(component.name.substr(std::string("part").size()));
            ASSERT_TRUE(k >= 0 && k < kMembers && !seen[k]) << attempt << ": " << component.name;
            seen[k] = true;
            EXPECT_EQ(fs::path(component.file).filename().string(),
                      "block" + std::to_string(shownPart(k)) + ".prt")
                << attempt << ": " << component.name;
            const std::array<double, 3> at{20.0 * k, 5.0 * (k % 4), 0.0};
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(component.origin[axis], at[axis], 1e-9)
                    << attempt << ": " << component.name << ", axis " << axis;
            }
        }
        for (int k = 0; k < kMembers - 2; ++k) {
            const mainJob::savedPartS block =
                mainJob::reopen(work("out/block" + std::to_string(k) + ".prt"));
            ASSERT_EQ(block.bodies.size(), 1U) << attempt << ": block " << k << " " << block.error;
            EXPECT_NEAR(block.bodies[0].volume, 100.0 * height(k), 1e-6)
                << attempt << ": block " << k;
        }
        EXPECT_EQ(partFilesBelowOut().size(), static_cast<size_t>(kMembers - 1)) << attempt;
    }
}

// A native check-in of a good part writes nothing and says so, of a part outside the target and
// of one inside it alike (which is no part built before); its export goes into the target.
TEST_F(nxhostRunsTest, aNativeCheckInOfAPartSaysWhatItDid) {
    struct caseS {
        const char* label;
        const char* folder; // where the part is built first
        std::vector<std::string> partsBelowOut;
    };
    const caseS cases[] = {
        {"outside the target", "parts", {}},
        {"inside the target", "out", {"plate.prt"}},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        const std::string folder = c.folder;
        ASSERT_EQ(run("convert models/plate.kv3 --target " + folder).exitCode, 0) << c.label;
        for (const char* attempt : {"first", "retry"}) {
            const std::string label = std::string(c.label) + ", " + attempt;
            const hostRunS checkedIn =
                run("convert " + folder + "/plate.prt --native --target out --export stl");
            EXPECT_EQ(checkedIn.exitCode, 0) << label << ": " << checkedIn.output;
            ASSERT_EQ(checkedIn.lines.size(), 2U) << label << ": " << checkedIn.output;
            EXPECT_TRUE(mainJob::contains(
                checkedIn.lines[0], " ... ok: checked in: " + work(folder + "/plate.prt").string() +
                                        ", as it is (the check-in writes no file into " +
                                        work("out").string() + "), plate.stl ("))
                << label << ": " << checkedIn.output;
            EXPECT_EQ(checkedIn.lines[1], "0 converted, 1 kept, 0 failed") << label;
            EXPECT_NEAR(testSupport::stlVolume(work("out/plate.stl")), 50000.0 - 250.0 * M_PI, 50.0)
                << label;
            EXPECT_EQ(partFilesBelowOut(), c.partsBelowOut) << label;
        }
    }
}

// A model path where a folder, a named pipe or a device stands is told what stands there and is
// not read; nxhost's own sentences follow the user's language, usage errors too.
TEST_F(nxhostRunsTest, whatStandsWhereAModelIsExpectedIsToldInTheUsersLanguage) {
    fs::create_directories(work("models/folder.kv3"));
    ASSERT_EQ(::mkfifo(work("models/pipe.kv3").c_str(), 0600), 0);
    fs::create_directories(work("out/plate.step"));
    // Names the plug-in reads "\\" in as a separator: the file, and the folder of a model.
    fs::copy_file(work("models/plate.kv3"), work("models/back\\slash.kv3"));
    fs::create_directories(work("back\\folder"));
    fs::copy_file(work("models/plate.kv3"), work("back\\folder/plate.kv3"));
    struct caseS {
        const char* label;
        const char* language;
        const char* arguments;
        std::vector<std::string> lines; // the run's lines start so; "@" stands for the folder
        // Files written into the target before the run, with their texts.
        std::vector<std::pair<std::string, std::string>> planted = {};
    };
    const caseS cases[] = {
        {"English",
         "en_GB.UTF-8",
         "convert models/folder.kv3 models/pipe.kv3 /dev/null --target out",
         {"[1/3] folder.kv3 ... failed",
          "folder.kv3: error: the model @/models/folder.kv3 is a "
          "folder, not a file",
          "[2/3] pipe.kv3 ... failed",
          "pipe.kv3: error: the model @/models/pipe.kv3 is a named pipe (FIFO), not a file; it "
          "is not read",
          "[3/3] null ... failed", "null: error: the model /dev/null is a device, not a file",
          "0 converted, 3 failed"}},
        {"a backslash in the model's name or its folder's",
         "en_GB.UTF-8",
         "convert 'models/back\\slash.kv3' 'back\\folder/plate.kv3' --target out",
         {"[1/2] back\\slash.kv3 ... failed",
          "back\\slash.kv3: error: the model @/models/back\\slash.kv3 holds a backslash, which "
          "the plug-in reads as a folder separator (as on Windows), so it cannot read the file; "
          "rename it without one",
          "[2/2] plate.kv3 ... failed",
          "plate.kv3: error: the model @/back\\folder/plate.kv3 holds a backslash",
          "0 converted, 2 failed"}},
        {"German",
         "de_DE.UTF-8",
         "convert models/folder.kv3 models/pipe.kv3 /dev/null --target out",
         {"[1/3] folder.kv3 ... fehlgeschlagen",
          "folder.kv3: Fehler: das Modell @/models/folder.kv3 ist ein Ordner, keine Datei",
          "[2/3] pipe.kv3 ... fehlgeschlagen",
          "pipe.kv3: Fehler: das Modell @/models/pipe.kv3 ist eine benannte Pipe (FIFO)",
          "[3/3] null ... fehlgeschlagen", "null: Fehler: das Modell /dev/null ist ein Gerät",
          "0 umgewandelt, 3 fehlgeschlagen"}},
        {"German export causes",
         "de_DE.UTF-8",
         "convert models/plate.kv3 --target out --export stl,step",
         {"[1/1] plate.kv3 ... fehlgeschlagen",
          "plate.kv3: Fehler: Export von @/out/plate.prt: ein Ordner steht @/out/plate.step im Weg",
          "  geschriebene Dateien: @/out/plate.prt, plate.stl", "0 umgewandelt, 1 fehlgeschlagen"}},
        {"German tidy line",
         "de_DE.UTF-8",
         "convert models/plate.kv3 --target out --export stl,step",
         {"nxhost: @/out/plate.prt.0a1b2c3d4e5f.tmp entfernt, eine temporäre Datei eines Laufs, "
          "der nicht zu Ende kam",
          "[1/1] plate.kv3 ... fehlgeschlagen", "plate.kv3: Fehler: Export von ",
          "  geschriebene Dateien: plate.stl", "0 umgewandelt, 1 fehlgeschlagen"},
         {{".nxhost-run", "nxhost convert, process 1, started 2026-12-18T00:00:00Z\n"
                          "making: plate.prt.0a1b2c3d4e5f.tmp\n"},
          {"plate.prt.0a1b2c3d4e5f.tmp", "left by a killed run"}}},
        {"German usage error",
         "de_DE.UTF-8",
         "convert models/plate.kv3 --target",
         {"nxhost: --target braucht einen Wert; siehe nxhost --help"}},
        {"German target that is a file",
         "de_DE.UTF-8",
         "convert models/plate.kv3 --target "
         "models/plate.kv3",
         {"nxhost: das Ziel @/models/plate.kv3 ist kein Ordner"}},
    };
    for (const caseS& c : cases) {
        for (const auto& [file, text] : c.planted) {
            ASSERT_TRUE(testSupport::writeFileBytes(work("out") / file, text));
        }
        const hostRunS told = run(c.arguments, {{"LANG", c.language}});
        EXPECT_NE(told.exitCode, 0) << c.label << ": " << told.output;
        ASSERT_EQ(told.lines.size(), c.lines.size()) << c.label << ": " << told.output;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::string expected = c.lines[i];
            for (size_t at = expected.find('@'); at != std::string::npos;
                 at = expected.find('@', at)) {
                expected.replace(at, 1, m_work.path().string());
            }
            EXPECT_TRUE(mainJob::startsWith(told.lines[i], expected))
                << c.label << ", line " << i << ": " << told.output;
        }
    }
}

// A NUL in a name of the model is shown escaped where a warning quotes it, and the warning's
// line goes on after it.
TEST_F(nxhostRunsTest, aNulInANameIsShownEscapedAndTheLineKept) {
    const std::string text = std::string("PART(\n  NAME(\"a") + '\0' +
                             "b\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                             "VAL(\"nul.prt\"))))\n  PARTPREFS(UNITBASE(1))\n)\n";
    writeModel("nul.kv3", text);
    const hostRunS converted = run("convert models/nul.kv3 --target out");
    EXPECT_EQ(converted.exitCode, 0) << converted.output;
    EXPECT_TRUE(mainJob::contains(converted.output,
                                  "nul.kv3: warning level 0: Geometry engine; part 'a\\u{0}b': the "
                                  "part holds no body and no feature"))
        << converted.output;
    EXPECT_TRUE(mainJob::contains(converted.output, "  at " + work("models/nul.kv3").string() +
                                                        ":1: PART \"a\\u{0}b\"\n"))
        << converted.output;
    EXPECT_TRUE(mainJob::reopen(work("out/nul.prt")).opened);
}

} // namespace
