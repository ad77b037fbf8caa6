// The main job where a model reads other than its writer meant: a MAT that is no 4x4 matrix, a
// unit base without a design unit, a rotation centre that is no 2D point, a part or assembly
// that builds nothing, two members naming one part file, a FILENAME that names no file. Each is
// converted by the built nxhost from a working folder of the test's own (relative paths, a
// fresh process per run): the file's line says ok with its warnings counted (or failed), the
// warning names what was read and where (file, line, node), and the saved part is reopened and
// measured where its geometry matters.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include "uf_part.h"

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace modelWarnings {
namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;

constexpr double kPi = 3.14159265358979323846;

using mainJob::contains;
using mainJob::lineOf;
using mainJob::startsWith;

// A working folder with "models" for the models the tests write and "tmp", the TEMP of every
// run.
class mainJobModelWarningsTest : public mainJob::userFolderTest {
protected:
    hostRunS convert(const std::string& name, const std::string& text) const {
        return convertInto(name, text, "out");
    }
};

// The lines printed after the file's line hold the expected lines one after the other.
// "@FILE" in them stands for the model's absolute path.
void expectLinesInOrder(const hostRunS& run, std::vector<std::string> expected,
                        const std::string& file, const std::string& label) {
    size_t next = 0;
    for (size_t i = 1; i < run.lines.size() && next < expected.size(); ++i) {
        const std::string wanted = std::regex_replace(expected[next], std::regex("@FILE"), file);
        if (run.lines[i] == wanted || (next > 0 && startsWith(run.lines[i], wanted))) {
            ++next;
        } else if (next > 0) {
            break;
        }
    }
    EXPECT_EQ(next, expected.size()) << label << ": " << run.output;
}

// "[1/1] NAME.kv3 ... ok (N warnings): ..." with N the warning lines printed; exit 0.
void expectOkWithWarnings(const hostRunS& run, const std::string& name, const std::string& label) {
    EXPECT_EQ(run.exitCode, 0) << label << ": " << run.output;
    ASSERT_FALSE(run.lines.empty()) << label;
    size_t printed = 0;
    for (const std::string& line : run.lines) {
        printed += startsWith(line, name + ".kv3: warning level ") ? 1 : 0;
    }
    EXPECT_GT(printed, 0U) << label << ": " << run.output;
    const std::string counted = std::to_string(printed) + (printed == 1 ? " warning" : " warnings");
    EXPECT_TRUE(startsWith(run.lines[0], "[1/1] " + name + ".kv3 ... ok (" + counted + "): "))
        << label << ": " << run.output;
}

const char* const kSquareLoop =
    "LOOP(LINE(POINT(0 0) POINT(100 0)) LINE(POINT(100 0) POINT(100 "
    "50)) LINE(POINT(100 50) POINT(0 50)) LINE(POINT(0 50) POINT(0 0)))";

// A 100 x 50 x 10 plate (sketch "sk1" at the given MAT) with the given PARTPREFS, item list
// keyword and further items.
std::string plate(const std::string& name, const std::string& prefs, const std::string& matrix,
                  const std::string& itemsKeyword = "ITEMS", const std::string& more = "") {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))))\n  PARTPREFS(" + prefs + ")\n  " + itemsKeyword +
           "(\n    SKETCH(NAME(\"sk1\")\n      MAT(" + matrix + ")\n      " + kSquareLoop +
           ")\n    BASE(NAME(\"body\") TYP(EXTRUDE) USED(\"sk1\") PARAM(10.0 0.0 0.0))\n" + more +
           "  )\n)\n";
}

const char* const kIdentity = "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1";

// examples/flange.kv3's ring and bolt hole, patterned on five points of the bolt circle with
// the rotation centre written as given.
std::string flangeWithCentre(const std::string& centre) {
    return "PART(\n  NAME(\"centre\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
           "VAL(\"centre.prt\"))))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n    "
           "SKETCH(NAME(\"section\") "
           "MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1) LOOP(LINE(POINT(10 0) POINT(40 0)) LINE(POINT(40 "
           "0) POINT(40 10)) LINE(POINT(40 10) POINT(10 10)) LINE(POINT(10 10) POINT(10 0))) "
           "CENTER(POINT(0 0) POINT(0 10)))\n    BASE(NAME(\"ring\") TYP(ROTATE) USED(\"section\") "
           "PARAM(360.0 0.0 0.0))\n    SKETCH(NAME(\"bolt hole\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 "
           "10 1) SKETCHON(FACE(POINT3D(25 0 10) VEC3D(0 0 1))) LOOP(CIRCLE(POINT(25 0) "
           "RAD(4.0))))\n    CUT(NAME(\"HOLE1\") TYP(EXTRUDE) USED(\"bolt hole\") PARAM(10.0 1.0 "
           "0.0))\n    FEATPATTERN(\n      NAME(\"bolt circle\")\n      FPBASEFEAT(NAME(\"HOLE1\") "
           "POINT3D(25 0 10))\n      FPSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)\n        "
           "FPSKETCHPOINTS(POINT(25 0) POINT(7.7254248593737 23.776412907379) "
           "POINT(-20.225424859374 14.694631307312) POINT(-20.225424859374 -14.694631307312) "
           "POINT(7.7254248593737 -23.776412907379))\n        FPSKETCHROTCP(" +
           centre + "))\n    )\n  )\n)\n";
}

