// The main job where a model's request is lost or taken otherwise than written: whatever level
// the log gives such a warning (a face colour that finds no face, a material, reference set or
// feature group that is not made, a drilling built as its simple feature are logged at level
// 75), the user sees it with its place in the model, and a note that loses nothing stays in
// the log; a value the build would read otherwise than written (a mate without VALUE, limits
// that hold no value, a colour or thread size no part can have, an option value its readers
// would not read as written, a design unit without a unit base) is refused or told at its line
// with the value taken. Each model is converted by the built nxhost from a working folder of
// the test's own (relative paths, a fresh process per run) and the saved part is reopened and
// looked at.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace mainJobLosses {
namespace {

namespace inspect = nxstandin::inspect;
using mainJob::hostRunS;
using mainJob::savedPartS;
using mainJob::startsWith;

// One model that converts: the lines printed after its file's line ("@FILE" the model's
// absolute path, "@N" the line of the model that first holds marks[N]), and what its saved
// part (its root document's FILENAME) must hold.
struct lossCaseS {
    // The label appears in failure messages and is handed to holds as its second argument, so a
    // failed check names its case.
    const char* label;
    // The name becomes the model's file name and the target folder below "out", and the file's
    // line is expected to show it. Cases of this fixture therefore need names that differ. It need
    // not be the name of the part: the case "pitch" converts a text whose part is called
    // "drilling".
    const char* name;
    std::string text;
    // Each mark must be a piece of the text exactly as written, quotes included. The first line
    // that holds it is taken, so a mark that also occurs earlier in the text would give the wrong
    // line.
    std::vector<std::string> marks;
    // The expected lines stand in the order nxhost prints them. A warning starts with the model's
    // file name and the place below it with two spaces; convertCase uses those spaces to tell the
    // two apart when it counts.
    std::vector<std::string> printed;
    // Called last, with the reopened part and the label, and only when the part could be opened.
    std::function<void(const savedPartS&, const std::string&)> holds;
};

// The part file of the model's root document: the first FILENAME the text gives.
std::string rootPartFile(const std::string& text) {
    // The search is for this exact spelling, one blank between KEY and VAL included. In an
    // assembly the root's own FILENAME has to stand before those of its members, or a member's
    // file would be reopened instead.
    const std::string key = "KEY(\"FILENAME\") VAL(\"";
    const size_t at = text.find(key);
    // A function that returns a value cannot use gtest's ASSERT macros, which return nothing, so a
    // missing FILENAME is recorded here as a failure with EXPECT.
    EXPECT_NE(at, std::string::npos);
    const size_t from = at + key.size();
    // Takes what stands between the opening quote and the next one: VAL("plain.prt") gives
    // plain.prt.
    return text.substr(from, text.find('"', from) - from);
}

class mainJobLossesTest : public mainJob::userFolderTest {
protected:
    // Turns an expected line into the one nxhost prints. The line is taken by value because each
    // mark's replacement works on the result of the one before. The numbers follow the order of
    // the marks, not the order of printing: the case "options" prints @5 right after @0.
    std::string expanded(std::string line, const lossCaseS& c) const {
        for (size_t i = 0; i < c.marks.size(); ++i) {
            const std::string at = std::to_string(mainJob::lineOf(c.text, c.marks[i]));
            // The word boundary keeps "@1" from matching the front of "@10", should a case ever
            // have more than ten marks. A place such as "@FILE:@0: TRANSZ" still matches, as the
            // colon ends the number.
            line = std::regex_replace(line, std::regex("@" + std::to_string(i) + "\\b"), at);
        }
        // The path goes in last, so nothing inside the working folder's own path can be taken for
        // a mark.
        return std::regex_replace(line, std::regex("@FILE"),
                                  work("models/" + std::string(c.name) + ".kv3").string());
    }

