// The main job where it meets NX's files, as a person runs it from a working folder of their
// own: an assembly's STEP export opens in a receiving system as the assembly (its components
// with their names and places); a foreign feature whose payload is broken fails at the
// feature's line saying what is wrong with the payload, with nothing of the kernel's own on the
// terminal and nothing left in the temporary folder, and the batch it stands in goes on to
// convert the other models; a pipe or a device where a part or a seed part should be fails
// naming it, at once; every level of an assembly deeper than 64 levels is in its STL and its
// STEP.
#include "exportFiles.h"
#include "mainJobRun.h"
#include "stepFiles.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class exchangeRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work("models"));
        fs::create_directories(work("tmp"));
    }

    fs::path work(const std::string& name = "") const { return m_work.file(name); }

    mainJob::hostRunS run(const std::string& arguments) const {
        return mainJob::runNxhost(m_work.path(), arguments, {{"TEMP", work("tmp").string()}});
    }

    testSupport::tempFolderC m_work;
};

// The foreign example with its FEATDATA replaced; the FOEFEAT stands at line 24.
std::string foreignModel(const std::string& featData) {
    const std::string example =
        testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "foreign.kv3");
    std::string model = example;
    const size_t start = model.find("FEATDATA(CODE");
    const size_t end = model.find('\n', start);
    return model.replace(start, end - start, "FEATDATA(" + featData + ")");
}

// The foreign example as the part NAME (its file NAME.prt), its payload the file's bytes, an IGES
// file ("knob.igs", "IGS") or a STEP file ("knob.stp", "STP").
std::string foreignPartModel(const std::string& name, const std::string& bytes, bool iges) {
    std::string text = foreignModel("CODE(0) SIZE(" + std::to_string(bytes.size()) + ") DATA(\"" +
                                    testSupport::payloadText(bytes) + "\")");
    for (size_t at; (at = text.find("\"foreign")) != std::string::npos;) {
        text.replace(at + 1, 7, name);
    }
    const std::string step = "FILENAME(\"knob.stp\") FMTNAME(\"STP\")";
    return iges ? text.replace(text.find(step), step.size(),
                               "FILENAME(\"knob.igs\") FMTNAME(\"IGS\")")
                : text;
}

// The fixture's text with the first occurrence of from replaced by to; "" when it lacks from.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

// An assembly levels deep: each level holds a 10 mm cube part ("blockK.prt") and the next level,
// 20 mm along X; the deepest holds its cube only.
std::string nestedAssembly(int levels) {
    const auto block = [](int k) {
        const std::string name = "block" + std::to_string(k);
        return "PART(NAME(\"" + name +
               "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
               ".prt\")))) PARTPREFS(UNITBASE(1)) ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 "
               "1 0 0 0 0 1) LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10)) "
               "LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0)))) BASE(NAME(\"b\") "
               "TYP(EXTRUDE) USED(\"s\") PARAM(10.0 0.0 0.0))))";
    };
    std::string model;
    for (int k = levels - 1; k >= 0; --k) {
        const std::string next =
            model.empty()
                ? ""
                : "\nMEMBER(NAME(\"next\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 20 0 0 1) " + model + ")";
        const std::string name = "level" + std::to_string(k);
        model = "ASSEMBLY(NAME(\"" + name +
                "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                "VAL(\"" +
                name +
                ".prt\"))))\nMEMBER(NAME(\"part\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 "
                "0 1) " +
                block(k) + ")" + next + ")";
    }
    return model + "\n";
}

// The depth of a product tree: 1 for a product without components.
size_t treeDepth(const testSupport::stepNodeS& node) {
    size_t below = 0;
    for (const testSupport::stepNodeS& child : node.children) {
        below = std::max(below, treeDepth(child));
    }
    return below + 1;
}

size_t solidsIn(const testSupport::stepNodeS& node) {
    size_t solids = node.solidColours.size();
    for (const testSupport::stepNodeS& child : node.children) {
        solids += solidsIn(child);
    }
    return solids;
}

} // namespace

