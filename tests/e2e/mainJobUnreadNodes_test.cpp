// The main job where a model holds a keyword node nothing reads, at any level: under a PART or
// an ASSEMBLY, in a MEMBER, in MATES, among a feature's, a sketch's or a loop's children. nxhost
// converts each from a working folder of the test's own; the file's line counts the warning,
// the warning names the keyword, where it stands and its line, and the saved part is reopened
// and measured: nothing more or less is built than the model without the node builds. Where the
// node's loss makes a feature fail, the warning comes before the error.
#include "mainJobRun.h"
#include "userFolderTest.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

// Named apart from the other files of the suite, which a unity build compiles in one unit.
namespace unreadNodes {
namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;
using mainJob::lineOf;
using mainJob::startsWith;

class mainJobUnreadNodesTest : public mainJob::userFolderTest {
protected:
    hostRunS convert(const std::string& name, const std::string& text) const {
        return convertInto(name, text, "out/" + name);
    }
};

// A 100 x 50 x 10 plate with text put in where the marks stand: @PART among the part's
// children, @SKETCH among the sketch's, @LOOP among the loop's, @BASE among the extrusion's.
// @PARAM is the extrusion's PARAM node.
std::string plate(const std::string& name, const std::string& part, const std::string& sketch,
                  const std::string& loop, const std::string& base,
                  const std::string& param = "PARAM(10.0 0.0 0.0)",
                  const std::string& items = "ITEMS") {
    return "PART(\n  NAME(\"" + name +
           "\")\n  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") "
           "VAL(\"" +
           name + ".prt\"))))\n  PARTPREFS(UNITBASE(1))\n" + part + "  " + items +
           "(\n    SKETCH(NAME(\"sk1\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n" + sketch +
           "      LOOP(\n        LINE(POINT(0 0) POINT(100 0))\n        LINE(POINT(100 0) "
           "POINT(100 50))\n        LINE(POINT(100 50) POINT(0 50))\n        LINE(POINT(0 50) "
           "POINT(0 0))\n" +
           loop +
           "      )\n    )\n    BASE(NAME(\"body\") TYP(EXTRUDE) "
           "USED(\"sk1\")\n      " +
           param + "\n" + base + "    )\n  )\n)\n";
}

// examples/pinned.kv3 with the text put in after the first occurrence of after.
std::string pinnedWith(const std::string& after, const std::string& text) {
    std::string model = testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "pinned.kv3");
    const size_t at = model.find(after);
    EXPECT_NE(at, std::string::npos) << after;
    return model.insert(at + after.size(), text);
}

struct unreadCaseS {
    const char* label;
    const char* name;
    std::string text;
    const char* marked;  // the text of the unread node's line
    std::string warning; // after "NAME.kv3: warning level 25: Geometry engine; part 'P': "
    const char* source;  // P
    const char* place;   // after "at FILE:LINE: "
    const char* part;    // the saved part file below out/NAME
    size_t bodies;       // of the saved part
    double volume;       // of its first body; 0: not measured
};

