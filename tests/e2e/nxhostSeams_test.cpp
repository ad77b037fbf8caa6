// nxhost convert where two things meet, as a person meets it: the built nxhost from a working
// folder of its own (relative model and target paths, a fresh process per run), the saved files
// reopened and measured. An assembly whose model file is named apart from its part file, the same
// part twice in one run, a further top-level PART in a model file, an assembly whose members were
// built by another model, exports that cannot be written, a run killed during --overwrite, four
// runs into one folder, a target nobody may write into, and the main job's words in German.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "exportFiles.h"

namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A working folder with the examples' plate and assembly in "models", and the runs' own
// temporary folder "tmp".
class nxhostSeamsTest : public mainJob::userFolderTest {
protected:
    void SetUp() override {
        userFolderTest::SetUp();
        copyExamples({"plate.kv3", "pinned.kv3"});
    }

    // The assembly example with its own part file named so, in a model file of that name.
    void writeAssembly(const std::string& file, const std::string& partFile) const {
        writeModel(file, replaced(model("pinned.kv3"), "VAL(\"pinned.prt\")",
                                  "VAL(\"" + partFile + "\")"));
    }
};

// "kept: FILE, built before" of each file, joined as the line lists them.
std::string keptItems(const std::vector<std::string>& files) {
    std::string items;
    for (const std::string& file : files) {
        items += (items.empty() ? "" : ", ") + ("kept: " + file + ", built before");
    }
    return items;
}

void expectAssemblyStl(const fs::path& stl, const std::string& label) {
    // The base plate 60 x 40 x 10 with the pin of 20 standing on it: the whole assembly.
    ASSERT_TRUE(fs::is_regular_file(stl)) << label;
    const std::array<double, 3> extent = testSupport::stlExtent(stl);
    EXPECT_NEAR(extent[0], 60.0, 1e-3) << label;
    EXPECT_NEAR(extent[1], 40.0, 1e-3) << label;
    EXPECT_NEAR(extent[2], 30.0, 1e-3) << label;
}

// The part --export exports is the model's own part, the root document's, whatever the model
// file and the part files are called: the assembly, never a member.
TEST_F(nxhostSeamsTest, theExportIsTheModelsOwnPartWhateverTheFilesAreCalled) {
    struct caseS {
        const char* label;
        const char* modelFile;
        const char* partFile; // the FILENAME of the assembly
    };
    const caseS cases[] = {
        {"model named apart from its part", "lbracket.kv3", "lbracket_asm.prt"},
        {"model named as a member", "base.kv3", "bracket.prt"},
        {"model named as its part", "pinned.kv3", "pinned.prt"},
    };
    for (const caseS& c : cases) {
        writeAssembly(c.modelFile, c.partFile);
        fs::remove_all(work("out"));
        const hostRunS exported =
            run(std::string("convert models/") + c.modelFile + " --target out --export stl");
        EXPECT_EQ(exported.exitCode, 0) << c.label << ": " << exported.output;
        const std::string stl = fs::path(c.partFile).stem().string() + ".stl";
        ASSERT_FALSE(exported.lines.empty()) << c.label;
        EXPECT_TRUE(contains(exported.lines[0], ", " + stl + " ("))
            << c.label << ": " << exported.output;
        expectAssemblyStl(work("out") / stl, c.label);
        for (const char* member : {"base.stl", "pin.stl"}) {
            EXPECT_FALSE(fs::exists(work("out") / member)) << c.label << ": " << member;
        }
        // Kept on a second run: the same part is exported again.
        const hostRunS again =
            run(std::string("convert models/") + c.modelFile + " --target out --export stl");
        EXPECT_EQ(again.exitCode, 0) << c.label << ": " << again.output;
        ASSERT_FALSE(again.lines.empty()) << c.label;
        EXPECT_TRUE(contains(again.lines[0], ", built before, " + stl + " ("))
            << c.label << ": " << again.output;
    }
}