// Every level of an assembly is exported, however deep: past 64 levels the STL holds every
// cube at its place (the deepest at 20 mm a level along X), as the STEP file's tree does.
TEST_F(exchangeRun, everyLevelOfADeepAssemblyIsInItsStlAndItsStep) {
    constexpr int kLevels = 70;
    ASSERT_TRUE(testSupport::writeFileBytes(work("models/deep.kv3"), nestedAssembly(kLevels)));
    const mainJob::hostRunS converted =
        run("convert models/deep.kv3 --target out --export stl,step");
    ASSERT_EQ(converted.exitCode, 0) << converted.output;
    ASSERT_FALSE(converted.lines.empty());
    EXPECT_TRUE(holds(converted.lines[0], "deep.kv3 ... ok")) << converted.output;

    const fs::path stl = work("out/level0.stl");
    EXPECT_NEAR(testSupport::stlVolume(stl), kLevels * 1000.0, kLevels * 1000.0 * 5e-3)
        << "every cube's volume in the STL";
    const testSupport::stlBoundsS bounds = testSupport::stlBounds(stl);
    EXPECT_NEAR(bounds.high[0], 20.0 * (kLevels - 1) + 10.0, 1e-3) << "the deepest cube's side";

    const std::vector<testSupport::stepNodeS> roots =
        testSupport::readStepTree(work("out/level0.step"));
    ASSERT_EQ(roots.size(), 1U);
    EXPECT_EQ(solidsIn(roots[0]), static_cast<size_t>(kLevels));
    EXPECT_EQ(treeDepth(roots[0]), static_cast<size_t>(kLevels + 1));
}

// Each broken payload fails the model at the FOEFEAT's line with what is wrong with it: its
// SIZE against its DATA, a character outside the alphabet, the STEP reader's first message with
// its line. The kernel's own lines never reach the terminal; the run's folder goes again.
TEST_F(exchangeRun, aBrokenForeignPayloadFailsAtItsLineSayingWhatIsWrong) {
    const std::string notStep =
        "ISO-10303-21;\nHEADER;\nENDSEC;\nno data here;\nEND-ISO-10303-21;\n";
    const std::string data = testSupport::payloadText(notStep);
    const std::string size = std::to_string(notStep.size());
    struct caseS {
        const char* label;
        std::string featData;
        std::vector<std::string> says;
    };
    const caseS cases[] = {
        {"SIZE larger than DATA",
         "CODE(0) SIZE(" + std::to_string(notStep.size() + 30) + ") DATA(\"" + data + "\")",
         {"FEATDATA payload", "SIZE " + std::to_string(notStep.size() + 30) + " needs",
          "it holds " + std::to_string(data.size())}},
        {"a character outside the alphabet",
         "CODE(0) SIZE(" + size + ") DATA(\"" + data.substr(0, 9) + "!" + data.substr(10) + "\")",
         {"FEATDATA payload", "DATA holds '!' at character 10"}},
        {"no STEP data in the file",
         "CODE(0) SIZE(" + size + ") DATA(\"" + data + "\")",
         {"'knob.stp' is not a STEP file NX can read",
          "line 4: 'no' is no section of a STEP file"}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(
            testSupport::writeFileBytes(work("models/knobbed.kv3"), foreignModel(c.featData)));
        const mainJob::hostRunS result = run("convert models/knobbed.kv3 --target out");
        EXPECT_EQ(result.exitCode, 1) << result.output;
        for (const std::string& text : c.says) {
            EXPECT_TRUE(holds(result.output, text)) << text << "\n" << result.output;
        }
        EXPECT_TRUE(holds(result.output, "models/knobbed.kv3:24: FOEFEAT \"knob\""))
            << result.output;
        EXPECT_FALSE(holds(result.output, "****")) << result.output;
        EXPECT_FALSE(holds(result.output, "\x1b[")) << "no coloured kernel line\n" << result.output;
        EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << "the run's folder goes";
        EXPECT_FALSE(fs::exists(work("out/foreign.prt")));
    }
}

// A batch with broken STEP and IGES payloads between whole models goes on to its end: each broken
// model fails at its FOEFEAT's line with the reader's reason naming the entity and its line, the
// others are converted (the foreign example's cube pasted on its plate), and every run folder
// goes again; run again, the batch answers alike.
TEST_F(exchangeRun, aBrokenForeignPayloadInABatchFailsItsModelAndTheBatchGoesOn) {
    const std::string fixtures = VORMNX_NX_FIXTURES;
    const std::string cube = testSupport::readFileBytes(fixtures + "/cube.stp");
    const std::string box = testSupport::readFileBytes(fixtures + "/box_faces.igs");
    // The foreign example as the part NAME, its payload the file's bytes, IGES or STEP.
    const auto model = foreignPartModel;
    struct modelS {
        std::string name;
        std::string text;
        std::string says; // the reason of its refusal, "" for a model that converts
    };
    const modelS models[] = {
        {"foreign", testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "foreign.kv3"), ""},
        {"unknown",
         model("unknown", edited(cube, "#12 = CARTESIAN_POINT", "#12 = CARTESIAN_PT"), false),
         "#12 (line 22) is a CARTESIAN_PT, which the reader does not know"},
        {"plate", testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "plate.kv3"), ""},
        {"cycle",
         model("cycle", edited(cube, "#26 = SURFACE_CURVE('',#27,", "#26 = SURFACE_CURVE('',#26,"),
               false),
         "#26 (line 36) refers back to itself"},
        {"iges", model("iges", edited(box, "102,4,11,13,15,17;  ", "102,4,9,13,15,17;   "), true),
         "D9 refers back to itself"},
        {"cut", model("cut", cube.substr(0, cube.size() / 2), false),
         "line 212: the file ends inside the DATA section, before ENDSEC"},
        {"fault",
         model("fault",
               edited(cube, "#242 = VERTEX_POINT('',#243);", "#242 = VERTEX(NIOP_T'',#243);"),
               false),
         "#242 (line 284): unexpected '''' after NIOP_T"},
    };
    std::string arguments = "convert";
    for (const modelS& m : models) {
        ASSERT_FALSE(m.text.empty()) << m.name;
        ASSERT_TRUE(testSupport::writeFileBytes(work("models/" + m.name + ".kv3"), m.text));
        arguments += " models/" + m.name + ".kv3";
    }
    const mainJob::hostRunS result = run(arguments + " --target out");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(holds(result.output, "2 converted, 5 failed")) << result.output;
    for (const modelS& m : models) {
        SCOPED_TRACE(m.name);
        if (m.says.empty()) {
            continue;
        }
        EXPECT_TRUE(holds(result.output, "models/" + m.name + ".kv3:24: FOEFEAT \"knob\""))
            << result.output;
        EXPECT_TRUE(holds(result.output, m.says)) << result.output;
        EXPECT_FALSE(fs::exists(work("out/" + m.name + ".prt")));
    }
    EXPECT_FALSE(holds(result.output, "****")) << result.output;
    EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << "every run's folder goes";
    const mainJob::savedPartS foreign = mainJob::reopen(work("out/foreign.prt"));
    ASSERT_TRUE(foreign.opened) << foreign.error;
    double volume = 0;
    for (const mainJob::bodyS& body : foreign.bodies) {
        volume += body.volume;
    }
    EXPECT_NEAR(volume, 24000.0, 1e-3) << "the plate and the pasted cube";
    EXPECT_TRUE(mainJob::reopen(work("out/plate.prt")).opened);
    // Run again, the broken models are refused alike and the whole ones kept as built.
    const mainJob::hostRunS again = run(arguments + " --target out");
    EXPECT_EQ(again.exitCode, 1) << again.output;
    EXPECT_TRUE(holds(again.output, "2 kept, 5 failed")) << again.output;
    for (const modelS& m : models) {
        EXPECT_TRUE(m.says.empty() || holds(again.output, m.says)) << m.name << again.output;
    }
    EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << "every run's folder goes again";
}

