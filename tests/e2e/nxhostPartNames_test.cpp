// nxhost convert of models whose documents name their part files in ways a person writes them:
// a FILENAME with a folder, blanks or a dot at its end (saved under the part file name, told at
// its line), a member's PART that asks to be built into NX's work part, and a member naming its
// sub-assembly's own file after a sibling. Run as a user runs it (relative paths, a fresh
// process per run, a retry, with and without --overwrite), the saved parts and STL files
// measured.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "exportFiles.h"

namespace partNames {
namespace {

namespace fs = std::filesystem;
using mainJob::contains;
using mainJob::hostRunS;
using mainJob::replacedIn;

using mainJob::kPinnedVolume;
using mainJob::kPinVolume;
using mainJob::kPlateVolume;

class nxhostPartNamesTest : public mainJob::userFolderTest {
protected:
    void SetUp() override {
        userFolderTest::SetUp();
        copyExamples({"plate.kv3", "pinned.kv3"});
    }

    // The volume of the one body of the part file below "out", reopened; -1 when it does not
    // open or holds another number of bodies.
    double bodyVolume(const std::string& file) const {
        const mainJob::savedPartS part = mainJob::reopen(work("out/" + file));
        return part.opened && part.bodies.size() == 1 ? part.bodies[0].volume : -1.0;
    }
};

// A FILENAME whose part file name is not what it says (a folder, blanks before it, a dot at its
// end) is saved as that part file name in the target, with a warning at the PART's line naming
// both; a name with ".." that stays where it starts is such a name too, one that climbs above
// it is refused. The retry keeps the part, --overwrite builds it again, each told again.
TEST_F(nxhostPartNamesTest, aChangedFileNameIsSavedAsItsPartFileAndToldAtItsLine) {
    const std::string plate = model("plate.kv3");
    const std::string given = "VAL(\"plate.prt\")";
    const size_t line = mainJob::lineOf(plate, "PART(");
    struct caseS {
        const char* label;
        const char* fileName;
        const char* told; // the change told, "" when none is
    };
    const caseS cases[] = {
        {"a folder", "sub/x.prt", "its folder 'sub' is left out"},
        {"blanks before it", "  x.prt", "the blanks before it are left out"},
        {"a dot at its end", "x.prt.", "the dot at its end is left out"},
        {"a '..' that stays where it starts", "sub/../x.prt", "its folder 'sub/..' is left out"},
        {"the name as it is", "x.prt", ""},
        {"blanks after it", "x.prt  ", ""},
    };
    for (const caseS& c : cases) {
        const std::string warning =
            std::string("FILENAME '") + c.fileName + "' is saved as 'x.prt': " + c.told;
        std::string fileName = c.fileName;
        writeModel("x.kv3", replacedIn(plate, given, "VAL(\"" + fileName + "\")"));
        fs::remove_all(work("out"));
        for (const char* attempt : {"first", "retry", "--overwrite"}) {
            const std::string label = std::string(c.label) + ", " + attempt;
            const bool overwrite = std::string(attempt) == "--overwrite";
            const hostRunS converted = run(std::string("convert models/x.kv3 --target out") +
                                           (overwrite ? " --overwrite" : "") + " --export stl");
            EXPECT_EQ(converted.exitCode, 0) << label << ": " << converted.output;
            const bool built = std::string(attempt) != "retry";
            EXPECT_TRUE(contains(converted.lines[0], built ? "ok" : "kept: " + out("x.prt")))
                << label << ": " << converted.output;
            // The retry that finds the part tells the name it looked for too.
            EXPECT_EQ(contains(converted.output, "FILENAME '"), *c.told != '\0')
                << label << ": " << converted.output;
            if (*c.told != '\0') {
                EXPECT_TRUE(contains(converted.output, warning))
                    << label << ": " << converted.output;
                EXPECT_TRUE(contains(converted.output, "at " + work("models/x.kv3").string() + ":" +
                                                           std::to_string(line) +
                                                           ": PART \"plate\""))
                    << label << ": " << converted.output;
            }
            EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{"x.prt"}) << label;
            EXPECT_NEAR(bodyVolume("x.prt"), kPlateVolume, 0.5) << label;
            EXPECT_NEAR(testSupport::stlVolume(work("out/x.stl")), kPlateVolume, 50.0) << label;
        }
    }
    // A name that climbs above where it starts is refused, nothing written.
    writeModel("x.kv3", replacedIn(plate, given, "VAL(\"sub/../../x.prt\")"));
    fs::remove_all(work("out"));
    const hostRunS refused = run("convert models/x.kv3 --target out");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_TRUE(contains(refused.output, "file name 'sub/../../x.prt' leaves the target folder"))
        << refused.output;
    EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{});
}