// The same part twice in one run, with its exports: the second time it is kept, and the line
// lists every part file of the model and the exports made from it.
TEST_F(nxhostSeamsTest, theSamePartTwiceIsKeptWithItsExports) {
    writeModel("slab.kv3", model("plate.kv3")); // another model of one FILENAME, plate.prt
    struct caseS {
        const char* label;
        const char* models;
        std::vector<std::string> parts; // the second line's part files, the model's part first
        const char* exported;
    };
    const caseS cases[] = {
        {"one assembly given twice",
         "models/pinned.kv3 models/pinned.kv3",
         {"pinned.prt", "base.prt", "pin.prt"},
         "pinned.stl"},
        {"two models of one FILENAME",
         "models/plate.kv3 models/slab.kv3",
         {"plate.prt"},
         "plate.stl"},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        const hostRunS twice =
            run(std::string("convert ") + c.models + " --target out --export stl,step");
        EXPECT_EQ(twice.exitCode, 0) << c.label << ": " << twice.output;
        ASSERT_EQ(twice.lines.size(), 3U) << c.label << ": " << twice.output;
        std::vector<std::string> files;
        for (const std::string& part : c.parts) {
            files.push_back(out(part));
        }
        const std::string stem = fs::path(c.exported).stem().string();
        EXPECT_TRUE(startsWith(twice.lines[1], "[2/2] ")) << twice.output;
        EXPECT_TRUE(contains(twice.lines[1], " ... ok: " + keptItems(files) + ", " + c.exported +
                                                 ", " + stem + ".step ("))
            << c.label << ": " << twice.output;
        EXPECT_EQ(twice.lines.back(), "1 converted, 1 kept, 0 failed") << c.label;
        const mainJob::savedPartS part = mainJob::reopen(files.front());
        ASSERT_TRUE(part.opened) << c.label << ": " << part.error;
        EXPECT_EQ(part.components.size() + part.bodies.size(), c.parts.size() == 1 ? 1U : 2U)
            << c.label;
    }
}

// An assembly whose members another model built before in the run: its line lists the member
// files it kept, with --export as without.
TEST_F(nxhostSeamsTest, anAssemblysLineListsEveryPartFileOfItsModel) {
    writeAssembly("second.kv3", "second.prt");
    for (const std::string exports : {"", " --export stl"}) {
        fs::remove_all(work("out"));
        const hostRunS both =
            run("convert models/pinned.kv3 models/second.kv3 --target out" + exports);
        EXPECT_EQ(both.exitCode, 0) << exports << ": " << both.output;
        ASSERT_EQ(both.lines.size(), 3U) << exports << ": " << both.output;
        EXPECT_TRUE(contains(both.lines[1], " ... ok: " + out("second.prt") + ", " +
                                                keptItems({out("base.prt"), out("pin.prt")})))
            << exports << ": " << both.output;
        EXPECT_EQ(both.lines.back(), "2 converted, 0 failed") << exports;
        const mainJob::savedPartS second = mainJob::reopen(work("out/second.prt"));
        ASSERT_EQ(second.components.size(), 2U) << exports;
        EXPECT_EQ(fs::path(second.components[1].file), work("out/pin.prt")) << exports;
    }
}