// One batch of models whose foreign payloads are broken in every way a reader would not end on,
// or would read into a wrong solid, between two whole ones (the STEP cube and the IGES box pasted
// on the plate), run from a relative folder with a temporary folder of the test's own: each
// broken model fails at its FOEFEAT's line naming the payload by the model's FILENAME and the
// file's own place (entity and line, directory entry and parameter record), never the run's
// temporary path; the whole ones are built with their volumes, the batch goes on, the temporary
// folder is left empty, and a second run answers alike.
TEST_F(exchangeRun, brokenForeignFilesOfEveryKindInOneBatchAreRefusedWhereTheyAreWrong) {
    const std::string fixtures = VORMNX_NX_FIXTURES;
    const std::string cube = testSupport::readFileBytes(fixtures + "/cube.stp");
    const std::string box = testSupport::readFileBytes(fixtures + "/box_faces.igs");
    std::string withoutGlobal = box;
    for (size_t at; (at = withoutGlobal.find("G000000")) != std::string::npos;) {
        const size_t start = withoutGlobal.rfind('\n', at) + 1;
        withoutGlobal.erase(start, withoutGlobal.find('\n', at) + 1 - start);
    }
    const size_t data = cube.find("DATA;");
    const std::string twoSections =
        edited(cube, "ENDSEC;\nEND-ISO-10303-21;",
               "ENDSEC;\n" + cube.substr(data, cube.rfind("END-ISO") - data) + "END-ISO-10303-21;");
    struct modelS {
        std::string name;
        std::string bytes;
        bool iges;
        std::string says; // the file's place and fault; "" for a whole model
        double volume;    // of a whole model, plate and pasted solid
    };
    const modelS models[] = {
        {"cube", cube, false, "", 24000.0},
        {"vertex",
         edited(cube, "#23 = CARTESIAN_POINT('',(0.,0.,0.));",
                "#23 = CARTESIAN_POINT('',(0.,0.,1.E400));"),
         false, "#23 (line 33): the number '1.E400' is out of range", 0},
        {"origin",
         edited(cube, "#28 = CARTESIAN_POINT('',(0.,0.,0.));",
                "#28 = CARTESIAN_POINT('',(1.E400,0.,0.));"),
         false, "#28 (line 38): the number '1.E400' is out of range", 0},
        {"magnitude", edited(cube, "#29 = VECTOR('',#30,1.);", "#29 = VECTOR('',#30,1.E400);"),
         false, "#29 (line 39): the number '1.E400' is out of range", 0},
        {"far",
         edited(cube, "#25 = CARTESIAN_POINT('',(0.,0.,20.));",
                "#25 = CARTESIAN_POINT('',(0.,0.,6.E5));"),
         false, "#25 (line 35): the number '6.E5' lies outside NX's modelling range", 0},
        {"twice",
         edited(cube, "#16 = CLOSED_SHELL('',(#17,#137,", "#16 = CLOSED_SHELL('',(#17,#17,"), false,
         "#16 (line 26): the shell lists the face #17 (line 27) more than once", 0},
        {"shared", edited(cube, "#137 = ADVANCED_FACE('',(#138)", "#137 = ADVANCED_FACE('',(#18)"),
         false, "#18 (line 28): the face bound belongs to two faces, #17 (line 27) and #137", 0},
        {"named",
         edited(cube, "#17 = ADVANCED_FACE",
                "#17 = ADVANCED_FACE('',(#18),#32,.F.);\n#17 = ADVANCED_FACE"),
         false, "#17 (line 27) is given twice", 0},
        {"sections", twoSections, false, "line 414: a second DATA section, the first at line 8", 0},
        {"garbled", edited(cube, "#242 = VERTEX_POINT('',#243);", "#242 = VERTEX(NIOP_T'',#243);"),
         false, "#242 (line 284): unexpected '''' after NIOP_T", 0},
        {"misfit",
         edited(cube, "#338 = ADVANCED_FACE('',(#339),#72,", "#338 = ADVANCED_FACE('',(#339),#32,"),
         false, "#15 (line 25): the solid is not valid", 0},
        {"box", box, true, "", 22000.0},
        {"plane",
         edited(box, "108,-1.,-0.,0.,0.,0,0.,0.,0.,0.;    ",
                "108,-1.,-0.,0.,1.D400,0,0.,0.,0.,0.;"),
         true, "D5 (P3): parameter 4, '1.D400', is out of range", 0},
        {"boundaries", edited(box, "144,5,1,0,7;      ", "144,5,1,9999999,7;"), true,
         "D3 (P2): parameter 3, '9999999', counts more than the 1 parameters", 0},
        {"curves", edited(box, "102,4,11,13,15,17;       ", "102,99999999,11,13,15,17;"), true,
         "D9 (P5): parameter 1, '99999999', counts more than the 4 parameters", 0},
        {"global", withoutGlobal, true, "the file has no global section", 0},
        {"unit", edited(box, ",1.,2,2HMM,1,0.01,", ",1.,99,2HMM,1,0.01"), true,
         "the global section's unit flag (parameter 14, G3), '99', is no unit flag", 0},
    };
    std::string arguments = "convert";
    for (const modelS& m : models) {
        ASSERT_FALSE(m.bytes.empty()) << m.name;
        ASSERT_TRUE(testSupport::writeFileBytes(work("models/" + m.name + ".kv3"),
                                                foreignPartModel(m.name, m.bytes, m.iges)));
        arguments += " models/" + m.name + ".kv3";
    }
    const std::vector<std::pair<std::string, std::string>> temporary = {
        {"TEMP", work("tmp").string()}, {"TMPDIR", work("tmp").string()}};
    for (const char* round : {"converted", "kept"}) {
        SCOPED_TRACE(round);
        const mainJob::hostRunS result =
            mainJob::runNxhost(m_work.path(), arguments + " --target out", temporary);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_TRUE(holds(result.output, std::string("2 ") + round + ", 15 failed"))
            << result.output;
        EXPECT_FALSE(holds(result.output, "nxTemp")) << "no temporary path\n" << result.output;
        EXPECT_FALSE(holds(result.output, "****")) << result.output;
        for (const modelS& m : models) {
            SCOPED_TRACE(m.name);
            if (m.says.empty()) {
                continue;
            }
            const std::string file = m.iges ? "'knob.igs' is not an IGES file NX can read: "
                                            : "'knob.stp' is not a STEP file NX can read: ";
            EXPECT_TRUE(holds(result.output, file + m.says)) << result.output;
            EXPECT_TRUE(holds(result.output, "models/" + m.name + ".kv3:24: FOEFEAT \"knob\""))
                << result.output;
            EXPECT_FALSE(fs::exists(work("out/" + m.name + ".prt")));
        }
        EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << "nothing left behind";
    }
    for (const modelS& m : models) {
        if (!m.says.empty()) {
            continue;
        }
        SCOPED_TRACE(m.name);
        const mainJob::savedPartS part = mainJob::reopen(work("out/" + m.name + ".prt"));
        ASSERT_TRUE(part.opened) << part.error;
        double volume = 0;
        for (const mainJob::bodyS& body : part.bodies) {
            volume += body.volume;
        }
        EXPECT_NEAR(volume, m.volume, 1e-3) << "the plate and the pasted solid";
    }
}