// A PART member that sets simplifyAssemblies (which builds a PART into NX's work part) in an
// assembly that is not simplified is refused at its line before anything is built, whichever
// member it is and at whatever level; nothing is written, and parts built before stay as they
// were, --overwrite or not. The option on the ASSEMBLY builds its one part of both members.
TEST_F(nxhostPartNamesTest, aMemberBuiltIntoTheWorkPartIsRefusedAtItsLine) {
    const std::string pinned = model("pinned.kv3");
    const std::string simplify = "CREAOPTSET(KEY(\"simplifyAssemblies\") VAL(\"1\"))";
    const auto simplified = [&](const std::string& fileName) {
        return replacedIn(pinned, "VAL(\"" + fileName + "\"))",
                          "VAL(\"" + fileName + "\")) " + simplify);
    };
    const std::string outer =
        "ASSEMBLY(NAME(\"outer\") "
        "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"outer.prt\"))))\n"
        "MEMBER(NAME(\"sub\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n";
    const std::string nestedPin = simplified("pin.prt");
    writeModel("firstMember.kv3", simplified("base.prt"));
    writeModel("laterMember.kv3", simplified("pin.prt"));
    writeModel("nestedMember.kv3", outer + nestedPin.substr(nestedPin.find("ASSEMBLY(")) + "))\n");
    writeModel("wholeAssembly.kv3", simplified("pinned.prt"));
    const size_t base = mainJob::lineOf(pinned, "NAME(\"base\")") + 2;
    const size_t pin = mainJob::lineOf(pinned, "NAME(\"pin\")") + 2;
    const size_t nestedPinLine = pin - mainJob::lineOf(pinned, "ASSEMBLY(") + 3;
    struct caseS {
        const char* label;
        const char* model;
        const char* part;   // the PART refused
        size_t line;        // its line
        const char* holder; // its ASSEMBLY and that one's line
    };
    const caseS cases[] = {
        {"the first member", "firstMember", "base", base, "ASSEMBLY \"pinned\" (line 11)"},
        {"a later member", "laterMember", "pin", pin, "ASSEMBLY \"pinned\" (line 11)"},
        {"a member of a sub-assembly", "nestedMember", "pin", nestedPinLine,
         "ASSEMBLY \"pinned\" (line 3)"},
    };
    for (const caseS& c : cases) {
        const std::string file = "models/" + std::string(c.model) + ".kv3";
        const std::string told = "PART \"" + std::string(c.part) + "\" (line " +
                                 std::to_string(c.line) +
                                 ") sets simplifyAssemblies, which builds a PART into NX's work "
                                 "part, but as a member of " +
                                 c.holder +
                                 " it is built into a part file of its own: nothing "
                                 "was built";
        const std::string at = "at " + work(file).string() + ":" + std::to_string(c.line) +
                               ": PART \"" + c.part + "\"";
        fs::remove_all(work("out"));
        for (const char* attempt : {"first", "retry", "--overwrite"}) {
            const std::string label = std::string(c.label) + ", " + attempt;
            const std::string options = std::string(attempt) == "--overwrite"
                                            ? " --overwrite --export stl"
                                            : " --export stl";
            const hostRunS refused = run("convert " + file + " --target out" + options);
            EXPECT_EQ(refused.exitCode, 1) << label << ": " << refused.output;
            EXPECT_TRUE(contains(refused.output, told)) << label << ": " << refused.output;
            EXPECT_TRUE(contains(refused.output, at)) << label << ": " << refused.output;
            EXPECT_FALSE(contains(refused.output, "removed ")) << label << ": " << refused.output;
            EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{}) << label;
        }
    }
    // Over the parts of the example built before, --overwrite leaves them as they were.
    fs::remove_all(work("out"));
    ASSERT_EQ(run("convert models/pinned.kv3 --target out").exitCode, 0);
    writeModel("pinned.kv3", simplified("pin.prt"));
    const hostRunS over = run("convert models/pinned.kv3 --target out --overwrite");
    EXPECT_EQ(over.exitCode, 1) << over.output;
    EXPECT_NEAR(bodyVolume("pin.prt"), kPinVolume, 0.5);
    const mainJob::savedPartS assembly = mainJob::reopen(work("out/pinned.prt"));
    ASSERT_EQ(assembly.components.size(), 2u) << over.output;
    EXPECT_EQ(fs::path(assembly.components[1].file).filename(), "pin.prt");
    // The option on the ASSEMBLY: its one part holds the plate and the pin, no components.
    for (const char* attempt : {"first", "retry"}) {
        fs::remove_all(work("whole"));
        const hostRunS whole = run("convert models/wholeAssembly.kv3 --target whole --export stl");
        EXPECT_EQ(whole.exitCode, 0) << attempt << ": " << whole.output;
        EXPECT_NEAR(testSupport::stlVolume(work("whole/pinned.stl")), kPinnedVolume, 60.0)
            << attempt;
        EXPECT_EQ(mainJob::filesBelow(work("whole")),
                  (std::vector<std::string>{"pinned.prt", "pinned.stl"}))
            << attempt;
    }
}