// Each node is told at its line, and the part is saved as the model without it builds.
TEST_F(mainJobUnreadNodesTest, aKeywordNothingReadsIsToldAtItsLine) {
    const std::string readByNothing = " is read by nothing; it is passed over";
    // The keyword the build looked for where the node stands, when the node may be it misspelt.
    const auto misspelt = [](const std::string& keyword) {
        return " (the build looks for " + keyword + " there: is it misspelt?)";
    };
    const unreadCaseS cases[] = {
        {"PARTPREF under a PART", "prefs",
         plate("prefs", "  PARTPREF(UNITBASE(25.4))\n", "", "", ""), "PARTPREF(",
         "'PARTPREF' under PART \"prefs\"" + readByNothing, "prefs", "PARTPREF", "prefs.prt", 1,
         50000.0},
        {"ITEMZ beside ITEMS", "itemz",
         plate("itemz", "  ITEMZ(BASE(NAME(\"more\") TYP(EXTRUDE) USED(\"sk1\") PARAM(20 0 0)))\n",
               "", "", ""),
         "ITEMZ(", "'ITEMZ' under PART \"itemz\"" + readByNothing, "itemz", "ITEMZ", "itemz.prt", 1,
         50000.0},
        {"EXTRAS under a PART", "extras", plate("extras", "  EXTRAS(COLOR(3))\n", "", "", ""),
         "EXTRAS(", "'EXTRAS' under PART \"extras\"" + readByNothing, "extras", "EXTRAS",
         "extras.prt", 1, 50000.0},
        {"SKETCHONN in a sketch", "onn",
         plate("onn", "", "      SKETCHONN(FACE(POINT3D(0 0 0) VEC3D(0 0 1)))\n", "", ""),
         "SKETCHONN(", "'SKETCHONN' under SKETCH \"sk1\"" + readByNothing + misspelt("SKETCHON"),
         "onn", "SKETCHONN", "onn.prt", 1, 50000.0},
        {"ARCC in a loop", "arcc",
         plate("arcc", "", "", "        ARCC(POINT(0 0) POINT(50 -10) POINT(100 0))\n", ""),
         "ARCC(", "'ARCC' under LOOP in SKETCH \"sk1\"" + readByNothing + misspelt("ARC"), "arcc",
         "ARCC", "arcc.prt", 1, 50000.0},
        {"LINEE in a loop", "linee",
         plate("linee", "", "", "        LINEE(POINT(0 0) POINT(100 50))\n", ""), "LINEE(",
         "'LINEE' under LOOP in SKETCH \"sk1\"" + readByNothing + misspelt("LINE"), "linee",
         "LINEE", "linee.prt", 1, 50000.0},
        {"a feature's own child", "thread",
         plate("thread", "", "", "", "      THREADD(PITCH(1.5))\n"), "THREADD(",
         "'THREADD' under BASE \"body\"" + readByNothing, "thread", "THREADD", "thread.prt", 1,
         50000.0},
        {"a misspelt ITEMS beside a connection point", "connected",
         plate("connected",
               "  CONNECT(CONNPOINT(NAME(\"tip\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)))\n", "",
               "", "", "PARAM(10.0 0.0 0.0)", "ITEM"),
         "ITEM(", "'ITEM' under PART \"connected\"" + readByNothing + misspelt("ITEMS"),
         "connected", "ITEM", "connected.prt", 0, 0.0},
        {"EXTRAS under an ASSEMBLY", "asmextras",
         pinnedWith("  NAME(\"pinned\")\n", "  EXTRAS(COLOR(3))\n"), "EXTRAS(",
         "'EXTRAS' under ASSEMBLY \"pinned\"" + readByNothing, "pinned", "EXTRAS", "base.prt", 1,
         24000.0},
        {"a MEMBER's child", "member",
         pinnedWith("    NAME(\"pin\")\n", "    MATT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)\n"), "MATT(",
         "'MATT' under MEMBER \"pin\"" + readByNothing, "pinned", "MATT", "pin.prt", 1, 0.0},
        {"a MATES group's child", "mates",
         pinnedWith("VALUE(0))", " TRANZ(MEMBER(\"top@1\" \"foot@2\") VALUE(5))"), "TRANZ(",
         "'TRANZ' under MATES in ASSEMBLY \"pinned\"" + readByNothing, "pinned", "TRANZ",
         "base.prt", 1, 24000.0},
    };
    for (const unreadCaseS& c : cases) {
        const hostRunS converted = convert(c.name, c.text);
        const std::string file = work("models/" + std::string(c.name) + ".kv3").string();
        const std::string warning = std::string(c.name) +
                                    ".kv3: warning level 25: Geometry "
                                    "engine; part '" +
                                    c.source + "': " + c.warning;
        const std::string place =
            "  at " + file + ":" + std::to_string(lineOf(c.text, c.marked)) + ": " + c.place;
        EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
        ASSERT_FALSE(converted.lines.empty()) << c.label;
        EXPECT_TRUE(
            startsWith(converted.lines[0], "[1/1] " + std::string(c.name) + ".kv3 ... ok ("))
            << c.label << ": " << converted.output;
        bool told = false;
        for (size_t i = 1; i + 1 < converted.lines.size(); ++i) {
            told = told || (converted.lines[i] == warning && converted.lines[i + 1] == place);
        }
        EXPECT_TRUE(told) << c.label << ": " << converted.output;
        const mainJob::savedPartS saved =
            mainJob::reopen(work("out/" + std::string(c.name)) / c.part);
        ASSERT_TRUE(saved.opened) << c.label << ": " << saved.error;
        ASSERT_EQ(saved.bodies.size(), c.bodies) << c.label;
        if (c.volume > 0.0) {
            EXPECT_NEAR(saved.bodies[0].volume, c.volume, 1e-6) << c.label;
        }
    }
}