// The assembly example exported as STEP from a relative folder opens as an assembly: the
// assembly's product with its two components, each named, placed and holding its part.
TEST_F(exchangeRun, anAssemblysStepExportOpensAsTheAssemblyWithItsComponents) {
    fs::copy_file(fs::path(VORMNX_EXAMPLES) / "pinned.kv3", work("models/pinned.kv3"));
    const mainJob::hostRunS result = run("convert models/pinned.kv3 --target out --export step");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(holds(result.output, "****")) << result.output;
    const std::vector<testSupport::stepNodeS> roots =
        testSupport::readStepTree(work("out/pinned.step"));
    ASSERT_EQ(roots.size(), 1U) << "the assembly is the one root";
    EXPECT_EQ(roots[0].product, "pinned");
    ASSERT_EQ(roots[0].children.size(), 2U);
    const testSupport::stepNodeS& base = roots[0].children[0];
    const testSupport::stepNodeS& pin = roots[0].children[1];
    EXPECT_EQ(base.product, "base");
    EXPECT_EQ(pin.product, "pin");
    EXPECT_FALSE(base.component.empty());
    EXPECT_FALSE(pin.component.empty());
    EXPECT_EQ(base.solidColours.size(), 1U);
    EXPECT_EQ(pin.solidColours.size(), 1U);
    const std::array<double, 3> pinAt{30, 20, 10};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(base.origin[k], 0, 1e-6) << k;
        EXPECT_NEAR(pin.origin[k], pinAt[k], 1e-6) << "the pin stands on its mate, " << k;
    }
}

