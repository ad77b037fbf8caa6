// The main job where units meet: assemblies whose members are written or built in other units
// than the assembly (inch assemblies of millimetre and unit-less members, a millimetre assembly
// of inch members, a unit-less sub-assembly), each converted by the built nxhost from a working
// folder of the test's own and every saved part reopened in a new NX session and measured in
// millimetres, a simplified assembly's one part too; unit numbers that name no unit, refused at
// their PARTPREFS or ASMPREFS line before any part is written; and sketch points, sweep sections
// and members outside NX's modelling cube in the part's or assembly's unit, refused at their line.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include "uf_part.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace unitMixes {
namespace {

namespace fs = std::filesystem;
using mainJob::contains;
using mainJob::hostRunS;
using mainJob::lineOf;

constexpr double kMillimetresPerInch = 25.4;

class mainJobUnitsTest : public mainJob::userFolderTest {
protected:
    hostRunS convert(const std::string& name, const std::string& text) const {
        return convertInto(name, text, "out");
    }
};

// A block of the given sides (in the model's own numbers) as a PART with the given preferences
// ("" for none at all).
std::string block(const std::string& name, const std::string& prefs, double x, double y, double z) {
    const std::string sx = std::to_string(x);
    const std::string sy = std::to_string(y);
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n" + (prefs.empty() ? "" : "  PARTPREFS(" + prefs + ")\n") +
           "  ITEMS(\n    SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) "
           "LOOP(LINE(POINT(0 "
           "0) POINT(" +
           sx + " 0)) LINE(POINT(" + sx + " 0) POINT(" + sx + " " + sy + ")) LINE(POINT(" + sx +
           " " + sy + ") POINT(0 " + sy + ")) LINE(POINT(0 " + sy +
           ") POINT(0 0))))\n    BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\") PARAM(" +
           std::to_string(z) + " 0.0 0.0))\n  )\n)\n";
}

std::string member(const std::string& name, double along, const std::string& document) {
    return "MEMBER(\n  NAME(\"" + name + "\")\n  MAT(1 0 0 0 0 1 0 0 0 0 1 0 " +
           std::to_string(along) + " 0 0 1)\n" + document + ")\n";
}

std::string assembly(const std::string& name, const std::string& prefs,
                     const std::string& members) {
    return "ASSEMBLY(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  ASMPREFS(" + prefs + ")\n" + members + ")\n";
}

double millimetresPerUnit(int units) {
    return units == UF_PART_ENGLISH ? kMillimetresPerInch : 1.0;
}

// A member as it must come out: its part file, the unit NX gives it, its block's volume in
// mm^3 and its component's place along X in mm.
struct memberOutS {
    std::string file;
    int units;
    double volume;
    double along;
};

struct mixCaseS {
    const char* label;
    const char* name; // of the assembly and its model
    std::string text;
    int assemblyUnits;
    std::vector<memberOutS> members;
    bool warnsUnitBase = false; // a member's UNITBASE alone, told at its own PARTPREFS line
};

constexpr double kBlockVolume = 100.0 * 50.0 * 10.0; // mm^3

// Each member's part keeps the size its model gives, whatever unit the assembly is built in,
// and stands where its MAT places it.
TEST_F(mainJobUnitsTest, membersKeepTheirSizeAndPlaceAcrossTheAssemblysUnit) {
    const std::string inchAsm = "UNITBASE(1) DESIGNUNITBASE(25.4)";
    const double inchBlock =
        4.0 * 2.0 * 0.5 * kMillimetresPerInch * kMillimetresPerInch * kMillimetresPerInch;
    const mixCaseS cases[] = {
        {"an inch assembly of a millimetre member, a unit-less one and one without PARTPREFS",
         "inchA",
         assembly("inchA", inchAsm,
                  member("mm", 0, block("mmA", "UNITBASE(1) DESIGNUNITBASE(1)", 100, 50, 10)) +
                      member("plain", 254, block("plainA", "UNITBASE(1)", 100, 50, 10)) +
                      member("bare", 508, block("bareA", "", 100, 50, 10))),
         UF_PART_ENGLISH,
         {{"mmA.prt", UF_PART_METRIC, kBlockVolume, 0},
          {"plainA.prt", UF_PART_ENGLISH, kBlockVolume, 254},
          {"bareA.prt", UF_PART_ENGLISH, kBlockVolume, 508}}},
        {"an assembly written and built in inches of a unit-less member",
         "inchB",
         assembly("inchB", "UNITBASE(25.4) DESIGNUNITBASE(25.4)",
                  member("plain", 10, block("plainB", "UNITBASE(1)", 100, 50, 10))),
         UF_PART_ENGLISH,
         {{"plainB.prt", UF_PART_ENGLISH, kBlockVolume, 254}}},
        {"a millimetre assembly of inch members, one naming no design unit",
         "mmC",
         assembly(
             "mmC", "UNITBASE(1) DESIGNUNITBASE(1)",
             member("inch", 0, block("inchC", "UNITBASE(25.4) DESIGNUNITBASE(25.4)", 4, 2, 0.5)) +
                 member("written", 300, block("writtenC", "UNITBASE(25.4)", 4, 2, 0.5))),
         UF_PART_METRIC,
         {{"inchC.prt", UF_PART_ENGLISH, inchBlock, 0},
          {"writtenC.prt", UF_PART_METRIC, inchBlock, 300}}},
        {"an inch assembly of a unit-less sub-assembly of a unit-less part",
         "inchD",
         assembly(
             "inchD", inchAsm,
             member("sub", 127,
                    assembly("subD", "UNITBASE(1)",
                             member("plain", 254, block("plainD", "UNITBASE(1)", 100, 50, 10))))),
         UF_PART_ENGLISH,
         {{"subD.prt", UF_PART_ENGLISH, 0.0, 127},
          {"plainD.prt", UF_PART_ENGLISH, kBlockVolume, 381}}},
        {"an assembly naming no design unit of a member written in inches without one",
         "plainE",
         assembly("plainE", "UNITBASE(1)",
                  member("written", 300, block("writtenE", "UNITBASE(25.4)", 100, 50, 10))),
         UF_PART_METRIC,
         {{"writtenE.prt", UF_PART_METRIC, kBlockVolume, 300}},
         true},
    };
    for (const mixCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(work("out"));
        const std::string name = c.name;
        const hostRunS converted = convert(name, c.text);
        ASSERT_EQ(converted.exitCode, 0) << converted.output;
        EXPECT_TRUE(mainJob::startsWith(converted.lines[0], "[1/1] " + name + ".kv3 ... ok"))
            << converted.output;
        const std::string told = "UNITBASE(25.4) rescales only together with DESIGNUNITBASE";
        EXPECT_EQ(contains(converted.output, told), c.warnsUnitBase) << converted.output;
        if (c.warnsUnitBase) {
            EXPECT_TRUE(contains(converted.output,
                                 "at " + work("models/" + name + ".kv3").string() + ":" +
                                     std::to_string(lineOf(c.text, "PARTPREFS(")) + ": PARTPREFS"))
                << converted.output;
        }
        const mainJob::savedPartS top = mainJob::reopen(work("out/" + name + ".prt"));
        ASSERT_TRUE(top.opened) << top.error;
        EXPECT_EQ(top.units, c.assemblyUnits);
        const double topScale = millimetresPerUnit(top.units);
        for (const memberOutS& wanted : c.members) {
            const mainJob::savedPartS part = mainJob::reopen(work("out/" + wanted.file));
            ASSERT_TRUE(part.opened) << wanted.file << ": " << part.error;
            EXPECT_EQ(part.units, wanted.units) << wanted.file;
            const double scale = millimetresPerUnit(part.units);
            if (wanted.volume > 0.0) {
                ASSERT_EQ(part.bodies.size(), 1U) << wanted.file;
                EXPECT_NEAR(part.bodies[0].volume * scale * scale * scale, wanted.volume,
                            1e-6 * wanted.volume)
                    << wanted.file << ": volume in mm^3";
            }
        }
        // The top assembly's components, a sub-assembly's too, stand in the assembly's units
        // where the MATs place them.
        const mainJob::savedPartS reopened = mainJob::reopen(work("out/" + name + ".prt"));
        ASSERT_TRUE(reopened.opened) << reopened.error;
        ASSERT_FALSE(reopened.components.empty());
        for (const mainJob::componentS& component : reopened.components) {
            const std::string file = fs::path(component.file).filename().string();
            for (const memberOutS& wanted : c.members) {
                if (wanted.file == file) {
                    EXPECT_NEAR(component.origin[0] * topScale, wanted.along, 1e-6) << file;
                }
            }
        }
    }
}

// A body of the one simplified part as it must come out: its volume in mm^3 and where its
// block starts along X in mm.
struct simplifiedBodyS {
    double volume;
    double along;
};

// With simplifyAssemblies 1 every member's body lies in the one part, which has one unit: a
// member naming a design unit other than that part's keeps the size its model gives and stands
// where its MAT places it.
TEST_F(mainJobUnitsTest, aSimplifiedAssemblyHoldsEveryMemberInItsOneUnit) {
    const double inchBlock =
        4.0 * 2.0 * 0.5 * kMillimetresPerInch * kMillimetresPerInch * kMillimetresPerInch;
    const std::string inchMember = "UNITBASE(25.4) DESIGNUNITBASE(25.4)";
    struct caseS {
        const char* label;
        const char* name;
        std::string prefs; // of the assembly
        std::string members;
        int units;                           // of the one part
        std::vector<simplifiedBodyS> bodies; // in the order of their place along X
    };
    const caseS cases[] = {
        {"an inch assembly of a millimetre member and a unit-less one",
         "simpleInch",
         "UNITBASE(1) DESIGNUNITBASE(25.4)",
         member("mm", 0, block("mmS", "UNITBASE(1) DESIGNUNITBASE(1)", 100, 50, 10)) +
             member("plain", 254, block("plainS", "UNITBASE(1)", 100, 50, 10)),
         UF_PART_ENGLISH,
         {{kBlockVolume, 0}, {kBlockVolume, 254}}},
        {"a millimetre assembly of an inch member and a millimetre one",
         "simpleMm",
         "UNITBASE(1) DESIGNUNITBASE(1)",
         member("inch", 0, block("inchS", inchMember, 4, 2, 0.5)) +
             member("mm", 300, block("mmT", "UNITBASE(1) DESIGNUNITBASE(1)", 100, 50, 10)),
         UF_PART_METRIC,
         {{inchBlock, 0}, {kBlockVolume, 300}}},
        {"an assembly naming no design unit of an inch member",
         "simplePlain",
         "UNITBASE(1)",
         member("inch", 200, block("inchU", inchMember, 4, 2, 0.5)),
         UF_PART_METRIC,
         {{inchBlock, 200}}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(work("out"));
        const std::string name = c.name;
        const std::string text = "ASSEMBLY(\n  NAME(\"" + name +
                                 "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
                                 "VAL(\"" +
                                 name +
                                 ".prt\")) CREAOPTSET(KEY(\"simplifyAssemblies\") VAL(\"1\"))))\n"
                                 "  ASMPREFS(" +
                                 c.prefs + ")\n" + c.members + ")\n";
        const hostRunS converted = convert(name, text);
        ASSERT_EQ(converted.exitCode, 0) << converted.output;
        EXPECT_TRUE(mainJob::startsWith(converted.lines[0], "[1/1] " + name + ".kv3 ... ok"))
            << converted.output;
        const mainJob::savedPartS part = mainJob::reopen(work("out/" + name + ".prt"));
        ASSERT_TRUE(part.opened) << part.error;
        EXPECT_EQ(part.units, c.units);
        EXPECT_TRUE(part.components.empty());
        ASSERT_EQ(part.bodies.size(), c.bodies.size());
        std::vector<mainJob::bodyS> bodies = part.bodies;
        std::sort(
            bodies.begin(), bodies.end(),
            [](const mainJob::bodyS& a, const mainJob::bodyS& b) { return a.box[0] < b.box[0]; });
        const double scale = millimetresPerUnit(part.units);
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_NEAR(bodies[i].volume * scale * scale * scale, c.bodies[i].volume,
                        1e-6 * c.bodies[i].volume)
                << "body " << i << ": volume in mm^3";
            EXPECT_NEAR(bodies[i].box[0] * scale, c.bodies[i].along, 1e-6) << "body " << i;
        }
    }
}

// A UNITBASE or DESIGNUNITBASE that names no length unit stops the conversion at its
// preferences' line, the member's own too, before any part file is written.
TEST_F(mainJobUnitsTest, aUnitNumberThatNamesNoUnitIsRefusedAtItsPreferencesLine) {
    struct caseS {
        const char* label;
        std::string prefs;
        bool inMember;
        const char* fault;
    };
    const char* const notPositive = "is no finite number above 0";
    const char* const noNumber = "holds no single number";
    const caseS cases[] = {
        {"a negative unit", "UNITBASE(-25.4) DESIGNUNITBASE(25.4)", false, notPositive},
        {"a unit of 0", "UNITBASE(0)", false, notPositive},
        {"an empty unit", "UNITBASE()", false, noNumber},
        {"a word", "UNITBASE(INCH)", false, noNumber},
        {"not a number", "UNITBASE(nan)", false, noNumber},
        {"a text", "UNITBASE(\"25.4\")", false, noNumber},
        {"two numbers", "UNITBASE(25.4 1)", false, noNumber},
        {"a unit beyond NX's modelling cube", "UNITBASE(1e300) DESIGNUNITBASE(1)", false,
         "is longer than NX's modelling cube (1000000 mm)"},
        {"a negative design unit", "UNITBASE(25.4) DESIGNUNITBASE(-25.4)", false, notPositive},
        {"a design unit of 0", "UNITBASE(1) DESIGNUNITBASE(0)", false, notPositive},
        {"a design unit NX has no parts of", "UNITBASE(1) DESIGNUNITBASE(10)", false,
         "names no unit NX makes a part in: 1 (millimetres) or 25.4 (inches)"},
        {"a member's negative unit", "UNITBASE(-1)", true, notPositive},
        {"the assembly's own design unit of 0", "", true, notPositive},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "unit" + std::to_string(index++);
        std::string text = block(name, c.prefs, 100, 50, 10);
        const char* keyword = "PARTPREFS";
        if (c.inMember) {
            const bool ownAsm = c.prefs.empty();
            text =
                assembly(name + "asm", ownAsm ? "UNITBASE(1) DESIGNUNITBASE(0)" : "UNITBASE(1)",
                         member("m", 0, ownAsm ? block(name, "UNITBASE(1)", 100, 50, 10) : text));
            keyword = ownAsm ? "ASMPREFS" : "PARTPREFS";
        }
        fs::remove_all(work("out"));
        const hostRunS converted = convert(name, text);
        EXPECT_EQ(converted.exitCode, 1) << converted.output;
        EXPECT_TRUE(contains(converted.output, c.fault)) << converted.output;
        EXPECT_TRUE(contains(converted.output, "a unit is the length of one model unit in "
                                               "millimetres, 1 for millimetres and 25.4 for "
                                               "inches"))
            << converted.output;
        EXPECT_TRUE(contains(converted.output,
                             "at " + work("models/" + name + ".kv3").string() + ":" +
                                 std::to_string(lineOf(text, keyword + std::string("("))) + ": " +
                                 keyword))
            << converted.output;
        for (const std::string& file : mainJob::filesBelow(work("out"))) {
            EXPECT_NE(fs::path(file).extension(), ".prt") << file;
        }
    }
}

// A small square sketch at the given place (in the model's numbers) extruded by 10: a part of
// the given preferences.
std::string squareAt(const std::string& name, const std::string& prefs, const std::string& along,
                     const std::string& lastCorner = "10 10") {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  PARTPREFS(" + prefs +
           ")\n  ITEMS(\n    SKETCH(NAME(\"far\")\n      MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + along +
           " 1)\n      LOOP(LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(" + lastCorner +
           ")) LINE(POINT(" + lastCorner +
           ") POINT(0 10)) LINE(POINT(0 10) POINT(0 "
           "0)))\n    )\n    BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"far\") PARAM(10.0 0.0 0.0))\n  "
           ")\n)\n";
}

// examples/sweep.kv3 with its top section's MAT and one corner as given.
std::string sweepWithTop(const std::string& matrix, const std::string& corner) {
    std::string model = testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "sweep.kv3");
    const std::string mat = "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 30 1)";
    model.replace(model.find(mat), mat.size(), "MAT(" + matrix + ")");
    const std::string line = "LINE(POINT(30 10) POINT(30 30))";
    model.replace(model.find(line), line.size(), "LINE(POINT(30 10) POINT(" + corner + "))");
    return model;
}

// A sketch point (a sweep's section too) or a member that lies outside NX's modelling cube of
// +-500000 mm, in the part's or assembly's unit, is refused with its node and line before
// anything is written; one just inside is built.
TEST_F(mainJobUnitsTest, aPointOrMemberOutsideTheModellingCubeIsRefusedAtItsLine) {
    const std::string inchPrefs = "UNITBASE(25.4) DESIGNUNITBASE(25.4)";
    const std::string mmAsm = "UNITBASE(1) DESIGNUNITBASE(1)";
    struct caseS {
        const char* label;
        std::string text;
        std::string node;  // the refused node's text, "" when the model converts
        std::string where; // the keyword and NAME the refusal names
        const char* what;
    };
    const caseS cases[] = {
        {"a sweep section 1e7 mm up", sweepWithTop("1 0 0 0 0 1 0 0 0 0 1 0 0 0 1e7 1", "30 30"),
         "SKETCH(\n      NAME(\"top\")", "SKETCH \"top\"", "lies at (10, 10, 1e+07)"},
        {"a sweep section's corner 3,000 km away",
         sweepWithTop("1 0 0 0 0 1 0 0 0 0 1 0 0 0 30 1", "3e9 30"), "SKETCH(\n      NAME(\"top\")",
         "SKETCH \"top\"", "lies at (3e+09, 30, 30)"},
        {"an inch sketch 20000 in away", squareAt("farInch", inchPrefs, "20000 0 0"),
         "SKETCH(NAME(\"far\")", "SKETCH \"far\"", "lies at (20000, 0, 0)"},
        {"a circle of radius 600 m about the origin",
         "PART(\n  NAME(\"wide\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
         "VAL(\"wide.prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    SKETCH(NAME(\"disc\") "
         "MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(CIRCLE(POINT(0 0) RAD(600000))))\n    "
         "BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"disc\") PARAM(10.0 0.0 0.0))\n  )\n)\n",
         "SKETCH(NAME(\"disc\")", "SKETCH \"disc\"",
         "lies at (0, 0, 0) with its circle of radius 600000"},
        {"an inch sketch 19000 in away", squareAt("nearInch", inchPrefs, "19000 0 0"), "", "", ""},
        {"a member 3,000 km away",
         assembly("farAsm", mmAsm,
                  member("far", 3e9, block("farMember", "UNITBASE(1)", 100, 50, 10))),
         "MEMBER(\n  NAME(\"far\")", "MEMBER \"far\"", "is placed at (3e+09, 0, 0) mm"},
        {"a member 20000 in away in an inch assembly",
         assembly("farInchAsm", "UNITBASE(25.4) DESIGNUNITBASE(25.4)",
                  member("far", 20000, block("farInchMember", "UNITBASE(1)", 100, 50, 10))),
         "MEMBER(\n  NAME(\"far\")", "MEMBER \"far\"", "is placed at (508000, 0, 0) mm"},
        {"a member 300 m away in a sub-assembly 254 m away",
         assembly("farNest", "UNITBASE(25.4) DESIGNUNITBASE(25.4)",
                  member("sub", 10000,
                         assembly("farSub", "UNITBASE(1)",
                                  member("inner", 300000,
                                         block("farInner", "UNITBASE(1)", 100, 50, 10))))),
         "MEMBER(\n  NAME(\"inner\")", "MEMBER \"inner\"", "is placed at (554000, 0, 0) mm"},
        {"a member 600 m away in its sub-assembly's own part, 300 m back in the whole",
         assembly("backNest", mmAsm,
                  member("sub", -300000,
                         assembly("farOwnSub", "UNITBASE(1)",
                                  member("inner", 600000,
                                         block("farOwnInner", "UNITBASE(1)", 100, 50, 10))))),
         "MEMBER(\n  NAME(\"inner\")", "MEMBER \"inner\"",
         "is placed at (600000, 0, 0) mm in the part of ASSEMBLY \"farOwnSub\" (line 8)"},
        {"a member 19000 in away in an inch assembly",
         assembly("nearInchAsm", "UNITBASE(25.4) DESIGNUNITBASE(25.4)",
                  member("near", 19000, block("nearInchMember", "UNITBASE(1)", 100, 50, 10))),
         "", "", ""},
    };
    int index = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "cube" + std::to_string(index++);
        fs::remove_all(work("out"));
        const hostRunS converted = convert(name, c.text);
        if (c.node.empty()) {
            EXPECT_EQ(converted.exitCode, 0) << converted.output;
            continue;
        }
        EXPECT_EQ(converted.exitCode, 1) << converted.output;
        EXPECT_TRUE(contains(converted.output, c.what)) << converted.output;
        EXPECT_TRUE(contains(converted.output, "outside NX's modelling")) << converted.output;
        const size_t at = c.text.find(c.node);
        ASSERT_NE(at, std::string::npos) << c.node;
        const size_t line =
            static_cast<size_t>(std::count(
                c.text.begin(), c.text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) +
            1;
        EXPECT_TRUE(contains(converted.output, "at " + work("models/" + name + ".kv3").string() +
                                                   ":" + std::to_string(line) + ": " + c.where))
            << converted.output;
        for (const std::string& file : mainJob::filesBelow(work("out"))) {
            EXPECT_NE(fs::path(file).extension(), ".prt") << file;
        }
    }
}

} // namespace
} // namespace unitMixes