// A member of one bolt: a cylinder of diameter 10 and the given length in its own part file.
std::string boltMember(const std::string& name, const std::string& file, int length,
                       const std::string& origin) {
    const std::string l = std::to_string(length);
    return "  MEMBER(\n    NAME(\"" + name + "\")\n    MAT(1 0 0 0 0 1 0 0 0 0 1 0 " + origin +
           " 1)\n    PART(NAME(\"" + name +
           "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
           "VAL(\"" +
           file +
           "\")))) PARTPREFS(UNITBASE(1)) ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 0 "
           "1 0 0 -1 0 0 0 0 0 1) LOOP(LINE(POINT(0 0) POINT(5 0)) LINE(POINT(5 0) POINT(5 " +
           l + ")) LINE(POINT(5 " + l + ") POINT(0 " + l + ")) LINE(POINT(0 " + l +
           ") POINT(0 0))) CENTER(POINT(0 0) POINT(0 " + l +
           "))) BASE(NAME(\"shank\") TYP(ROTATE) USED(\"s\") PARAM(360.0 0.0 0.0))))\n  )\n";
}

std::string assembly(const std::string& name, const std::string& members) {
    return "ASSEMBLY(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
           "VAL(\"" +
           name + ".prt\"))))\n  ASMPREFS(UNITBASE(1))\n" + members + ")\n";
}