// A FIFO or a device as the seed part (TemplateName), or a FIFO where the part file is, fails the
// model naming the file and what stands there; nothing blocks and nothing is read from it.
TEST_F(exchangeRun, aPipeOrDeviceAsAPartOrSeedPartFailsNamingIt) {
    const std::string plate = testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "plate.kv3");
    const std::string options = "CREAOPTSET(KEY(\"FILENAME\") VAL(\"plate.prt\"))";
    auto withSeed = [&](const std::string& seed) {
        std::string model = plate;
        const size_t at = model.find(options);
        return model.insert(at + options.size(),
                            " CREAOPTSET(KEY(\"TemplateName\") VAL(\"" + seed + "\"))");
    };
    ASSERT_EQ(::mkfifo(work("seed.prt").c_str(), 0600), 0);
    fs::create_directories(work("fifo"));
    ASSERT_EQ(::mkfifo(work("fifo/plate.prt").c_str(), 0600), 0);
    struct caseS {
        const char* label;
        std::string model;
        const char* target;
        std::string named;
        const char* what;
    };
    const caseS cases[] = {
        {"a device as the seed part", withSeed("/dev/zero"), "out", "/dev/zero", "a device"},
        {"a FIFO as the seed part", withSeed(work("seed.prt").string()), "out",
         work("seed.prt").string(), "a pipe (FIFO)"},
        {"a FIFO as the part file", plate, "fifo", work("fifo/plate.prt").string(),
         "a pipe (FIFO)"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(testSupport::writeFileBytes(work("models/plate.kv3"), c.model));
        const mainJob::hostRunS result =
            run(std::string("convert models/plate.kv3 --target ") + c.target);
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_TRUE(holds(result.output, "'" + c.named + "' is " + c.what)) << result.output;
        EXPECT_TRUE(holds(result.output, "models/plate.kv3:")) << result.output;
    }
    EXPECT_FALSE(fs::exists(work("out/plate.prt")));
}
