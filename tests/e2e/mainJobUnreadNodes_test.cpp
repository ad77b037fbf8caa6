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
         "SKETCHONN(", "'SKETCHONN' under SKETCH \"sk1\"" + readByNothing, "onn", "SKETCHONN",
         "onn.prt", 1, 50000.0},
        {"ARCC in a loop", "arcc",
         plate("arcc", "", "", "        ARCC(POINT(0 0) POINT(50 -10) POINT(100 0))\n", ""),
         "ARCC(", "'ARCC' under LOOP in SKETCH \"sk1\"" + readByNothing, "arcc", "ARCC", "arcc.prt",
         1, 50000.0},
        {"LINEE in a loop", "linee",
         plate("linee", "", "", "        LINEE(POINT(0 0) POINT(100 50))\n", ""), "LINEE(",
         "'LINEE' under LOOP in SKETCH \"sk1\"" + readByNothing, "linee", "LINEE", "linee.prt", 1,
         50000.0},
        {"a feature's own child", "thread",
         plate("thread", "", "", "", "      THREADD(PITCH(1.5))\n"), "THREADD(",
         "'THREADD' under BASE \"body\"" + readByNothing, "thread", "THREADD", "thread.prt", 1,
         50000.0},
        {"a misspelt ITEMS beside a connection point", "connected",
         plate("connected",
               "  CONNECT(CONNPOINT(NAME(\"tip\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 10 1)))\n", "",
               "", "", "PARAM(10.0 0.0 0.0)", "ITEM"),
         "ITEM(", "'ITEM' under PART \"connected\"" + readByNothing, "connected", "ITEM",
         "connected.prt", 0, 0.0},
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
                                  "over")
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

} // namespace
} // namespace unreadNodes