// A misspelt PARAM leaves the extrusion without extent, which NX refuses: the warning that
// names the misspelt node comes before the error, and no part is left behind.
TEST_F(mainJobUnreadNodesTest, aFailureThatFollowsFromAnUnreadNodeIsToldAfterIt) {
    const std::string text = plate("parm", "", "", "", "", "PARM(10.0 0.0 0.0)");
    const hostRunS converted = convert("parm", text);
    const std::string file = work("models/parm.kv3").string();
    EXPECT_EQ(converted.exitCode, 1) << converted.output;
    ASSERT_GE(converted.lines.size(), 3U) << converted.output;
    EXPECT_TRUE(startsWith(converted.lines[0], "[1/1] parm.kv3 ... failed")) << converted.output;
    EXPECT_EQ(converted.lines[1], "parm.kv3: warning level 25: Geometry engine; part 'parm': "
                                  "'PARM' under BASE \"body\" is read by nothing; it is passed "
                                  "over (the build looks for PARAM there: is it misspelt?)")
        << converted.output;
    EXPECT_EQ(converted.lines[2],
              "  at " + file + ":" + std::to_string(lineOf(text, "PARM(")) + ": PARM")
        << converted.output;
    EXPECT_FALSE(fs::exists(work("out/parm/parm.prt")));
}