// A second top-level PART in a model file is not converted, as the warning says: not built into
// the working folder, not taken for the first one's part of the same name; a retry keeps the part.
TEST_F(nxhostSeamsTest, aFurtherTopLevelPartIsNotBuiltAnywhere) {
    const std::string plate = model("plate.kv3");
    // The line of the second PART: the first one's text, then its own line of PART.
    const auto linesBefore = [&](size_t at) {
        return static_cast<size_t>(std::count(plate.begin(), plate.begin() + at, '\n'));
    };
    const size_t further = linesBefore(plate.size()) + linesBefore(plate.find("\nPART(") + 1) + 1;
    struct caseS {
        const char* label;
        const char* file;
        std::string secondName; // the FILENAME of the second PART
    };
    const caseS cases[] = {
        {"the first one's FILENAME", "twice.kv3", "plate.prt"},
        {"a FILENAME of its own", "two.kv3", "other.prt"},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        writeModel(c.file,
                   plate + replaced(plate, "VAL(\"plate.prt\")", "VAL(\"" + c.secondName + "\")"));
        for (const char* attempt : {"first", "retry"}) {
            const hostRunS converted =
                run(std::string("convert models/") + c.file + " --target out");
            const std::string label = std::string(c.label) + ", " + attempt;
            EXPECT_EQ(converted.exitCode, 0) << label << ": " << converted.output;
            ASSERT_EQ(converted.lines.size(), 3U) << label << ": " << converted.output;
            const std::string parts =
                std::string(attempt) == "first" ? out("plate.prt") : keptItems({out("plate.prt")});
            EXPECT_EQ(converted.lines[0].substr(0, converted.lines[0].rfind(" (")),
                      std::string("[1/1] ") + c.file + " ... ok (1 warning): " + parts)
                << label;
            EXPECT_EQ(converted.lines[1],
                      std::string(c.file) + ": warning level 25: File conversion: '" +
                          work("models/" + std::string(c.file)).string() + "' line " +
                          std::to_string(further) +
                          ": a further top-level PART is not converted; a model file converts "
                          "its first document")
                << label;
        }
        for (const std::string& file : mainJob::filesBelow(work())) {
            EXPECT_TRUE(fs::path(file).extension() != ".prt" || file == "out/plate.prt")
                << c.label << ": " << file;
        }
        EXPECT_EQ(mainJob::reopen(work("out/plate.prt")).bodies.size(), 1U) << c.label;
    }
}

// An export that cannot be written says what is in its way, every obstacle once and plainly,
// and which files were written, the part files that stay among them; the formats that can be
// written are written all the same.
TEST_F(nxhostSeamsTest, anExportThatCannotBeWrittenSaysWhatIsInItsWay) {
    writeModel("flat.kv3",
               "PART(\n  NAME(\"flat\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
               "VAL(\"flat.prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"s\") "
               "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(CIRCLE(POINT(0 0) RAD(5.0))))\n  )\n)\n");
    struct caseS {
        const char* label;
        const char* model;
        const char* formats;
        std::vector<std::string> foldersInTheWay; // made below the target before the run
        std::vector<std::string> error;           // the error's lines after "export of PART: "
        std::vector<std::string> written;
    };
    const std::string pinnedParts =
        out("base.prt") + ", " + out("pin.prt") + ", " + out("pinned.prt");
    const caseS cases[] = {
        {"a folder where the STEP file goes",
         "pinned.kv3",
         "stl,step",
         {"pinned.step"},
         {"a folder is in the way of " + out("pinned.step"),
          "  files written: " + pinnedParts + ", pinned.stl"},
         {"pinned.stl"}},
        {"folders where two files go",
         "pinned.kv3",
         "stl,step,jpg",
         {"pinned.stl", "pinned.step"},
         {"a folder is in the way of " + out("pinned.stl"),
          "  a folder is in the way of " + out("pinned.step"),
          "  files written: " + pinnedParts + ", pinned.jpg"},
         {"pinned.jpg"}},
        {"a part without a solid",
         "flat.kv3",
         "stl",
         {},
         {"nothing to export as stl: the part holds no solid body",
          "  files written: " + out("flat.prt")},
         {}},
        {"a part without a solid, as STL and STEP",
         "flat.kv3",
         "stl,step",
         {},
         {"nothing to export as stl: the part holds no solid body",
          "  nothing to export as step: the part holds no solid body",
          "  files written: " + out("flat.prt")},
         {}},
    };
    for (const caseS& c : cases) {
        fs::remove_all(work("out"));
        for (const std::string& folder : c.foldersInTheWay) {
            fs::create_directories(work("out") / folder);
        }
        const hostRunS failed =
            run(std::string("convert models/") + c.model + " --target out --export " + c.formats);
        const std::string name = c.model;
        const std::string part = fs::path(c.model).stem().string() + ".prt";
        EXPECT_EQ(failed.exitCode, 1) << c.label << ": " << failed.output;
        ASSERT_GE(failed.lines.size(), 3U) << c.label << ": " << failed.output;
        EXPECT_TRUE(startsWith(failed.lines[0], "[1/1] " + name + " ... failed ("))
            << c.label << ": " << failed.output;
        const auto error =
            std::find_if(failed.lines.begin(), failed.lines.end(), [&](const std::string& line) {
                return startsWith(line, name + ": error: ");
            });
        ASSERT_NE(error, failed.lines.end()) << c.label << ": " << failed.output;
        std::vector<std::string> expected = c.error;
        expected.front() = name + ": error: export of " + out(part) + ": " + expected.front();
        expected.push_back("0 converted, 1 failed");
        EXPECT_EQ(std::vector<std::string>(error, failed.lines.end()), expected) << c.label;
        for (const std::string& file : c.written) {
            EXPECT_TRUE(fs::is_regular_file(work("out") / file)) << c.label << ": " << file;
        }
    }
}