// A MAT of 15 numbers reads as the identity: the sketch lies at the origin, and the warning
// names the MAT's line and the sketch it places.
TEST_F(mainJobModelWarningsTest, aMatOfOtherThanSixteenNumbersIsToldAtItsLine) {
    const std::string text = plate("fifteen", "UNITBASE(1)", "1 0 0 0 0 1 0 0 0 0 1 0 0 0 5");
    const hostRunS converted = convert("fifteen", text);
    expectOkWithWarnings(converted, "fifteen", "a MAT of 15");
    expectLinesInOrder(converted,
                       {"fifteen.kv3: warning level 50: Geometry engine: MAT holds 15 numbers, not "
                        "16: it reads as the identity (no turn, no move)",
                        "  at @FILE:" + std::to_string(lineOf(text, "MAT(")) + ": SKETCH \"sk1\""},
                       work("models/fifteen.kv3").string(), "a MAT of 15");
    const mainJob::savedPartS part = mainJob::reopen(work("out/fifteen.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    ASSERT_EQ(part.bodies.size(), 1U);
    EXPECT_NEAR(part.bodies[0].box[2], 0.0, 1e-6) << "the identity: the plate starts at z 0";
    EXPECT_NEAR(part.bodies[0].volume, 50000.0, 1e-6);

    // Sixteen numbers are read as they stand, without a word.
    const hostRunS sixteen = convert("sixteen", plate("sixteen", "UNITBASE(1)", kIdentity));
    EXPECT_EQ(sixteen.exitCode, 0) << sixteen.output;
    ASSERT_FALSE(sixteen.lines.empty());
    EXPECT_TRUE(startsWith(sixteen.lines[0], "[1/1] sixteen.kv3 ... ok: ")) << sixteen.output;
}

// UNITBASE(25.4) alone rescales nothing: the plate keeps its numbers as millimetres, and the
// PARTPREFS line says so. With DESIGNUNITBASE it becomes an inch part without a warning.
TEST_F(mainJobModelWarningsTest, aUnitBaseWithoutADesignUnitIsToldAtThePartPrefsLine) {
    const std::string text = plate("inchless", "UNITBASE(25.4)", kIdentity);
    const hostRunS converted = convert("inchless", text);
    expectOkWithWarnings(converted, "inchless", "UNITBASE alone");
    expectLinesInOrder(
        converted,
        {"inchless.kv3: warning level 50: Geometry engine; part 'inchless': UNITBASE(25.4) "
         "rescales only together with DESIGNUNITBASE: without it the numbers are built as they "
         "stand, in NX's initial units (DESIGNUNITBASE(25.4) makes an inch part of them, "
         "DESIGNUNITBASE(1) a millimetre one)",
         "  at @FILE:" + std::to_string(lineOf(text, "PARTPREFS(")) + ": PARTPREFS"},
        work("models/inchless.kv3").string(), "UNITBASE alone");
    mainJob::savedPartS part = mainJob::reopen(work("out/inchless.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    EXPECT_EQ(part.units, UF_PART_METRIC);
    ASSERT_EQ(part.bodies.size(), 1U);
    EXPECT_NEAR(part.bodies[0].box[3], 100.0, 1e-6) << "the numbers as they stand";

    const hostRunS inch =
        convert("inch", plate("inch", "UNITBASE(25.4) DESIGNUNITBASE(25.4)", kIdentity));
    EXPECT_EQ(inch.exitCode, 0) << inch.output;
    ASSERT_FALSE(inch.lines.empty());
    EXPECT_TRUE(startsWith(inch.lines[0], "[1/1] inch.kv3 ... ok: ")) << inch.output;
    part = mainJob::reopen(work("out/inch.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    EXPECT_EQ(part.units, UF_PART_ENGLISH);
    ASSERT_EQ(part.bodies.size(), 1U);
    EXPECT_NEAR(part.bodies[0].box[3], 100.0, 1e-6) << "100 inches";
}

// A rotation centre written as POINT(u v) inside FPSKETCHROTCP is no 2D point: it is told at the
// pattern's line, the circular pattern is not made from it, and its copies are built one by one:
// the flange still has its five holes.
TEST_F(mainJobModelWarningsTest, aRotationCentreThatIsNoPointIsToldAndThePatternResolved) {
    const std::string text = flangeWithCentre("POINT(0 0)");
    const hostRunS converted = convert("centre", text);
    expectOkWithWarnings(converted, "centre", "POINT in FPSKETCHROTCP");
    const std::string file = work("models/centre.kv3").string();
    expectLinesInOrder(
        converted,
        {"centre.kv3: warning level 50: Geometry engine; part 'centre': FPSKETCHROTCP at line " +
             std::to_string(lineOf(text, "FPSKETCHROTCP(")) +
             " is no 2D point (it must hold two numbers, u and v): the rotation centre reads as "
             "(0, 0)",
         "  at @FILE:" + std::to_string(lineOf(text, "FEATPATTERN(")) +
             ": FEATPATTERN \"bolt circle\""},
        file, "the unreadable centre");
    expectLinesInOrder(converted,
                       {"centre.kv3: warning level 50: Geometry engine; part 'centre': Failed to "
                        "create feature pattern 'bolt circle' for feature 'HOLE1'. The rotation "
                        "center point differs from the pattern sketch center point."},
                       file, "the pattern's own warning");
    const mainJob::savedPartS part = mainJob::reopen(work("out/centre.prt"));
    ASSERT_TRUE(part.opened) << part.error;
    ASSERT_EQ(part.bodies.size(), 1U);
    EXPECT_NEAR(part.bodies[0].volume, 14200.0 * kPi, 1e-6 * 14200.0 * kPi) << "five holes";

    // Two numbers are a rotation centre: at the circle's centre the pattern is one NX pattern.
    const hostRunS sound = convert(
        "sound", std::regex_replace(flangeWithCentre("0 0"), std::regex("centre"), "sound"));
    EXPECT_EQ(sound.exitCode, 0) << sound.output;
    EXPECT_FALSE(contains(sound.output, "FPSKETCHROTCP")) << sound.output;
    EXPECT_FALSE(contains(sound.output, "Failed to create feature pattern")) << sound.output;
}

// A part whose ITEMS is misspelt, or missing, and an assembly without a MEMBER build nothing:
// each is saved and its line says so with a warning at the document's line, never a bare ok.
TEST_F(mainJobModelWarningsTest, aDocumentThatBuildsNothingIsToldAtItsLine) {
    struct caseS {
        const char* label;
        const char* name;
        std::string text;
        std::string warning; // after "NAME.kv3: warning level 0: "
        const char* keyword; // of the document
    };
    const std::string partWarning =
        "the part holds no body and no feature: nothing of it was built (its features belong "
        "in ITEMS(...))";
    const caseS cases[] = {
        {"ITEMS misspelt", "itemless", plate("itemless", "UNITBASE(1)", kIdentity, "ITEM"),
         "Geometry engine; part 'itemless': " + partWarning, "PART"},
        {"no ITEMS", "bare",
         "PART(\n  NAME(\"bare\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
         "VAL(\"bare.prt\"))))\n  PARTPREFS(UNITBASE(1))\n)\n",
         "Geometry engine; part 'bare': " + partWarning, "PART"},
        {"an assembly without MEMBER", "lonely", assembly("lonely", ""),
         "Geometry engine; document '@OUT/lonely.prt': the assembly holds no component: none of "
         "its MEMBERs was added (its members belong in MEMBER(...) nodes of the ASSEMBLY)",
         "ASSEMBLY"},
    };
    for (const caseS& c : cases) {
        const hostRunS converted = convert(c.name, c.text);
        expectOkWithWarnings(converted, c.name, c.label);
        const std::string warning =
            std::regex_replace(c.warning, std::regex("@OUT"), work("out").string());
        expectLinesInOrder(converted,
                           {std::string(c.name) + ".kv3: warning level 0: " + warning,
                            "  at @FILE:1: " + std::string(c.keyword) + " \"" + c.name + "\""},
                           work("models/" + std::string(c.name) + ".kv3").string(), c.label);
        const mainJob::savedPartS part =
            mainJob::reopen(work("out/" + std::string(c.name) + ".prt"));
        ASSERT_TRUE(part.opened) << c.label << ": " << part.error;
        EXPECT_TRUE(part.bodies.empty()) << c.label;
        EXPECT_TRUE(part.components.empty()) << c.label;
    }
}

// Two members that name one FILENAME for different parts: the second is not built, and the
// warning names both members, their lines and the file. The same part twice is no news.
TEST_F(mainJobModelWarningsTest, twoMembersOfOneFileWithOtherPartsAreTold) {
    const std::string text =
        assembly("bolts", boltMember("short bolt", "bolt.prt", 20, "0 0 0") +
                              boltMember("long bolt", "bolt.prt", 40, "30 0 0"));
    const hostRunS converted = convert("bolts", text);
    expectOkWithWarnings(converted, "bolts", "two bolts of one file");
    const size_t first = lineOf(text, "MEMBER(");
    const size_t second = lineOf(text, "NAME(\"long bolt\")") - 1; // its MEMBER(
    const std::string bolt = work("out/bolt.prt").string();
    expectLinesInOrder(
        converted,
        {"bolts.kv3: warning level 25: Geometry engine; document 'bolts': MEMBER \"long bolt\" "
         "(line " +
             std::to_string(second) + ") names the part file '" + bolt +
             "' of MEMBER \"short bolt\" (line " + std::to_string(first) +
             "), which holds another part: it is not built, and its component shows the part of "
             "\"short bolt\" (give it a FILENAME of its own)",
         "  at @FILE:" + std::to_string(second) + ": MEMBER \"long bolt\""},
        work("models/bolts.kv3").string(), "two bolts of one file");
    const mainJob::savedPartS boltPart = mainJob::reopen(work("out/bolt.prt"));
    ASSERT_TRUE(boltPart.opened) << boltPart.error;
    ASSERT_EQ(boltPart.bodies.size(), 1U);
    EXPECT_NEAR(boltPart.bodies[0].box[5], 20.0, 1e-6) << "the first member's bolt";
    const mainJob::savedPartS asmPart = mainJob::reopen(work("out/bolts.prt"));
    ASSERT_TRUE(asmPart.opened) << asmPart.error;
    ASSERT_EQ(asmPart.components.size(), 2U);
    EXPECT_EQ(fs::path(asmPart.components[1].file), work("out/bolt.prt"));

    const hostRunS same =
        convert("pair", assembly("pair", boltMember("bolt", "pairbolt.prt", 20, "0 0 0") +
                                             boltMember("bolt", "pairbolt.prt", 20, "30 0 0")));
    EXPECT_EQ(same.exitCode, 0) << same.output;
    EXPECT_FALSE(contains(same.output, "names the part file")) << same.output;
}

// A FILENAME with blanks after it names the file without them; one whose stem is blank or only
// dots, that begins with a dot, has a blank before its extension, holds a blank that does not
// show or a character no file name may hold, or is too long in bytes is refused, and the refusal
// names the PART and its line (the member's own for a member), before any part is written: a
// member refused after a sound one leaves no part of that one either.
TEST_F(mainJobModelWarningsTest, aFileNameIsTrimmedOrRefusedNamingItsNodeAndLine) {
    struct caseS {
        const char* label;
        std::string fileName;
        bool member;
        std::string written; // the part file, "" when refused
        std::string error =
            "file name '" + fileName + "' names no file: its stem is blank or only dots";
    };
    const char* const missing = "The file name is missing or empty.";
    const std::string wide(130, 'x');
    std::string umlauts;
    for (int i = 0; i < 130; ++i) {
        umlauts += "\xC3\xA4"; // a-umlaut: one character, two bytes
    }
    std::string longPath;
    for (int i = 0; i < 21; ++i) {
        longPath += umlauts.substr(0, 198) + "/"; // 99 characters and a folder's end
    }
    longPath += "x.prt";
    const caseS cases[] = {
        {"blanks after the name", "x.prt  ", false, "x.prt"},
        {"a blank after a name without extension", "y ", false, "y.prt"},
        {"130 characters of one byte", wide, false, wide + ".prt"},
        {"a dot", ".", false, ""},
        {"three dots", "...", false, ""},
        {"a blank stem", "  .prt", false, ""},
        {"a member's dot", ".", true, ""},
        {"an empty name", "", false, "", missing},
        {"a blank name", "   ", false, "", missing},
        {"only the extension", ".prt", false, "",
         "file name '.prt' begins with a dot, which makes a hidden file ('.prt.prt')"},
        {"a hidden name", ".x.prt", false, "",
         "file name '.x.prt' begins with a dot, which makes a hidden file ('.x.prt')"},
        {"a blank before the extension", "x .prt", false, "",
         "file name 'x .prt' has a blank before its extension, which the part file would not "
         "keep ('x.prt')"},
        {"a member's blank before the extension", "x .prt", true, "",
         "file name 'x .prt' has a blank before its extension"},
        {"a no-break blank", "x\xC2\xA0.prt", false, "",
         "holds a blank that does not show as one (U+00A0 at 2)"},
        {"a zero-width blank", "x\xE2\x80\x8By.prt", false, "",
         "holds a blank that does not show as one (U+200B at 2)"},
        {"a byte-order mark", "\xEF\xBB\xBFx.prt", false, "",
         "holds a blank that does not show as one (U+FEFF at 1)"},
        {"angle brackets", "x<y>.prt", false, "",
         "file name 'x<y>.prt' holds '<', which no part file name may hold"},
        {"a member's question mark", "why?.prt", true, "",
         "file name 'why?.prt' holds '?', which no part file name may hold"},
        {"a colon", "a:b", false, "", "holds ':', which no part file name may hold"},
        {"130 characters of two bytes", umlauts, false, "",
         "makes a file name longer than 255 bytes (264 in UTF-8)"},
        {"2100 characters of two bytes in folders", longPath, false, "",
         "is longer than 4096 bytes in UTF-8"},
    };
    int index = 0;
    for (const caseS& c : cases) {
        const std::string name = "named" + std::to_string(index++);
        const std::string part = std::string("PART(NAME(\"") + name +
                                 "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" +
                                 c.fileName + "\")))) PARTPREFS(UNITBASE(1)))";
        // A member's refused name is found before the sound member before it is built.
        const std::string sound =
            "  MEMBER(\n    NAME(\"sound\")\n    PART(NAME(\"sound\") "
            "CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"sound.prt\")))) "
            "PARTPREFS(UNITBASE(1)) ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) "
            "LOOP(CIRCLE(POINT(0 0) RAD(5)))) BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\") "
            "PARAM(10.0 0.0 0.0))))\n  )\n";
        const std::string text =
            c.member ? assembly(name, sound + "  MEMBER(\n    NAME(\"m\")\n    " + part + "\n  )\n")
                     : "# a part named in its options\n" + part + "\n";
        fs::remove_all(work("out"));
        const hostRunS converted = convert(name, text);
        if (!c.written.empty()) {
            EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
            EXPECT_EQ(mainJob::filesBelow(work("out")), std::vector<std::string>{c.written})
                << c.label << ": " << converted.output;
            continue;
        }
        EXPECT_EQ(converted.exitCode, 1) << c.label << ": " << converted.output;
        EXPECT_TRUE(contains(converted.output, c.error)) << c.label << ": " << converted.output;
        EXPECT_TRUE(contains(converted.output,
                             "at " + work("models/" + name + ".kv3").string() + ":" +
                                 std::to_string(lineOf(text, "PART(NAME(\"" + name + "\")")) +
                                 ": PART \"" + name + "\""))
            << c.label << ": " << converted.output;
        for (const std::string& file : mainJob::filesBelow(work("out"))) {
            EXPECT_NE(fs::path(file).extension(), ".prt") << c.label << ": " << file;
        }
    }
}

} // namespace
} // namespace modelWarnings