// A feature its builder leaves out or fails names itself by its NAME, says why and stands at
// its place in the model, on the next line: the model converts with the feature left out, or
// fails saying the cause.
TEST_F(mainJobUnreadNodesTest, aFeatureLeftOutOrFailingSaysWhyAndWhere) {
    struct caseS {
        const char* label;
        const char* name;
        const char* items;             // after the plate's BASE, or before it with first
        const char* marked;            // the text of the feature's line
        std::vector<std::string> told; // "@PLACE" stands for "at FILE:LINE: " of marked
        bool fails;
        double volume; // of the saved plate (0: nothing saved)
        bool first;
    };
    const caseS cases[] = {
        {"a cutting sweep before any body",
         "cutless",
         "    SWEEP(NAME(\"hollow\") SWEEPSKLIST(\"sk1\" \"sk1\") SOLIDOP(1))\n",
         "SWEEP(",
         {"cutless.kv3: warning level 0: Geometry engine; part 'cutless': Error on creating cut "
          "feature 'hollow'",
          "  @PLACESWEEP \"hollow\"",
          "cutless.kv3: warning level 0: Geometry engine; part 'cutless': no body to cut from "
          "yet; the cut is left out",
          "  @PLACESWEEP \"hollow\""},
         false,
         50000.0,
         true},
        {"a sweep whose section is no sketch",
         "sweepless",
         "    SWEEP(NAME(\"frustum\") SWEEPSKLIST(\"sk1\" \"top\") SOLIDOP(0))\n",
         "SWEEP(",
         {"sweepless.kv3: warning level 0: Geometry engine; part 'sweepless': Error during the "
          "creation of a sweep feature: 'frustum': its second section names no SKETCH 'top' "
          "(SWEEPSKLIST); the sweep is left out",
          "  @PLACESWEEP \"frustum\""},
         false,
         50000.0,
         false},
        {"a blend point on no face",
         "faceless",
         "    BLEND(NAME(\"edge\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(500 500 500)))) "
         "BLENDROUND(BLENDROUNDRAD(2)))\n",
         "BLEND(",
         {"faceless.kv3: warning level 50: Geometry engine; part 'faceless': Blend failed "
          "'edge': Reference face could not be found",
          "  @PLACEBLEND \"edge\""},
         false,
         50000.0,
         false},
        {"a blend of neither kind",
         "kindless",
         "    BLEND(NAME(\"edge\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(50 25 10)))))\n",
         "BLEND(",
         {"kindless.kv3: warning level 50: Geometry engine; part 'kindless': Blend failed "
          "'edge': it holds neither BLENDROUND nor BLENDCHAMFER; the blend is left out",
          "  @PLACEBLEND \"edge\""},
         false,
         50000.0,
         false},
        {"a chamfer whose offset is misspelt",
         "offsetless",
         "    BLEND(NAME(\"edge\") BLENDSEL(BLENDFACES(BLENDSURREF(POINT3D(50 25 10)))) "
         "BLENDCHAMFER(BLENDCHAMFEROFF1(1) BLENDCHAMFEROF2(1)))\n",
         "BLEND(",
         {"offsetless.kv3: warning level 25: Geometry engine; part 'offsetless': "
          "'BLENDCHAMFEROF2' under BLENDCHAMFER in BLEND \"edge\" is read by nothing; it is "
          "passed over",
          "  @PLACEBLENDCHAMFEROF2", "offsetless.kv3: error: "},
         true,
         0.0,
         false},
    };
    for (const caseS& c : cases) {
        // The items after the BASE, before the end of ITEMS, or first before the BASE.
        std::string text = plate(c.name, "", "", "", "");
        text.insert(c.first ? text.find("    BASE(") : text.rfind("  )\n)\n"), c.items);
        const hostRunS converted = convert(c.name, text);
        const std::string place = "at " + work("models/" + std::string(c.name) + ".kv3").string() +
                                  ":" + std::to_string(lineOf(text, c.marked)) + ": ";
        EXPECT_EQ(converted.exitCode, c.fails ? 1 : 0) << c.label << ": " << converted.output;
        ASSERT_FALSE(converted.lines.empty()) << c.label;
        EXPECT_TRUE(startsWith(converted.lines[0], "[1/1] " + std::string(c.name) + ".kv3 ... " +
                                                       (c.fails ? "failed" : "ok (")))
            << c.label << ": " << converted.output;
        // The told lines follow each other, in order, right after the file's line.
        ASSERT_GE(converted.lines.size(), c.told.size() + 1) << c.label << ": " << converted.output;
        for (size_t i = 0; i < c.told.size(); ++i) {
            const std::string expected = std::regex_replace(c.told[i], std::regex("@PLACE"), place);
            EXPECT_TRUE(startsWith(converted.lines[i + 1], expected))
                << c.label << ", line " << i + 1 << ": " << converted.output;
        }
        if (c.fails) {
            EXPECT_TRUE(mainJob::contains(converted.output, "Reason: the chamfer's "
                                                            "BLENDCHAMFEROFF2 is missing or no "
                                                            "number"))
                << c.label << ": " << converted.output;
            EXPECT_FALSE(
                fs::exists(work("out/" + std::string(c.name)) / (std::string(c.name) + ".prt")))
                << c.label;
            continue;
        }
        const mainJob::savedPartS saved =
            mainJob::reopen(work("out/" + std::string(c.name)) / (std::string(c.name) + ".prt"));
        ASSERT_TRUE(saved.opened) << c.label << ": " << saved.error;
        ASSERT_EQ(saved.bodies.size(), 1U) << c.label;
        EXPECT_NEAR(saved.bodies[0].volume, c.volume, 1e-6) << c.label;
    }
}