// The bytes of each file.
std::vector<std::string> contentsOf(const std::vector<fs::path>& files) {
    std::vector<std::string> contents;
    for (const fs::path& file : files) {
        contents.push_back(testSupport::readFileBytes(file));
    }
    return contents;
}

// A kill -9 at the worst moment of --overwrite (the model built again, its parts about to
// replace those built before) leaves every part built before whole where it was; the next run
// removes what the killed one left, keeps the parts and builds them again when asked.
TEST_F(nxhostSeamsTest, aRunKilledDuringOverwriteKeepsTheLastGoodParts) {
    ASSERT_EQ(run("convert models/pinned.kv3 --target out").exitCode, 0);
    const std::vector<fs::path> parts = {work("out/pinned.prt"), work("out/base.prt"),
                                         work("out/pin.prt")};
    const std::vector<std::string> before = contentsOf(parts);

    const hostRunS killed = run("convert models/pinned.kv3 --target out --overwrite",
                                {{"NXHOST_TEST_KILL_AT", "rebuilt"}});
    EXPECT_NE(killed.exitCode, 0) << killed.output;
    EXPECT_FALSE(contains(killed.output, "converted"))
        << "killed before its total: " << killed.output;
    EXPECT_EQ(contentsOf(parts), before) << "the parts built before, untouched";
    std::vector<std::string> left;
    for (const std::string& file : mainJob::filesBelow(work("out"))) {
        if (startsWith(file, ".nxhost-rebuild-") && file.find('/') == std::string::npos) {
            left.push_back(file);
        }
    }
    ASSERT_EQ(left.size(), 1U) << "the killed run's rebuild folder";

    const hostRunS next = run("convert models/pinned.kv3 --target out");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    ASSERT_EQ(next.lines.size(), 3U) << next.output;
    EXPECT_EQ(next.lines[0],
              "nxhost: removed " + out(left[0]) + ", the rebuild of a run that did not end");
    EXPECT_TRUE(contains(next.lines[1], " ... ok: " + keptItems({out("pinned.prt"), out("base.prt"),
                                                                 out("pin.prt")})))
        << next.output;
    EXPECT_EQ(mainJob::filesBelow(work("out")),
              (std::vector<std::string>{"base.prt", "pin.prt", "pinned.prt"}));

    const hostRunS rebuilt = run("convert models/pinned.kv3 --target out --overwrite");
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    EXPECT_EQ(rebuilt.lines.back(), "1 converted, 0 failed") << rebuilt.output;
    EXPECT_EQ(mainJob::filesBelow(work("out")),
              (std::vector<std::string>{"base.prt", "pin.prt", "pinned.prt"}));
    const mainJob::savedPartS assembly = mainJob::reopen(work("out/pinned.prt"));
    ASSERT_EQ(assembly.components.size(), 2U) << assembly.error;
    EXPECT_NEAR(assembly.components[1].origin[2], 10.0, 1e-6) << "the pin stands on the base";
    EXPECT_EQ(mainJob::reopen(work("out/pin.prt")).bodies.size(), 1U);
}