    // Converts the case's model into a target of its own: exit 0, the file's line with its
    // warnings counted, exactly the lines the case prints, the total; then the saved part.
    void convertCase(const lossCaseS& c) const {
        // Each case gets a target folder of its own because several are made from the same example
        // and so name the same part file. In a shared folder a case could meet the part an earlier
        // one had saved.
        const hostRunS run = convertInto(c.name, c.text, "out/" + std::string(c.name));
        // A loss is a warning and not a failure, so even the cases that print several still end
        // with exit code 0.
        EXPECT_EQ(run.exitCode, 0) << c.label << ": " << run.output;
        // Two lines more than the case lists: the file's line before them and the total after
        // them. "faceless" lists two, so four are expected. Stopping here on another count also
        // protects the indexing below, and makes a case with an empty list prove that nothing was
        // told.
        ASSERT_EQ(run.lines.size(), c.printed.size() + 2) << c.label << ": " << run.output;
        // Place lines are left out of the count. "beside" lists six lines, three of them places,
        // so its file line must say "(3 warnings)".
        const size_t warnings = static_cast<size_t>(
            std::count_if(c.printed.begin(), c.printed.end(),
                          [](const std::string& line) { return !startsWith(line, "  "); }));
        // Without warnings the bracket is missing altogether, so that "ok" is followed directly by
        // the colon; one warning takes the singular.
        const std::string counted =
            warnings == 0
                ? ""
                : " (" + std::to_string(warnings) + (warnings == 1 ? " warning)" : " warnings)");
        // Only the start of the line is compared; what nxhost writes after the colon is left open.
        EXPECT_TRUE(startsWith(run.lines[0],
                               "[1/1] " + std::string(c.name) + ".kv3 ... ok" + counted + ": "))
            << c.label << ": " << run.output;
        // The whole line must match, warning level and place included. The offset of one skips the
        // file's line.
        for (size_t i = 0; i < c.printed.size(); ++i) {
            EXPECT_EQ(run.lines[i + 1], expanded(c.printed[i], c)) << c.label << ", line " << i + 1;
        }
        EXPECT_EQ(run.lines.back(), "1 converted, 0 failed") << c.label;
        // The file to reopen is read from the model's text and not made from the case's name,
        // since the two differ where an example is converted under another name.
        const savedPartS part =
            mainJob::reopen(work("out/" + std::string(c.name) + "/" + rootPartFile(c.text)));
        // ASSERT returns from convertCase alone: holds is not called on a part that did not open,
        // and the loop in the test goes on with its next case.
        ASSERT_TRUE(part.opened) << c.label << ": " << part.error;
        c.holds(part, c.label);
    }
};

// A 40 x 20 x 10 block with the further creation options and what follows its ITEMS.
std::string block(const std::string& name, const std::string& options,
                  const std::string& after = "") {
    // The options follow FILENAME, each on a line of its own, so a warning's line tells which one
    // is meant. The text in "after" lands inside ITEMS, behind the BASE, where a DRILLING or CUT
    // finds the block already described. The block spans x 0 to 40, y 0 to 20 and z 0 to 10; the
    // points and volumes of the cases rest on that.
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(\n    CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name +
           ".prt\"))\n" + options +
           "  ))\n  PARTPREFS(UNITBASE(1))\n  ITEMS(\n"
           "    SKETCH(NAME(\"outline\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(LINE(POINT(0 "
           "0) POINT(40 0)) LINE(POINT(40 0) POINT(40 20)) LINE(POINT(40 20) POINT(0 20)) "
           "LINE(POINT(0 20) POINT(0 0))))\n"
           "    BASE(NAME(\"block\") TYP(EXTRUDE) USED(\"outline\") PARAM(10.0 0.0 0.0))\n" +
           after + "  )\n)\n";
}

// The model text with a node more in its PART, before ITEMS.
std::string withPartNode(const std::string& text, const std::string& node) {
    // The anchor is the ITEMS line as block() writes it, two blanks in front and a line break
    // behind. The new node goes directly under PART on a line of its own, which gives it a line
    // number no other node shares.
    const size_t at = text.find("  ITEMS(\n");
    EXPECT_NE(at, std::string::npos);
    return text.substr(0, at) + "  " + node + "\n" + text.substr(at);
}

// The model text with its PARTPREFS holding the given preferences.
std::string withPrefs(std::string text, const std::string& prefs) {
    // Must match what block() writes, letter for letter; a change to the preferences there has to
    // be made here too.
    const std::string given = "PARTPREFS(UNITBASE(1))";
    const size_t at = text.find(given);
    EXPECT_NE(at, std::string::npos);
    // The old preferences are replaced as a whole, not added to: passing DESIGNUNITBASE(25.4)
    // leaves the part without a UNITBASE, which is just what the case "inchless" needs.
    return text.replace(at, given.size(), "PARTPREFS(" + prefs + ")");
}

// The value goes in as it is, without escaping, so it must hold no quote. An empty value gives
// VAL(""), which the cases use on purpose.
std::string option(const std::string& key, const std::string& value) {
    return "    CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\"))\n";
}

// The block with a red colour asked for the face found at the point along the direction.
std::string redFaceAt(const std::string& name, const std::string& point,
                      const std::string& direction) {
    std::string text = block(name, "");
    // The last closing bracket with a line break behind it is the one that ends PART, so the
    // annotation goes in after ITEMS and still inside the part.
    const size_t end = text.rfind(")\n");
    // FACD holds a document of its own as a quoted string, so the quotes inside it are written
    // with a backslash in the model, and with three backslashes and a quote's escape here. The
    // colour is red 255, green 0, blue 0.
    return text.substr(0, end) +
           "  ANNOTATIONSETS(ANNOTATIONSETFACE(\n    ANNOTATIONFACE(POINT3D(" + point + ") VEC3D(" +
           direction +
           ") FACD(\"RCCINS(NAME(\\\"SYS_FaceAttributeColor\\\") RCIPL(RCIPD(NAME(\\\"R\\\") "
           "VALUE(255)) RCIPD(NAME(\\\"G\\\") VALUE(0)) RCIPD(NAME(\\\"B\\\") VALUE(0))))\"))))\n" +
           text.substr(end);
}

// The block drilled at (x, 10) from its top.
std::string drilledAt(const std::string& name, int x) {
    // With x 20 the hole lies in the middle of the block, and its depth of 10 goes right through;
    // with x 80 it lies 40 beyond the block's edge and meets no material.
    return block(name, "",
                 "    DRILLING(NAME(\"hole\") STARTPOINT(" + std::to_string(x) +
                     " 10 10) DIRECTION(0 0 -1) ORIENTATION(1 0 0) DEPTH(10) DIAMETER(6))\n");
}

std::vector<std::string> refsetNames(const savedPartS& part) {
    std::vector<std::string> names;
    for (const inspect::refsetInfoC& set : inspect::refsets(part.tag)) {
        names.push_back(set.name);
    }
    return names;
}

// Compares whole names with upper and lower case told apart, so the order of the sets does not
// matter.
bool holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The ASSERT ends this helper only, not the check that called it, so a caller's later checks still
// run after a failure here. The tolerance is relative: for the block of 8000 it is 0.008, far
// below the 283 a lost or unwanted hole would change.
void oneBlockOf(const savedPartS& part, double volume, const std::string& label) {
    ASSERT_EQ(part.bodies.size(), 1U) << label;
    EXPECT_NEAR(part.bodies[0].volume, volume, 1e-6 * volume) << label;
}

constexpr double kBlock = 8000.0;
constexpr double kPi = 3.14159265358979323846;

// Every loss the build logs at a light level is printed with its place; the part holds what
// was made and nothing the warning says was not.
TEST_F(mainJobLossesTest, aLossOfAnyLevelIsToldWithItsPlace) {
    // Both openings stop after the quote, and each expected line goes on with the part's name.
    // Which of the two a message carries is part of what is checked.
    const std::string part = "Geometry engine; part '";
    const std::string document = "Geometry engine; document '";
    const lossCaseS cases[] = {
        {"a face colour whose face is not found",
         "faceless",
         redFaceAt("faceless", "20 10 50", "0 0 1"),
         {"ANNOTATIONFACE("},
         {"faceless.kv3: warning level 75: " + part +
              "faceless': Failed to find face at (20.000, 10.000, 50.000). Unable to apply color.",
          "  at @FILE:@0: ANNOTATIONFACE"},
         [](const savedPartS& saved, const std::string& label) {
             // The point lies at z 50, 40 above the block's top. The body must come out whole, and
             // top and bottom must have the same colour: comparing the two faces needs no
             // knowledge of the colour a part starts with.
             oneBlockOf(saved, kBlock, label);
             EXPECT_EQ(mainJob::faceColour(saved, {0, 0, 1}),
                       mainJob::faceColour(saved, {0, 0, -1}))
                 << label << ": the top face keeps the part's colour";
         }},
        {"a face colour found by the search after the ray missed: nothing lost",
         "sideways",
         redFaceAt("sideways", "20 10 10", "1 0 0"),
         {},
         {},
         [](const savedPartS& saved, const std::string& label) {
             // The point lies on the top face, but the direction runs along it instead of through
             // it. The face is still found, so the top must now differ from the untouched bottom,
             // and no line may be printed.
             oneBlockOf(saved, kBlock, label);
             EXPECT_NE(mainJob::faceColour(saved, {0, 0, 1}),
                       mainJob::faceColour(saved, {0, 0, -1}))
                 << label << ": the top face is coloured";
         }},
        {"a material NX does not have",
         "unobtainium",
         block("unobtainium", option("material", "Unobtainium")),
         {"KEY(\"material\")"},
         {"unobtainium.kv3: warning level 75: " + part +
              "unobtainium': Could not auto-select material \"Unobtainium\" for part "
              "\"unobtainium\". Please assign the material manually.",
          "  at @FILE:@0: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) {
             // The part is saved with its body whole; the missing material costs nothing else.
             oneBlockOf(saved, kBlock, label);
         }},
        {"a reference set of a kind the part has none of",
         "threadless",
         block("threadless", option("REFSET1", "thread:THREADS") + option("REFSET2", "solid:BODY")),
         {"thread:THREADS"},
         {"threadless.kv3: warning level 75: " + part +
              "threadless': Failed to create Reference Set 'THREADS': No objects of type "
              "'thread' found to add.",
          "  at @FILE:@0: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) {
             // The set that cannot be made must not stop the one after it: THREADS is missing,
             // BODY is there.
             EXPECT_FALSE(holds(refsetNames(saved), "THREADS")) << label;
             EXPECT_TRUE(holds(refsetNames(saved), "BODY")) << label << ": the other is made";
         }},
        {"a reference set option that names no set",
         "nameless",
         block("nameless", option("REFSET1", "solid") + option("REFSET2", "solid:")),
         {"VAL(\"solid\")", "VAL(\"solid:\")"},
         {"nameless.kv3: warning level 25: " + part +
              "nameless': The reference set option 'solid' names no reference set (kind:name); "
              "no set is made",
          "  at @FILE:@0: CREAOPTSET",
          "nameless.kv3: warning level 25: " + part +
              "nameless': The reference set option 'solid:' names no reference set (kind:name); "
              "no set is made",
          "  at @FILE:@1: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) {
             // One option has no colon and the other has nothing behind it. Neither may leave a
             // set with an empty name, nor one named after the kind.
             const std::vector<std::string> names = refsetNames(saved);
             EXPECT_FALSE(holds(names, "")) << label;
             EXPECT_FALSE(holds(names, "SOLID")) << label;
         }},
        {"feature groups that cannot be made",
         "ungrouped",
         block("ungrouped",
               option("feature_group", "thread:GRP") + option("feature_group", "solid::")),
         {"thread:GRP", "solid::"},
         {"ungrouped.kv3: warning level 75: " + document +
              "ungrouped': No objects of type 'thread' found to add to feature group 'GRP'.",
          "  at @FILE:@0: CREAOPTSET",
          "ungrouped.kv3: warning level 75: " + document +
              "ungrouped': Blank feature group for object type 'solid' skipped.",
          "  at @FILE:@1: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) {
             oneBlockOf(saved, kBlock, label);
         }},
        {"a drilling beside the block, built as its simple feature",
         "beside",
         drilledAt("beside", 80),
         {"DRILLING("},
         {"beside.kv3: warning level 0: " + part +
              "beside', feature: hole: Hole position is not on the target body: position 1 is "
              "off the body",
          "  at @FILE:@0: DRILLING \"hole\"",
          "beside.kv3: warning level 75: " + part +
              "beside': Unable to convert hole into a true drilling, attempting to translate to "
              "a simple feature",
          "  at @FILE:@0: DRILLING \"hole\"",
          "beside.kv3: warning level 25: " + part +
              "beside': Drilling 'hole' has no alternate features; the hole is left out",
          "  at @FILE:@0: DRILLING \"hole\""},
         [](const savedPartS& saved, const std::string& label) {
             // The full 8000 shows that the hole took nothing away. All three warnings point at
             // the same DRILLING, so the case needs a single mark.
             oneBlockOf(saved, kBlock, label);
         }},
        {"a connection point whose axis and plane along a zero Z NX refuses",
         "flatpoint",
         withPartNode(block("flatpoint", ""),
                      "CONNECT(CONNPOINT(NAME(\"c\") MAT(1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1)))"),
         {"CONNPOINT("},
         {"flatpoint.kv3: warning level 25: " + part +
              "flatpoint': Failed to create datum axis 'C_RA'. Reason: degenerate datum axis: "
              "the two points coincide",
          "  at @FILE:@0: CONNPOINT \"c\"",
          "flatpoint.kv3: warning level 25: " + document +
              "flatpoint': Error while creating fixed axis. (C_RA)",
          "  at @FILE:@0: CONNPOINT \"c\"",
          "flatpoint.kv3: warning level 25: " + part +
              "flatpoint': Failed to create datum plane 'C_AP'. Reason: degenerate datum plane: "
              "the normal has zero length",
          "  at @FILE:@0: CONNPOINT \"c\"",
          "flatpoint.kv3: warning level 25: " + document +
              "flatpoint': Error while creating fixed plane. (C_AP)",
          "  at @FILE:@0: CONNPOINT \"c\""},
         [](const savedPartS& saved, const std::string& label) {
             // The third row of the point's MAT is zero, so its axis has no length and its plane
             // no normal. Each of the two is told twice, once for the part and once for the
             // document, and the block is still saved.
             oneBlockOf(saved, kBlock, label);
         }},
        {"a cut whose sketch the part does not have",
         "sketchless",
         block("sketchless", "",
               "    CUT(NAME(\"hole\") TYP(EXTRUDE) USED(\"nowhere\") PARAM(10.0 1.0 0.0))\n"),
         {"CUT("},
         {"sketchless.kv3: warning level 0: " + part +
              "sketchless': Error on creating cut feature 'hole'",
          "  at @FILE:@0: CUT \"hole\"",
          "sketchless.kv3: warning level 0: " + part +
              "sketchless': no SKETCH named 'nowhere' (USED) in the part's items; the cut is "
              "left out",
          "  at @FILE:@0: CUT \"hole\""},
         [](const savedPartS& saved, const std::string& label) {
             // The cut is left out and the conversion goes on, so the block keeps its full volume.
             oneBlockOf(saved, kBlock, label);
         }},
        {"a drilling in the block: nothing lost",
         "drilled",
         drilledAt("drilled", 20),
         {},
         {},
         [](const savedPartS& saved, const std::string& label) {
             // Radius 3 and depth 10 take away 9 x 10 x pi, about 282.74, which leaves about
             // 7717.26. This is the counterpart of "beside": the same drilling on the body prints
             // nothing.
             oneBlockOf(saved, kBlock - kPi * 9.0 * 10.0, label);
         }},
    };
    for (const lossCaseS& c : cases) {
        convertCase(c);
    }
}

using mainJob::pinnedWithMates;

// examples/pinned.kv3 with a creation option more for the assembly.
std::string pinnedWithOption(const std::string& key, const std::string& value) {
    // The searched text is written again behind the new option, so the replacement adds to the
    // example and removes nothing. Both options then share one line of the model.
    const std::string first = "CREAOPTSET(KEY(\"FILENAME\")";
    return mainJob::exampleWith("pinned.kv3", first,
                                "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) " + first);
}

// examples/drilling.kv3 with the tapped hole's thread pitch written as given.
std::string drillingWithPitch(const std::string& pitch) {
    // The pitch is passed as text so that it stands in the model exactly as the warning quotes it,
    // THPITCH(-3).
    return mainJob::exampleWith("drilling.kv3", "THPITCH(1.25)", "THPITCH(" + pitch + ")");
}

// The pin of the saved pinned assembly stands at the place: on the plate (30 20 10) when its
// mate is made, where its MAT puts it (30 20 4) when not.
void pinAt(const savedPartS& assembly, const std::array<double, 3>& place,
           const std::string& label) {
    // The pin is taken to be the second component, so the count is checked before it is read.
    ASSERT_EQ(assembly.components.size(), 2U) << label;
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(assembly.components[1].origin[axis], place[axis], 1e-6)
            << label << ", axis " << axis;
    }
}

// The two places differ in z alone, 10 against 4, so it is the z axis that shows whether the mate
// was made.
constexpr std::array<double, 3> kMated = {30, 20, 10};
constexpr std::array<double, 3> kUnmated = {30, 20, 4};

// A value the build would take otherwise than written is told at its line with what was taken,
// or the thing it belongs to is not made; the saved part holds what the line says.
TEST_F(mainJobLossesTest, aValueReadOtherwiseThanWrittenIsToldWithTheValueTaken) {
    const std::string engine = "Geometry engine";
    // Filled by the case "twotone" and compared after the loop with a block that asks for no
    // colour. Both checks hold it by reference, so it has to outlive the table and the plain case.
    int colourOfTheUncoloured = -2;
    const lossCaseS cases[] = {
        {"a mate without VALUE",
         "valueless",
         pinnedWithMates("  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\")))"),
         {"TRANSZ("},
         {"valueless.kv3: warning level 50: " + engine +
              ": The mate TRANSZ has no VALUE: it is made at 0",
          "  at @FILE:@0: TRANSZ"},
         [](const savedPartS& saved, const std::string& label) { pinAt(saved, kMated, label); }},
        {"a mate of three references",
         "three",
         pinnedWithMates("  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\" \"top@1\") VALUE(0)))"),
         {"TRANSZ("},
         {"three.kv3: warning level 25: " + engine +
              ": The mate TRANSZ is not made: its MEMBER holds 3 references: a mate joins two "
              "members",
          "  at @FILE:@0: TRANSZ"},
         [](const savedPartS& saved, const std::string& label) { pinAt(saved, kUnmated, label); }},
        {"a free mate whose MINVAL is above its MAXVAL",
         "crossed",
         pinnedWithMates(
             "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") FREEVAL(5) MINVAL(10) MAXVAL(2)))"),
         {"TRANSZ("},
         {"crossed.kv3: warning level 25: " + engine +
              ": The mate TRANSZ is not made: its MINVAL(10) is above its MAXVAL(2): no value "
              "lies between its limits",
          "  at @FILE:@0: TRANSZ"},
         [](const savedPartS& saved, const std::string& label) { pinAt(saved, kUnmated, label); }},
        {"a free mate within its limits: nothing told",
         "free",
         pinnedWithMates(
             "  MATES(TRANSZ(MEMBER(\"top@1\" \"foot@2\") FREEVAL(0) MINVAL(-1) MAXVAL(2)))"),
         {},
         {},
         [](const savedPartS& saved, const std::string& label) { pinAt(saved, kMated, label); }},
        {"an RGBCOLOR of two numbers",
         "twotone",
         withPartNode(block("twotone", ""), "RGBCOLOR(255 0)"),
         {"RGBCOLOR("},
         {"twotone.kv3: warning level 50: " + engine +
              "; part 'twotone': RGBCOLOR(255 0) is not three numbers from 0 to 255: the part "
              "keeps NX's colour",
          "  at @FILE:@0: RGBCOLOR"},
         [&colourOfTheUncoloured](const savedPartS& saved, const std::string& label) {
             // Keeps the colour of the top face for the comparison at the end of the test; whether
             // it is right cannot be told from this part alone.
             oneBlockOf(saved, kBlock, label);
             colourOfTheUncoloured = mainJob::faceColour(saved, {0, 0, 1});
         }},
        {"a thread pitch of -3",
         "pitch",
         drillingWithPitch("-3"),
         {"DRILLING(\n      NAME(\"tapped\")"},
         {"pitch.kv3: warning level 25: " + engine +
              "; part 'drilling': Failed to build thread on feature 'tapped': its THPITCH(-3) is "
              "not above 0",
          "  at @FILE:@0: DRILLING \"tapped\""},
         [](const savedPartS& saved, const std::string& label) {
             // The refused pitch costs the thread and nothing else: no thread is saved, while the
             // body keeps the volume with the holes drilled.
             EXPECT_EQ(saved.threads, 0U) << label;
             oneBlockOf(saved, 22425.132642, label); // the example's block and holes
         }},
        {"a layer setting, number options and switches that do not read as written",
         "options",
         block("options", option("LAYER1", "solid:x:1") + option("LAYER2", "plane:300") +
                              option("LAYER3", "sketch:-1") + option("LAYER4", "curve: 12 :1") +
                              option("createLOD", "yes") + option("removeParameters", "") +
                              option("EnableMCD", "2") + option("CreateAnnotations", "x") +
                              option("UseDefaultColors", "2") + option("nosection", "-1")),
         {"LAYER1", "createLOD", "removeParameters", "EnableMCD", "CreateAnnotations", "LAYER2",
          "UseDefaultColors", "nosection"},
         {"options.kv3: warning level 50: " + engine +
              ": the layer setting VAL(\"solid:x:1\") names no layer from 1 to 256 "
              "(type:layer:status): its objects stay on the work layer",
          "  at @FILE:@0: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the layer setting VAL(\"plane:300\") names no layer from 1 to 256 "
              "(type:layer:status): its objects stay on the work layer",
          "  at @FILE:@5: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option createLOD VAL(\"yes\") is no whole number: it reads as 0",
          "  at @FILE:@1: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option removeParameters VAL(\"\") is empty: it reads as 0",
          "  at @FILE:@2: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option EnableMCD VAL(\"2\") is neither 0 nor 1: it reads as 0",
          "  at @FILE:@3: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option CreateAnnotations VAL(\"x\") is neither 0 nor 1: it reads "
              "as 0",
          "  at @FILE:@4: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option UseDefaultColors VAL(\"2\") is neither 0 nor 1: it reads as "
              "off (0)",
          "  at @FILE:@6: CREAOPTSET",
          "options.kv3: warning level 50: " + engine +
              ": the creation option nosection VAL(\"-1\") is neither 0 nor 1: it reads as off "
              "(0)",
          "  at @FILE:@7: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) {
             // LAYER3 with "sketch:-1" and LAYER4 with "curve: 12 :1" have no expected line. As
             // convertCase wants the exact number of lines, the case also proves that these two
             // pass without a word, and that none of the ten options changes the body.
             oneBlockOf(saved, kBlock, label);
         }},
        {"an empty simplifyAssemblies on an assembly",
         "unsimplified",
         pinnedWithOption("simplifyAssemblies", ""),
         {"simplifyAssemblies"},
         {"unsimplified.kv3: warning level 50: " + engine +
              ": the creation option simplifyAssemblies VAL(\"\") is empty: it reads as 0",
          "  at @FILE:@0: CREAOPTSET"},
         [](const savedPartS& saved, const std::string& label) { pinAt(saved, kMated, label); }},
        {"a design unit of inches without a unit base",
         "inchless",
         withPrefs(block("inchless", ""), "DESIGNUNITBASE(25.4)"),
         {"PARTPREFS("},
         {"inchless.kv3: warning level 50: " + engine +
              "; part 'inchless': DESIGNUNITBASE(25.4) without UNITBASE reads the numbers as "
              "millimetres (UNITBASE(1)) and rescales them to its unit: numbers written in that "
              "unit need UNITBASE(25.4) beside it",
          "  at @FILE:@0: PARTPREFS"},
         [](const savedPartS& saved, const std::string& label) {
             // The numbers are read as millimetres and the part is saved in inches: the edge of 40
             // must measure 40 / 25.4, about 1.5748, and not 40.
             EXPECT_EQ(saved.units, UF_PART_ENGLISH) << label;
             // The ASSERT leaves the check before the first body is read when there is none.
             ASSERT_EQ(saved.bodies.size(), 1U) << label;
             EXPECT_NEAR(saved.bodies[0].box[3], 40.0 / 25.4, 1e-9)
                 << label << ": 40 millimetres in inches";
         }},
        {"levels of detail that exclude nothing or are no level",
         "detail",
         withPartNode(
             block("detail", option("createLOD", "1") + option("LOD_REFSET_HI", "HIGH:10")),
             "PARTLOD(PARTLODENTS(PARTLODENT(NAME(\"HI\") "
             "PARTLODEXCFEATLST(\"nosuch\")) PARTLODENT(NAME(\"HIGH\") "
             "PARTLODEXCFEATLST(\"block\"))))"),
         {"PARTLODENT(NAME(\"HI\")", "PARTLODENT(NAME(\"HIGH\")"},
         {"detail.kv3: warning level 25: " + engine +
              "; part 'detail': The level of detail 'HI' excludes 'nosuch', which names no "
              "feature or sketch of the part: nothing is left out for it",
          "  at @FILE:@0: PARTLODENT \"HI\"",
          "detail.kv3: warning level 25: " + engine +
              "; part 'detail': The level of detail 'HIGH' is none of HI, MED and LO: it is not "
              "made",
          "  at @FILE:@1: PARTLODENT \"HIGH\""},
         [](const savedPartS& saved, const std::string& label) {
             // HIGH is the name that the option LOD_REFSET_HI gives to the set of level HI. The
             // entry in PARTLOD that is itself called HIGH is the one refused, so the set found
             // here belongs to the first entry, whose unknown exclusion did not stop it.
             EXPECT_TRUE(holds(refsetNames(saved), "HIGH")) << label << ": the HI level is made";
         }},
    };
    for (const lossCaseS& c : cases) {
        convertCase(c);
    }
    // Runs after the loop because it needs the colour "twotone" has kept. With no marks and no
    // expected lines, it also requires that a plain block converts without a warning.
    const lossCaseS plain{
        "a block without colour",
        "plain",
        block("plain", ""),
        {},
        {},
        [&colourOfTheUncoloured](const savedPartS& saved, const std::string& label) {
            // Equal colours on the two parts mean that RGBCOLOR(255 0) was dropped whole, and not
            // applied with a third number made up.
            EXPECT_EQ(mainJob::faceColour(saved, {0, 0, 1}), colourOfTheUncoloured)
                << label << ": the two-number RGBCOLOR colours nothing";
        }};
    convertCase(plain);
}