// Under CreateDimensions, a custom dimension that shows in no view makes nothing: told as a loss
// at its line, with nothing it holds told again as unread; the plate converts whole.
TEST_F(mainJobUnreadNodesTest, aCustomDimensionThatShowsNowhereIsToldAtItsLine) {
    struct caseS {
        const char* label;
        const char* name;
        const char* views;  // the dimension's ANNOCUSTDIMVIEWLIST
        const char* marked; // the text of the told node's line
        const char* warning;
        const char* keyword;
    };
    const caseS cases[] = {
        {"a dimension without views", "viewless", "ANNOCUSTDIMVIEWLIST())", "ANNOCUSTDIMP2P(",
         "A custom dimension has no view (ANNOCUSTDIMVIEW): it makes no dimension",
         "ANNOCUSTDIMP2P"},
        {"a view without VIEWNR", "numberless",
         "ANNOCUSTDIMVIEWLIST(\n      ANNOCUSTDIMVIEW(VIEWTEXT(\"A=1\") VIEWTEXTALIGN(33) "
         "ANNOCUSTOMDIMVIEWTEXTPOST(POINT3D(5 5 5)))))",
         "ANNOCUSTDIMVIEW(",
         "A view of a custom dimension has no VIEWNR: no dimension is shown for it",
         "ANNOCUSTDIMVIEW"},
    };
    for (const caseS& c : cases) {
        const std::string dimensions =
            "  ANNOTATIONSETS(ANNOTATIONSETCUSTOMDIM(\n    ANNOCUSTDIMP2P(ANNOCUSTDIMREFPOINTS("
            "ANNOCUSTDIMREFPOINT(POINT3D(0 0 10)) ANNOCUSTDIMREFPOINT(POINT3D(100 0 10))) " +
            std::string(c.views) + "))\n";
        std::string text = plate(c.name, dimensions, "", "", "");
        const std::string file = std::string(c.name) + ".prt\"))";
        text.insert(text.find(file) + file.size(),
                    " CREAOPTSET(KEY(\"CreateDimensions\") VAL(\"1\"))");
        const hostRunS converted = convert(c.name, text);
        EXPECT_EQ(converted.exitCode, 0) << c.label << ": " << converted.output;
        ASSERT_GE(converted.lines.size(), 3U) << c.label << ": " << converted.output;
        EXPECT_TRUE(
            startsWith(converted.lines[0], "[1/1] " + std::string(c.name) + ".kv3 ... ok ("))
            << c.label << ": " << converted.output;
        EXPECT_EQ(converted.lines[1], std::string(c.name) +
                                          ".kv3: warning level 25: Geometry "
                                          "engine; part '" +
                                          c.name + "': " + c.warning)
            << c.label << ": " << converted.output;
        EXPECT_EQ(converted.lines[2],
                  "  at " + work("models/" + std::string(c.name) + ".kv3").string() + ":" +
                      std::to_string(lineOf(text, c.marked)) + ": " + c.keyword)
            << c.label << ": " << converted.output;
        EXPECT_FALSE(mainJob::contains(converted.output, "is read by nothing"))
            << c.label << ": " << converted.output;
        const mainJob::savedPartS saved =
            mainJob::reopen(work("out/" + std::string(c.name)) / (std::string(c.name) + ".prt"));
        ASSERT_TRUE(saved.opened) << c.label << ": " << saved.error;
        ASSERT_EQ(saved.bodies.size(), 1U) << c.label;
        EXPECT_NEAR(saved.bodies[0].volume, 50000.0, 1e-6) << c.label;
    }
}

// The plate with the items put in before the end of its ITEMS.
std::string plateWithItems(const std::string& name, const std::string& items) {
    std::string text = plate(name, "", "", "", "");
    return text.insert(text.rfind("  )\n)\n"), items);
}

// The text with the first keyword (its "(" after it) written otherwise.
std::string misspelt(std::string text, const std::string& keyword, const std::string& as) {
    const size_t at = text.find(keyword + "(");
    EXPECT_NE(at, std::string::npos) << keyword;
    return at == std::string::npos ? text : text.replace(at, keyword.size(), as);
}

// A drilling at (20, 25) from the plate's top face down, with the further children.
std::string drilling(const std::string& children) {
    return "    DRILLING(NAME(\"h\") STARTPOINT(20 25 10) DIRECTION(0 0 -1) ORIENTATION(1 0 0) "
           "DEPTH(10) DIAMETER(6)\n      " +
           children + ")\n";
}

struct nearMissCaseS {
    const char* label;
    const char* name;
    std::string text;
    const char* marked;   // the text of the near miss's line
    const char* tag;      // the near miss
    const char* standing; // where it stands, as the warning names it
    const char* missed;   // the keyword the build looked for ("": a node too many, no miss)
    const char* source;   // the part the warning names
    const char* before;   // a later line the near miss must come before ("": none)
    bool fails;
    double volume; // of the saved part's first body (0: nothing is saved)
};