// A member naming the part file of the sub-assembly holding it is refused before anything is
// built, also when a sibling member of the outer assembly comes first: nothing is written, and
// so nothing is removed.
TEST_F(nxhostPartNamesTest, aMemberOfItsSubAssemblysFileIsRefusedBeforeASiblingIsBuilt) {
    const std::string pinned = model("pinned.kv3");
    const std::string selfish =
        replacedIn(replacedIn(pinned, "VAL(\"base.prt\")", "VAL(\"selfish.prt\")"),
                   "VAL(\"pinned.prt\")", "VAL(\"selfish.prt\")");
    std::string plate = model("plate.kv3");
    plate = plate.substr(plate.find("PART("));
    const std::string outer =
        "ASSEMBLY(NAME(\"outer\") "
        "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"outer.prt\"))))\n"
        "MEMBER(NAME(\"sibling\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n" +
        plate + ")\nMEMBER(NAME(\"sub\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 100 1)\n" +
        selfish.substr(selfish.find("ASSEMBLY(")) + "))\n";
    writeModel("outer.kv3", outer);
    const size_t base = mainJob::lineOf(outer, "NAME(\"base\")") + 2;
    const size_t sub = mainJob::lineOf(outer, "NAME(\"pinned\")") - 1;
    for (const char* attempt : {"first", "retry", "--overwrite"}) {
        const hostRunS refused = run(std::string("convert models/outer.kv3 --target out") +
                                     (std::string(attempt) == "--overwrite" ? " --overwrite" : ""));
        EXPECT_EQ(refused.exitCode, 1) << attempt << ": " << refused.output;
        EXPECT_TRUE(contains(refused.output, "PART \"base\" (line " + std::to_string(base) +
                                                 ") names the part file '" + out("selfish.prt") +
                                                 "' of its ASSEMBLY \"pinned\" (line " +
                                                 std::to_string(sub) + ")"))
            << attempt << ": " << refused.output;
        EXPECT_FALSE(contains(refused.output, "removed ")) << attempt << ": " << refused.output;
        EXPECT_EQ(partFilesBelowOut(), std::vector<std::string>{}) << attempt;
    }
}

} // namespace
} // namespace partNames