// What a killed run left in the target and listed in its record as its own is tidied by the
// next run, each thing told: its rebuild folder and the temporary files of a part save and an
// export it was making. A file of another program stays, also one whose name only looks alike
// (a part file set aside by another tool included: nothing of it is put back).
TEST_F(nxhostSeamsTest, theNextRunTidiesWhatAKilledRunLeft) {
    ASSERT_EQ(run("convert models/plate.kv3 --target out").exitCode, 0);
    const hostRunS killed = run("convert models/plate.kv3 --target out --overwrite",
                                {{"NXHOST_TEST_KILL_AT", "rebuilt"}});
    ASSERT_NE(killed.exitCode, 0) << killed.output;
    std::string rebuildFolder;
    for (const std::string& file : mainJob::filesBelow(work("out"))) {
        if (startsWith(file, ".nxhost-rebuild-") && file.find('/') == std::string::npos) {
            rebuildFolder = file;
        }
    }
    ASSERT_FALSE(rebuildFolder.empty()) << "the killed run's rebuild folder";
    const std::string plate = testSupport::readFileBytes(work("out/plate.prt"));
    // Two temporary files the killed run was making, as its record lists them.
    const std::vector<std::string> leftovers = {"plate.export-0a1b2c3d4e5f.stl",
                                                "plate.prt.0a1b2c3d4e5f.tmp"};
    std::string record = testSupport::readFileBytes(work("out/.nxhost-run"));
    for (const std::string& leftover : leftovers) {
        record += "making: " + leftover + "\n";
        ASSERT_TRUE(testSupport::writeFileBytes(work("out") / leftover, "left"));
    }
    ASSERT_TRUE(testSupport::writeFileBytes(work("out/.nxhost-run"), record));
    const std::vector<std::string> othersFiles = {
        "notes.export-short.txt",     "keep.tmp",
        "notes.txt.0a1b2c3d4e5f.tmp", "report.export-0a1b2c3d4e5f.csv",
        "data.nxhost-previous",       "plate.prt.nxhost-previous",
        "base.prt.nxhost-previous",   "plate.export-abcdefghijkl.stl",
        "plate.prt.abcdefghijkl.tmp"};
    for (const std::string& other : othersFiles) {
        ASSERT_TRUE(testSupport::writeFileBytes(work("out") / other, "another program's"));
    }
    const hostRunS next = run("convert models/plate.kv3 --target out --export stl");
    EXPECT_EQ(next.exitCode, 0) << next.output;
    std::vector<std::string> expected = {"nxhost: removed " + out(rebuildFolder) +
                                         ", the rebuild of a run that did not end"};
    for (const std::string& leftover : leftovers) {
        expected.push_back("nxhost: removed " + out(leftover) +
                           ", a temporary file of a run that did not end");
    }
    std::vector<std::string> printed;
    for (const std::string& line : next.lines) {
        if (startsWith(line, "nxhost: ")) {
            printed.push_back(line);
        }
    }
    std::sort(printed.begin(), printed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(printed, expected) << next.output;
    EXPECT_TRUE(contains(next.output, "ok: " + keptItems({out("plate.prt")}) + ", plate.stl ("))
        << next.output;
    EXPECT_EQ(testSupport::readFileBytes(work("out/plate.prt")), plate);
    std::vector<std::string> remaining = {"plate.prt", "plate.stl"};
    remaining.insert(remaining.end(), othersFiles.begin(), othersFiles.end());
    std::sort(remaining.begin(), remaining.end());
    EXPECT_EQ(mainJob::filesBelow(work("out")), remaining);
    for (const std::string& other : othersFiles) {
        EXPECT_EQ(testSupport::readFileBytes(work("out") / other), "another program's") << other;
    }
}

// A folder shared with other programs: after a run that ended, the next run finds nothing of
// its own to tidy, and leaves every file of theirs as it is, whatever it is called, also a name
// that a killed run's leftover would have.
TEST_F(nxhostSeamsTest, otherProgramsFilesInTheTargetStayAsTheyAre) {
    ASSERT_EQ(run("convert models/plate.kv3 --target out").exitCode, 0);
    const std::vector<std::string> othersFiles = {
        "plate.prt.0a1b2c3d4e5f.tmp",     "plate.export-0a1b2c3d4e5f.stl",
        "notes.txt.0a1b2c3d4e5f.tmp",     "report.export-0a1b2c3d4e5f.csv",
        "old.prt.nxhost-previous",        "data.nxhost-previous",
        ".nxsave-0a1b2c3d4e5f.tmp",       ".export-0a1b2c3d4e5f.stl",
        ".nxhost-rebuild-theirs/file.txt"};
    for (const std::string& other : othersFiles) {
        fs::create_directories((work("out") / other).parent_path());
        ASSERT_TRUE(testSupport::writeFileBytes(work("out") / other, "theirs: " + other));
    }
    for (const char* attempt : {"first", "retry"}) {
        const hostRunS next = run("convert models/plate.kv3 --target out --export stl");
        EXPECT_EQ(next.exitCode, 0) << attempt << ": " << next.output;
        EXPECT_FALSE(contains(next.output, "nxhost: ")) << attempt << ": " << next.output;
        for (const std::string& other : othersFiles) {
            EXPECT_EQ(testSupport::readFileBytes(work("out") / other), "theirs: " + other)
                << attempt << ": " << other;
        }
        EXPECT_FALSE(fs::exists(work("out/.nxhost-run"))) << "the run's record goes with it";
    }
}

// Four runs with --overwrite into one folder take turns: each says it waits when it does, none
// prints a failure, and the parts reopen whole.
TEST_F(nxhostSeamsTest, fourOverwriteRunsIntoOneFolderTakeTurns) {
    ASSERT_EQ(run("convert models/pinned.kv3 models/plate.kv3 --target out").exitCode, 0);
    std::vector<hostRunS> runs(4);
    std::vector<std::thread> threads;
    for (hostRunS& result : runs) {
        threads.emplace_back([this, &result] {
            result = run("convert models/pinned.kv3 models/plate.kv3 --target out --overwrite "
                         "--export stl");
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    const std::string waiting = "nxhost: another nxhost run converts into " + work("out").string() +
                                " and holds the lock on the folder; waiting for it to end";
    const std::string gotIt = "nxhost: got the lock on " + work("out").string() + " after waiting ";
    size_t waited = 0;
    for (const hostRunS& done : runs) {
        EXPECT_EQ(done.exitCode, 0) << done.output;
        EXPECT_EQ(done.lines.back(), "2 converted, 0 failed") << done.output;
        for (const char* falseFailure :
             {"failed (", "is not on disk", "cannot move", "file already exists", "error"}) {
            EXPECT_FALSE(contains(done.output, falseFailure)) << done.output;
        }
        for (const std::string& line : done.lines) {
            EXPECT_TRUE(line == waiting || (startsWith(line, gotIt) && line.back() == 's') ||
                        startsWith(line, "[") || line == done.lines.back())
                << line;
            waited += line == waiting ? 1 : 0;
        }
        // A run that waited says how long, once it has the lock.
        const bool waitedHere =
            std::find(done.lines.begin(), done.lines.end(), waiting) != done.lines.end();
        const bool toldHowLong =
            std::any_of(done.lines.begin(), done.lines.end(),
                        [&](const std::string& line) { return startsWith(line, gotIt); });
        EXPECT_EQ(waitedHere, toldHowLong) << done.output;
    }
    EXPECT_GE(waited, 1U) << "at least three waited, unless the runs did not overlap at all";
    EXPECT_EQ(mainJob::filesBelow(work("out")),
              (std::vector<std::string>{"base.prt", "pin.prt", "pinned.prt", "pinned.stl",
                                        "plate.prt", "plate.stl"}));
    EXPECT_EQ(mainJob::reopen(work("out/pinned.prt")).components.size(), 2U);
    EXPECT_EQ(mainJob::reopen(work("out/plate.prt")).bodies.size(), 1U);
}

// A target folder nobody may write into fails before anything converts, with the system's
// reason.
TEST_F(nxhostSeamsTest, aTargetNobodyMayWriteIntoFailsWithTheSystemsReason) {
    const std::string folder = "/sys";
    std::string probe = folder + "/probe-XXXXXX";
    const int made = ::mkstemp(probe.data());
    ASSERT_LT(made, 0) << "the system lets nobody write into " << folder;
    const std::string reason = std::strerror(errno);
    const hostRunS refused = run("convert models/plate.kv3 --target " + folder);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_EQ(refused.output,
              "nxhost: cannot write into the target folder " + folder + ": " + reason + "\n");
}

// For a German user the main job's own words around the product's texts are German too; for
// anyone else they are English.
TEST_F(nxhostSeamsTest, theMainJobsOwnWordsFollowTheUsersLanguage) {
    ASSERT_EQ(run("convert models/plate.kv3 --target out").exitCode, 0);
    writeModel("twice.kv3", model("plate.kv3") + model("plate.kv3"));
    // A keyword that names no feature: a warning whose second line puts it in its place.
    std::string misspelt = model("plate.kv3");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"VAL(\"plate.prt\")", "VAL(\"cutt.prt\")"},
          {"    CUT(", "    CUTT("}}) {
        misspelt.replace(misspelt.find(from), from.size(), to);
    }
    writeModel("cutt.kv3", misspelt);
    struct caseS {
        const char* label;
        std::vector<std::pair<std::string, std::string>> variables;
        std::vector<std::string> lines; // "@" stands for the target folder
    };
    const caseS cases[] = {
        {"German",
         {{"LANG", "de_DE.UTF-8"}},
         {"[1/3] twice.kv3 ... ok (1 Warnung): behalten: @/plate.prt, zuvor erstellt",
          "twice.kv3: Warnung der Stufe 25: File conversion: ",
          "[2/3] cutt.kv3 ... ok (1 Warnung): @/cutt.prt",
          "cutt.kv3: Warnung der Stufe 25: Geometry engine; ", "  bei ",
          "[3/3] missing.kv3 ... fehlgeschlagen", "missing.kv3: Fehler: Quelldatei ",
          "1 umgewandelt, 1 behalten, 1 fehlgeschlagen"}},
        {"English",
         {{"LANG", "en_GB.UTF-8"}},
         {"[1/3] twice.kv3 ... ok (1 warning): kept: @/plate.prt, built before",
          "twice.kv3: warning level 25: File conversion: ",
          "[2/3] cutt.kv3 ... ok: kept: @/cutt.prt, built before", "[3/3] missing.kv3 ... failed",
          "missing.kv3: error: Source file ", "0 converted, 2 kept, 1 failed"}},
    };
    for (const caseS& c : cases) {
        const hostRunS both =
            run("convert models/twice.kv3 models/cutt.kv3 models/missing.kv3 --target out",
                c.variables);
        EXPECT_EQ(both.exitCode, 1) << c.label << ": " << both.output;
        ASSERT_EQ(both.lines.size(), c.lines.size()) << c.label << ": " << both.output;
        for (size_t i = 0; i < c.lines.size(); ++i) {
            std::string expected = c.lines[i];
            if (const size_t at = expected.find('@'); at != std::string::npos) {
                expected.replace(at, 1, work("out").string());
            }
            EXPECT_TRUE(startsWith(both.lines[i], expected))
                << c.label << ", line " << i << ": " << both.output;
        }
    }
}

} // namespace