// Each model misspells a keyword a feature, a sketch, an option or a member needs (or holds a
// node more than its keyword takes): the warning names the near miss, where it stands, the
// keyword the build looked for there and the near miss's line, before what followed from it
// (the feature left out, made otherwise, or the build's error), and the saved plate is what the
// model without the near miss builds.
TEST_F(mainJobUnreadNodesTest, aMisspeltKeywordIsToldAsTheCauseOfWhatFollowed) {
    const double plateVolume = 50000.0;
    const double plateWithOneHole = plateVolume - 9.0 * 3.14159265358979 * 10.0;
    const std::string hole = "    SKETCH(NAME(\"hs\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1) "
                             "LOOP(CIRCLE(POINT(10 10) RAD(3))))\n"
                             "    CUT(NAME(\"hc\") TYP(EXTRUDE) USED(\"hs\") PARAM(10 1 0))\n";
    const std::string pattern =
        "    FEATPATTERN(NAME(\"pat\") FPBASEFEAT(NAME(\"hc\") POINT3D(10 10 10)) "
        "FPSKETCH(MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)\n      FPSKETCHPOINTZ(POINT(10 10) "
        "POINT(30 10) POINT(50 10) POINT(70 10) POINT(90 10))))\n";
    const std::string revolved =
        "    SKETCH(NAME(\"rs\") MAT(1 0 0 0 0 0 1 0 0 -1 0 0 0 0 0 1) LOOP(LINE(POINT(0 0) "
        "POINT(5 0)) LINE(POINT(5 0) POINT(5 20)) LINE(POINT(5 20) POINT(0 20)) LINE(POINT(0 20) "
        "POINT(0 0)))\n      CENTRE(POINT(0 0) POINT(0 20)))\n"
        "    BASE(NAME(\"rev\") TYP(ROTATE) USED(\"rs\") PARAM(360 0 0))\n";
    std::string loopLine = plate("loopline", "", "", "", "");
    loopLine.replace(loopLine.find("LINE(POINT(100 50)"), 4, "LINEE");
    std::string threePoints = plate("threepoints", "", "", "", "");
    threePoints.replace(threePoints.find("POINT(0 50))"), 12, "POINT(0 50) POINT(7 7))");
    // The plate's front edge an arc bulging 10 below it.
    std::string fourPoints = plate("fourpoints", "", "", "", "");
    fourPoints.replace(fourPoints.find("LINE(POINT(0 0) POINT(100 0))"), 29,
                       "ARC(POINT(0 0) POINT(50 -10) POINT(100 0) POINT(3 3))");
    const std::string kez = misspelt(plate("kez", "", "", "", ""), "KEY", "KEZ");
    const std::string setting =
        misspelt(plate("setting", "", "", "", ""), "CREAOPTSET", "CREAOPTSETT");
    std::string plane = plate("plane", "", "      SKETCHON(PLANE(\"p1\"))\n", "", "");
    plane.insert(plane.find("    SKETCH("),
                 "    PLANE(NAME(\"p1\") TYP(ABS_PLANE) MATT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 5 1))\n");
    std::string member = pinnedWith("    NAME(\"pin\")\n", "");
    member.replace(member.find("PART(", member.find("NAME(\"pin\")")), 4, "PRAT");
    const std::string kind = misspelt(plate("kind", "", "", "", ""), "TYP", "TYPP");
    const std::string unit = misspelt(plate("unit", "", "", "", ""), "UNITBASE", "UNITBASEE");
    std::string axis = revolved;
    axis.replace(axis.find("CENTRE(POINT"), 12, "CENTER(POINTT");
    const std::string sections =
        "    SKETCH(NAME(\"top\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 30 1) LOOP(CIRCLE(POINT(50 25) "
        "RAD(5))))\n    SWEEP(NAME(\"f\") SWEEPSKLST(\"sk1\" \"top\") SOLIDOP(0))\n";
    const nearMissCaseS cases[] = {
        {"a counterbore's misspelt diameter", "cbore",
         plateWithItems("cbore", drilling("COUNTERBOREDEPTH(3) COUNTERBOREDIAMETR(10)")),
         "COUNTERBOREDIAMETR(", "COUNTERBOREDIAMETR", "DRILLING \"h\"", "COUNTERBOREDIAMETER",
         "cbore", "Drilling 'h' has no alternate features", false, plateVolume},
        {"a misspelt HISTORY of a drilling NX cannot make", "historyy",
         plateWithItems("historyy",
                        drilling("COUNTERBOREDEPTH(3) COUNTERBOREDIAMETER(10) "
                                 "ENDCOUNTERBOREDEPTH(2) ENDCOUNTERBOREDIAMETER(9)\n      "
                                 "HISTORYY(CUT(NAME(\"x\") TYP(EXTRUDE) USED(\"sk1\") "
                                 "PARAM(1 0 0)))")),
         "HISTORYY(", "HISTORYY", "DRILLING \"h\"", "HISTORY", "historyy",
         "Drilling 'h' has no alternate features", false, plateVolume},
        {"a misspelt STARTPOINT", "startpoint",
         misspelt(plateWithItems("startpoint", drilling("")), "STARTPOINT", "STARTPOIN"),
         "STARTPOIN(", "STARTPOIN", "DRILLING \"h\"", "STARTPOINT", "startpoint",
         "Drilling 'h' has no alternate features", false, plateVolume},
        {"a misspelt FPSKETCHPOINTS", "points", plateWithItems("points", hole + pattern),
         "FPSKETCHPOINTZ(", "FPSKETCHPOINTZ", "FPSKETCH in FEATPATTERN \"pat\"", "FPSKETCHPOINTS",
         "points", "The pattern will be resolved as individual features.", false, plateWithOneHole},
        {"a misspelt LINE in a loop", "loopline", loopLine, "LINEE(", "LINEE",
         "LOOP in SKETCH \"sk1\"", "LINE", "loopline", "error:", true, 0.0},
        {"KEZ for KEY", "kez", kez, "KEZ(", "KEZ", "CREAOPTSET in PART \"kez\"", "KEY", "kez",
         "error:", true, 0.0},
        {"a misspelt CREAOPTSET", "setting", setting, "CREAOPTSETT(", "CREAOPTSETT",
         "CREAOPTSETS in PART \"setting\"", "CREAOPTSET", "setting", "error:", true, 0.0},
        {"Rad for RAD", "rad", plateWithItems("rad", misspelt(hole, "RAD", "Rad")), "Rad(", "Rad",
         "CIRCLE in SKETCH \"hs\"", "RAD", "rad", "the CIRCLE is not made", true, 0.0},
        {"CENTRE for CENTER", "centre", plateWithItems("centre", revolved), "CENTRE(", "CENTRE",
         "SKETCH \"rs\"", "CENTER", "centre", "error:", true, 0.0},
        {"a misspelt BLENDSURREF", "surref",
         plateWithItems("surref", "    BLEND(NAME(\"edge\") BLENDSEL(BLENDFACESINTER("
                                  "BLENDSURREFF(POINT3D(50 25 10)) BLENDSURREF(POINT3D(50 0 5))"
                                  ")) BLENDROUND(BLENDROUNDRAD(2)))\n"),
         "BLENDSURREFF(", "BLENDSURREFF", "BLENDFACESINTER in BLEND \"edge\"", "BLENDSURREF",
         "surref", "error:", true, 0.0},
        {"a member's PRAT", "prat", member, "PRAT(", "PRAT", "MEMBER \"pin\"", "PART", "pinned",
         "error:", true, 0.0},
        {"a plane's misspelt MAT", "plane", plane, "MATT(", "MATT", "PLANE \"p1\"", "MAT", "plane",
         "", false, plateVolume},
        {"a cut's misspelt USED", "used", plateWithItems("used", misspelt(hole, "USED", "USDE")),
         "USDE(", "USDE", "CUT \"hc\"", "USED", "used", "Error on creating cut feature", false,
         plateVolume},
        {"a drilling's misspelt DIAMETER", "diameter",
         misspelt(plateWithItems("diameter", drilling("")), "DIAMETER", "DIAMETR"), "DIAMETR(",
         "DIAMETR", "DRILLING \"h\"", "DIAMETER", "diameter",
         "Drilling 'h' has no alternate features", false, plateVolume},
        {"a misspelt SWEEPSKLIST", "sections", plateWithItems("sections", sections), "SWEEPSKLST(",
         "SWEEPSKLST", "SWEEP \"f\"", "SWEEPSKLIST", "sections", "the sweep is left out", false,
         plateVolume},
        {"a misspelt BLENDROUNDRAD", "radius",
         plateWithItems("radius", "    BLEND(NAME(\"edge\") BLENDSEL(BLENDFACESINTER("
                                  "BLENDSURREF(POINT3D(50 25 10)) BLENDSURREF(POINT3D(50 0 5))"
                                  ")) BLENDROUND(BLENDROUNDRA(2)))\n"),
         "BLENDROUNDRA(", "BLENDROUNDRA", "BLENDROUND in BLEND \"edge\"", "BLENDROUNDRAD", "radius",
         "error:", true, 0.0},
        {"a misspelt TYP", "kind", kind, "TYPP(", "TYPP", "BASE \"body\"", "TYP", "kind",
         "error:", true, 0.0},
        {"a misspelt UNITBASE", "unit", unit, "UNITBASEE(", "UNITBASEE",
         "PARTPREFS in PART \"unit\"", "UNITBASE", "unit", "", false, plateVolume},
        {"a centre line's misspelt POINT", "axis", plateWithItems("axis", axis), "POINTT(",
         "POINTT", "CENTER in SKETCH \"rs\"", "POINT", "axis", "", false, 0.0},
        {"a LINE of three POINTs", "threepoints", threePoints, "POINT(7 7)", "POINT",
         "LINE in SKETCH \"sk1\"", "", "threepoints", "", false, plateVolume},
        {"an ARC of four POINTs", "fourpoints", fourPoints, "ARC(", "POINT",
         "ARC in SKETCH \"sk1\"", "", "fourpoints", "", false, plateVolume + 6719.6992},
    };
    for (const nearMissCaseS& c : cases) {
        const hostRunS converted = convert(c.name, c.text);
        const std::string file = work("models/" + std::string(c.name) + ".kv3").string();
        const std::string cause = *c.missed != '\0' ? std::string(" (the build looks for ") +
                                                          c.missed + " there: is it misspelt?)"
                                                    : std::string();
        const std::string warning = std::string(c.name) +
                                    ".kv3: warning level 25: Geometry engine; part '" + c.source +
                                    "': '" + c.tag + "' under " + c.standing +
                                    " is read by nothing; it is passed over" + cause;
        const std::string tagLine = std::to_string(lineOf(c.text, c.marked));
        const std::string named = std::string(c.tag) == "PRAT" ? " \"pin\"" : "";
        const std::string place = "  at " + file + ":" + tagLine + ": " + c.tag + named;
        EXPECT_EQ(converted.exitCode, c.fails ? 1 : 0) << c.label << ": " << converted.output;
        size_t told = converted.lines.size();
        size_t after = converted.lines.size();
        for (size_t i = 0; i + 1 < converted.lines.size(); ++i) {
            if (told == converted.lines.size() && converted.lines[i] == warning &&
                converted.lines[i + 1] == place) {
                told = i;
            }
            if (after == converted.lines.size() && *c.before != '\0' &&
                mainJob::contains(converted.lines[i], c.before)) {
                after = i;
            }
        }
        ASSERT_LT(told, converted.lines.size()) << c.label << ": " << converted.output;
        if (*c.before != '\0') {
            EXPECT_LT(told, after) << c.label << ": " << converted.output;
        }
        if (c.volume > 0.0) {
            const mainJob::savedPartS saved = mainJob::reopen(work("out/" + std::string(c.name)) /
                                                              (std::string(c.name) + ".prt"));
            ASSERT_TRUE(saved.opened) << c.label << ": " << saved.error;
            ASSERT_EQ(saved.bodies.size(), 1U) << c.label;
            EXPECT_NEAR(saved.bodies[0].volume, c.volume, 1e-3) << c.label;
        }
    }
}

} // namespace
} // namespace unreadNodes