// A simplifyAssemblies written with a value other than 0 and 1 is refused before anything is
// built, at its line: a PART reads "2" as on, an ASSEMBLY as off.
TEST_F(mainJobLossesTest, aSimplifyAssembliesOfAnotherValueIsRefusedAtItsLine) {
    // These models fail, so convertCase, which expects exit code 0 and a saved part, cannot serve
    // them.
    struct refusedS {
        // The label must begin with the option's key and a blank, because the test cuts the key it
        // expects in the message from it.
        const char* label;
        const char* name;
        std::string text;
        // Written with its VAL and quotes, as in the model: it is both the text the message must
        // quote and the mark that finds the line. It must therefore not occur earlier in the
        // model.
        std::string value;
    };
    const refusedS cases[] = {
        {"simplifyAssemblies 2 on an assembly", "two", pinnedWithOption("simplifyAssemblies", "2"),
         "VAL(\"2\")"},
        {"simplifyAssemblies x on an assembly", "ex", pinnedWithOption("simplifyAssemblies", "x"),
         "VAL(\"x\")"},
        {"simplifyAssemblies 3 on a part", "three",
         block("three", option("simplifyAssemblies", "3")), "VAL(\"3\")"},
    };
    for (const refusedS& c : cases) {
        const hostRunS run = convertInto(c.name, c.text, "out/" + std::string(c.name));
        EXPECT_EQ(run.exitCode, 1) << c.label << ": " << run.output;
        // The file's line, the reason, its place and the total. Fewer lines would make the
        // indexing below read past the end.
        ASSERT_EQ(run.lines.size(), 4U) << c.label << ": " << run.output;
        EXPECT_TRUE(startsWith(run.lines[0], "[1/1] " + std::string(c.name) + ".kv3 ... failed"))
            << c.label << ": " << run.output;
        // Takes the label up to its first blank: "simplifyAssemblies 2 on an assembly" gives
        // simplifyAssemblies.
        const std::string key = std::string(c.label).substr(0, std::string(c.label).find(' '));
        // Looks for the key, the value and the rule inside the line, and leaves the rest of the
        // wording open.
        EXPECT_TRUE(mainJob::contains(run.lines[1], "the creation option " + key + " " + c.value +
                                                        " is neither 0 nor 1"))
            << c.label << ": " << run.output;
        const std::string file = work("models/" + std::string(c.name) + ".kv3").string();
        EXPECT_EQ(run.lines[2], "  at " + file + ":" +
                                    std::to_string(mainJob::lineOf(c.text, c.value)) +
                                    ": CREAOPTSET")
            << c.label;
        EXPECT_EQ(run.lines[3], "0 converted, 1 failed") << c.label;
        // No file at all may lie below the target, which shows that the value is refused before
        // the build and not after a part was saved.
        EXPECT_TRUE(mainJob::filesBelow(work("out/" + std::string(c.name))).empty())
            << c.label << ": nothing is built";
    }
}

} // namespace
} // namespace mainJobLosses
