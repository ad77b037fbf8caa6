// Broken STEP and IGES files opened as parts: each is refused with NX_ERR_IMPORT_FAILED naming
// the file and the reader's reason with the entity it concerns ("#11", "D5") or the fault the
// kernel met (a bad access it makes on a garbled entity), the session goes on (the next file
// opens) and no part is left behind. The files are the kernel-written cube
// (fixtures/cube.stp, 20 mm) and box of trimmed surfaces (fixtures/box_faces.igs) with one
// fault each.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using editS = std::pair<std::string, std::string>;

// Besides naming the fixture, this decides in expectRefused which extension the broken file gets.
constexpr const char* kStep = "cube.stp";
constexpr const char* kIges = "box_faces.igs";
// Expected where the reader turns the file down. Cases where the file is read but yields no closed
// solid expect "holds no solid" instead.
constexpr const char* kNotStep = "is not a STEP file NX can read: ";
constexpr const char* kNotIges = "is not an IGES file NX can read: ";

// Each check takes the same path: broken() makes the faulty text, expectRefused() writes it to
// disk, refusalOf() opens it and hands back the message, and expectRefused() then compares the
// message and the session's parts.
class foreignFileRefusals : public nxSessionTest {
protected:
    NXOpen::PartCollection* parts() { return NXOpen::Session::GetSession()->Parts(); }

    /* The fixture's text with each edit's first text replaced by its second, cut before
       `cutBefore` when given. */
    static std::string broken(const std::string& fixture, const std::vector<editS>& edits,
                              const std::string& cutBefore) {
        // The file is read as bytes, so line ends and column positions stay as they are. The
        // expected messages name line numbers, and IGES records depend on fixed columns.
        std::string text =
            testSupport::readFileBytes(std::string(NX_TEST_FIXTURES) + "/" + fixture);
        // Edits run in order, each on the result of the one before, and each replaces only the
        // first match. A fault that touches several places therefore needs an edit for each, with
        // enough text around it to be found in the right place.
        for (const auto& [from, to] : edits) {
            const size_t at = text.find(from);
            // A text that is not found means that the fixture no longer matches the case. That
            // fails the test here, rather than letting an unbroken file pass on unnoticed.
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) {
                text.replace(at, from.size(), to);
            }
        }
        if (!cutBefore.empty()) {
            // The cut is searched in the edited text, and the text searched for is itself dropped.
            // Cutting before ".,20.));\n#26" leaves #25 open in its coordinate list. If nothing is
            // found, substr keeps the whole text and the expectation above has already failed.
            const size_t at = text.find(cutBefore);
            EXPECT_NE(at, std::string::npos) << cutBefore;
            text = text.substr(0, at);
        }
        return text;
    }

    /* Opens the file as a part; answers the refusal's message ("" when it opened, which
       fails the test). */
    std::string refusalOf(const std::string& path) {
        // Only an NXException counts as a refusal; another exception type leaves this helper and
        // fails the test.
        try {
            parts()->OpenBase(path, nullptr);
            ADD_FAILURE() << path << ": opened";
        } catch (const NXOpen::NXException& e) {
            // EXPECT, not ASSERT: the message is still returned on a wrong code, so the caller's
            // checks can show what was said.
            EXPECT_EQ(e.ErrorCode(), NX_ERR_IMPORT_FAILED) << e.Message();
            return e.Message();
        }
        return {};
    }

    /* Writes the fixture with the edits (cut before cutBefore when given) as "broken.stp" or
       "broken.igs" and expects its refusal to name the file and hold each text, with no part
       left behind. */
    void expectRefused(const std::string& fixture, const std::vector<editS>& edits,
                       const std::string& cutBefore, const std::vector<std::string>& says) {
        // The cases of one format share this path and overwrite each other's file, so a part left
        // open by one case could disturb the next.
        const std::string path = file(fixture == kStep ? "broken.stp" : "broken.igs");
        // A failed write leaves only this helper; the calling loop goes on with the next case.
        ASSERT_TRUE(testSupport::writeFileBytes(path, broken(fixture, edits, cutBefore)));
        const std::string message = refusalOf(path);
        // The whole path must stand in quotes in the message, not just the file's name.
        EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
        // The texts are fragments that may stand anywhere in the message and in any order, so a
        // case can list just the parts that matter to it.
        for (const std::string& text : says) {
            EXPECT_NE(message.find(text), std::string::npos) << text << "\n" << message;
        }
        // Opening broken.stp or broken.igs would give a part of this name. The check after it is
        // wider: no part under any name may stay, which also means that a test must hold no part
        // of its own while it calls this.
        EXPECT_EQ(UF_PART_is_loaded(file("broken.prt").c_str()), UF_PART_NOT_LOADED);
        EXPECT_TRUE(parts()->ToArray().empty()) << "no part is left behind";
    }
};

} // namespace

TEST_F(foreignFileRefusals, aBrokenFileIsRefusedNamingTheEntityAndTheNextFileOpens) {
    // Edits and cut are separate because a truncated file needs no replacement: the cut cases
    // leave the edits empty, and the others leave the cut empty.
    struct caseS {
        const char* label;
        const char* fixture;
        std::vector<editS> edits;
        std::string cutBefore;
        std::vector<std::string> says;
    };
    const caseS cases[] = {
        {"STEP: a point of a type the reader does not know",
         kStep,
         {{"#12 = CARTESIAN_POINT", "#12 = CARTESIAN_PT"}},
         "",
         {kNotStep, "#11 (line 21): Parameter n0.2 (location) : Entity has illegal type",
          "#12 (line 22) is a CARTESIAN_PT, which the reader does not know"}},
        {"STEP: a reference to an entity the file lacks",
         kStep,
         {{"#11 = AXIS2_PLACEMENT_3D('',#12,", "#11 = AXIS2_PLACEMENT_3D('',#999,"}},
         "",
         {kNotStep, "#11 (line 21): ", "A reference to another entity is unresolved"}},
        {"STEP: a curve that is its own basis",
         kStep,
         {{"#26 = SURFACE_CURVE('',#27,", "#26 = SURFACE_CURVE('',#26,"}},
         "",
         {kNotStep, "#26 (line 36) refers back to itself"}},
        {"STEP: two curves each the basis of the other",
         kStep,
         {{"#26 = SURFACE_CURVE('',#27,",
           "#900 = SURFACE_CURVE('',#26,(#31,#43),.PCURVE_S1.);\n#26 = SURFACE_CURVE('',#900,"}},
         "",
         {kNotStep, "#26 (line 37) refers back to itself through #900 (line 36)"}},
        {"STEP: a text where a coordinate is expected",
         kStep,
         {{"#12 = CARTESIAN_POINT('',(0.,0.,0.));", "#12 = CARTESIAN_POINT('',('a',0.,0.));"}},
         "",
         {kNotStep, "#12 (line 22): Parameter n0.1 (coordinates) not a Real"}},
        {"STEP: directions where a point is expected",
         kStep,
         {{"#11 = AXIS2_PLACEMENT_3D('',#12,#13,#14);",
           "#11 = AXIS2_PLACEMENT_3D('',#13,#12,#14);"}},
         "",
         {kNotStep, "#11 (line 21): Parameter n0.2 (location) : Entity has illegal type"}},
        {"STEP: a point without its coordinates",
         kStep,
         {{"#12 = CARTESIAN_POINT('',(0.,0.,0.));", "#12 = CARTESIAN_POINT('');"}},
         "",
         {kNotStep, "#12 (line 22): Count of Parameters is not 2 for cartesian_point"}},
        {"STEP: a garbled vertex, which the loader would fault on inside the kernel",
         kStep,
         {{"#242 = VERTEX_POINT('',#243);", "#242 = VERTEX(NIOP_T'',#243);"}},
         "",
         {kNotStep, "#242 (line 284): unexpected '''' after NIOP_T"}},
        {"STEP: a shape whose solid is left out",
         kStep,
         {{"('',(#11,#15),#345)", "('',(#11),#345)"}},
         "",
         {"holds no solid: the translation made no face of its root #5 (line 15)"}},
        {"STEP: cut inside an entity",
         kStep,
         {},
         ".,20.));\n#26",
         {kNotStep, "#25 (line 35): the file ends inside it"}},
        {"IGES: a plane of an entity type the reader does not know",
         kIges,
         {{"     108       3       0", "     777       3       0"},
          {"     108       0       0       1", "     777       0       0       1"},
          {"108,-1.,-0.,0.,0.,0,", "777,-1.,-0.,0.,0.,0,"}},
         "",
         {"holds no solid: D3: Parameter Data : parameter 1 (Surface to be trimmed) is incorrect",
          "D5 is of entity type 777, which the reader does not know"}},
        {"IGES: a directory entry whose records disagree on its type",
         kIges,
         {{"     108       3       0", "     777       3       0"}},
         "",
         {kNotIges, "D5: Directory Entry : parameter 1 (entity type) is incorrect"}},
        {"IGES: a curve on a surface the file lacks",
         kIges,
         {{"142,0,5,0,9,2;   ", "142,0,555,0,9,2; "}},
         "",
         {kNotIges, "D7: Parameter Data : parameter 2 (Surface on which the curve lies) is "
                    "incorrect (Surface entity was expected)"}},
        {"IGES: a boundary beyond the directory",
         kIges,
         {{"144,5,1,0,7;    ", "144,5,1,0,777;  "}},
         "",
         {"holds no solid: the translation made 6 faces, which do not close into a solid: the "
          "face of D5 has no boundary"}},
        {"IGES: a composite curve that is its own member",
         kIges,
         {{"102,4,11,13,15,17;  ", "102,4,9,13,15,17;   "}},
         "",
         {kNotIges, "D9 refers back to itself"}},
        {"IGES: a text where a plane's coefficient is expected",
         kIges,
         {{"108,-1.,-0.,0.,0.,0,0.,0.,0.,0.;   ", "108,ab,-0.,0.,0.,0,0.,0.,0.,0.;    "}},
         "",
         {kNotIges, "D5: Parameter Data : parameter (Coefficient Of Plane) is incorrect (Real "
                    "was expected)"}},
        {"IGES: a boundary that is no curve on a surface",
         kIges,
         {{"144,5,1,0,7;    ", "144,5,1,0,8;    "}},
         "",
         {kNotIges, "D3: Parameter Data : parameter 4 (Outer Boundary) is incorrect"}},
        {"IGES: a parameter pointer past the parameter section",
         kIges,
         {{"     108       3       0", "     108     999       0"}},
         "",
         {kNotIges, "D5: its parameter data pointer 999 is past the parameter section, which "
                    "ends at P49"}},
        {"IGES: a parameter pointer before the parameter section",
         kIges,
         {{"     108       3       0", "     108       0       0"}},
         "",
         {kNotIges, "D5: its parameter data pointer 0 is before the parameter section, which "
                    "starts at P1"}},
        {"IGES: parameter data whose count runs past the parameter section",
         kIges,
         {{"     108       0       0       1       0", "     108       0       0      48       0"}},
         "",
         {kNotIges, "D5: its parameter data P3-P50 runs past the parameter section, which ends "
                    "at P49"}},
        {"IGES: a parameter record pointing back past the directory",
         kIges,
         {{"0000005P0000003", "0000999P0000003"}},
         "",
         {kNotIges, "D5: its parameter record P3 points back to D999, past the directory, which "
                    "ends at D98"}},
        {"IGES: the last parameter record pointing back one past the directory",
         kIges,
         {{"0000097P0000049", "0000099P0000049"}},
         "",
         {kNotIges, "D97: its parameter record P49 points back to D99, past the directory, "
                    "which ends at D98"}},
        {"IGES: cut in the parameter section",
         kIges,
         {},
         "110,10.,20.,0.,10.,20.,30.",
         {kNotIges, "Directory Entry : there is no parameter"}},
        {"IGES: cut in the directory section",
         kIges,
         {},
         "     110       8       0",
         {kNotIges, "D1: Directory Entry : there is no parameter"}},
    };
    // An unknown IGES type must be changed in both directory records and in the parameter data;
    // changed in the first record alone it is the different fault of records that disagree. The
    // count of 48 gives P3-P50, since 3 + 48 - 1 = 50, one past the last record P49. A directory
    // entry takes two records, so the last entry is D97 although the section ends at D98.
    for (const caseS& c : cases) {
        // All cases fail at the same lines of expectRefused, so the label is what tells them apart
        // in the output.
        SCOPED_TRACE(c.label);
        expectRefused(c.fixture, c.edits, c.cutBefore, c.says);
    }
    // The session goes on: the unbroken files open as parts of their solids.
    const struct {
        // The volumes in cubic millimetres: 20 x 20 x 20 = 8000 for the cube and 10 x 20 x 30 =
        // 6000 for the box.
        const char* fixture;
        double volume;
    } whole[] = {{kStep, 8000.0}, {kIges, 6000.0}};
    // Runs after all the refusals in the same session, so a reader left in a bad state by one of
    // them would show here.
    for (const auto& [fixture, volume] : whole) {
        SCOPED_TRACE(fixture);
        const std::string path = file(std::string("whole_") + fixture);
        // Without edits or a cut, broken() returns the fixture as it is. The whole files thus go
        // through the same writing and opening as the faulty ones, and differ from them only in
        // the fault.
        ASSERT_TRUE(testSupport::writeFileBytes(path, broken(fixture, {}, "")));
        NXOpen::BasePart* part = parts()->OpenBase(path, nullptr);
        ASSERT_NE(part, nullptr);
        const std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(part->Tag());
        // An ASSERT, because the next line reads bodies[0], which an empty list does not have.
        ASSERT_EQ(bodies.size(), 1U);
        // The tolerance is relative, one millionth of the volume: 0.008 for the cube and 0.006 for
        // the box.
        EXPECT_NEAR(bodies[0].volume, volume, volume * 1e-6);
        // Closes the part before the next file is opened, so each one is opened into a session
        // without parts.
        part->Close(false, true);
    }
}

// A file the readers would never finish, or would read into a wrong solid, is refused before
// its geometry is made, naming the entity and its line (STEP) or its directory entry and
// parameter record (IGES): a number no double holds or outside the modelling cube where the
// geometry takes it (the kernel spins for ever on an infinite line origin or vector), a count
// larger than the file holds (a trimmed surface of ten million boundaries took gigabytes), a
// shell listing a face again (100,000 times took half a minute), a face bound of two faces, an
// entity named twice, a second DATA section (the cube pasted twice), a solid that does not close
// or whose faces do not fit together, an IGES file without its global section (read in inches,
// 25.4 times too large) or with a broken one.
TEST_F(foreignFileRefusals, aFileWithoutEndOrWithAWrongSolidIsRefusedNamingItsPlace) {
    std::string hundredThousand;
    for (int k = 0; k < 100000; ++k) {
        hundredThousand += "#17,";
    }
    // One edit for each of the four global records, replacing the record and its line break with
    // nothing. Each text must match the fixture to the character, blanks and sequence number
    // included, or broken() reports it as not found. These edits remove whole records, so the
    // columns of the remaining ones do not shift.
    std::vector<editS> withoutGlobal;
    for (const char* record :
         {",,31HOpen CASCADE IGES processor 7.6,13HFilename.iges,                  G0000001\n",
          "16HOpen CASCADE 7.6,31HOpen CASCADE IGES processor 7.6,32,308,15,308,15,G0000002\n",
          ",1.,2,2HMM,1,0.01,15H20261215.125421,1E-07,30.,4Hroot,,11,0,            G0000003\n",
          "15H20261215.125421,;                                                    G0000004\n"}) {
        withoutGlobal.emplace_back(record, "");
    }
    // There is no cut in this table; the loop passes an empty one for each case.
    struct caseS {
        const char* label;
        const char* fixture;
        std::vector<editS> edits;
        std::vector<std::string> says;
    };
    // The number cases take two limits apart. 1.E400 is larger than a double can hold, about
    // 1.8E308, while 6.E5 is a valid double but lies past 500000. IGES writes the same exponents
    // with a D, as in 1.D400. In the kilometre case each number in the file is small, yet 20 km is
    // 20,000,000 mm, so the message names the solid #15 and not a number.
    const caseS cases[] = {
        {"STEP: a vertex point at infinity",
         kStep,
         {{"#23 = CARTESIAN_POINT('',(0.,0.,0.));", "#23 = CARTESIAN_POINT('',(0.,0.,1.E400));"}},
         {kNotStep, "#23 (line 33): the number '1.E400' is out of range (no double holds it)"}},
        {"STEP: a line's origin at infinity",
         kStep,
         {{"#28 = CARTESIAN_POINT('',(0.,0.,0.));", "#28 = CARTESIAN_POINT('',(1.E400,0.,0.));"}},
         {kNotStep, "#28 (line 38): the number '1.E400' is out of range"}},
        {"STEP: a vector of infinite magnitude",
         kStep,
         {{"#29 = VECTOR('',#30,1.);", "#29 = VECTOR('',#30,-1.E400);"}},
         {kNotStep, "#29 (line 39): the number '-1.E400' is out of range"}},
        {"STEP: a vertex outside the modelling cube",
         kStep,
         {{"#25 = CARTESIAN_POINT('',(0.,0.,20.));", "#25 = CARTESIAN_POINT('',(0.,0.,6.E5));"}},
         {kNotStep, "#25 (line 35): the number '6.E5' lies outside NX's modelling range of "
                    "+-500000"}},
        {"STEP: a shell listing a face twice",
         kStep,
         {{"#16 = CLOSED_SHELL('',(#17,#137,", "#16 = CLOSED_SHELL('',(#17,#17,"}},
         {kNotStep, "#16 (line 26): the shell lists the face #17 (line 27) more than once"}},
        {"STEP: a shell listing a face 100,000 times",
         kStep,
         {{"#16 = CLOSED_SHELL('',(#17,", "#16 = CLOSED_SHELL('',(" + hundredThousand}},
         {kNotStep, "#16 (line 26): the shell lists the face #17 (line 27) more than once"}},
        {"STEP: a face bound of two faces",
         kStep,
         {{"#137 = ADVANCED_FACE('',(#138)", "#137 = ADVANCED_FACE('',(#18)"}},
         {kNotStep, "#18 (line 28): the face bound belongs to two faces, #17 (line 27) and #137 "
                    "(line 163)"}},
        {"STEP: an entity name given twice",
         kStep,
         {{"#17 = ADVANCED_FACE", "#17 = ADVANCED_FACE('',(#18),#32,.F.);\n#17 = ADVANCED_FACE"}},
         {kNotStep, "#17 (line 27) is given twice: another entity of that name stands at line 28"}},
        {"STEP: a second DATA section",
         kStep,
         {{"ENDSEC;\nEND-ISO-10303-21;",
           "ENDSEC;\nDATA;\n#1001 = CARTESIAN_POINT('',(0.,0.,0.));\nENDSEC;\nEND-ISO-10303-21;"}},
         {kNotStep, "a second DATA section, the first at line 8"}},
        {"STEP: a shell missing a face",
         kStep,
         {{"#16 = CLOSED_SHELL('',(#17,#137,#213,#284,#331,#338));",
           "#16 = CLOSED_SHELL('',(#17,#137,#213,#284,#331));"}},
         {"holds no solid: the translation made 5 faces, which do not close into a solid: the face "
          "of #17 (line 27) has an edge no other face shares"}},
        {"STEP: a face on another face's plane",
         kStep,
         {{"#338 = ADVANCED_FACE('',(#339),#72,", "#338 = ADVANCED_FACE('',(#339),#32,"}},
         {kNotStep, "#15 (line 25): the solid is not valid: its faces, edges or vertices do not "
                    "fit together"}},
        {"STEP: a cube of 20 km, the file's unit the kilometre",
         kStep,
         {{"SI_UNIT(.MILLI.,.METRE.)", "SI_UNIT(.KILO.,.METRE.)"}},
         {kNotStep, "#15 (line 25): the solid reaches outside NX's modelling cube of +-500000 mm"}},
        {"STEP: lists nested 100,000 deep, past any stack",
         kStep,
         {{"#12 = CARTESIAN_POINT('',(0.,0.,0.));", "#12 = CARTESIAN_POINT(''," +
                                                        std::string(100000, '(') +
                                                        std::string(100000, ')') + ");"}},
         {kNotStep, "#12 (line 22): its lists nest deeper than 100 levels"}},
        {"STEP: a solid whose void is its own shell turned inside out",
         kStep,
         {{"#15 = MANIFOLD_SOLID_BREP('',#16);",
           "#15 = BREP_WITH_VOIDS('',#16,(#900));\n#900 = ORIENTED_CLOSED_SHELL('',*,#16,.F.);"}},
         {kNotStep, "#15 (line 25): the solid is not valid"}},
        {"IGES: a plane's coefficient at infinity",
         kIges,
         {{"108,-1.,-0.,0.,0.,0,0.,0.,0.,0.;    ", "108,-1.,-0.,0.,1.D400,0,0.,0.,0.,0.;"}},
         {kNotIges, "D5 (P3): parameter 4, '1.D400', is out of range (no double holds it)"}},
        {"IGES: a line's end outside the modelling cube",
         kIges,
         {{"110,0.,20.,0.,0.,0.,0.;   ", "110,0.,20.,0.,0.,0.,-6.D5;"}},
         {kNotIges, "D11 (P6): parameter 6, '-6.D5', lies outside NX's modelling range"}},
        {"IGES: a trimmed surface of ten million inner boundaries",
         kIges,
         {{"144,5,1,0,7;      ", "144,5,1,9999999,7;"}},
         {kNotIges, "D3 (P2): parameter 3, '9999999', counts more than the 1 parameters that "
                    "follow it hold"}},
        {"IGES: a composite curve of a hundred million curves",
         kIges,
         {{"102,4,11,13,15,17;       ", "102,99999999,11,13,15,17;"}},
         {kNotIges, "D9 (P5): parameter 1, '99999999', counts more than the 4 parameters"}},
        {"IGES: a unit flag the format does not have",
         kIges,
         {{",1.,2,2HMM,1,0.01,", ",1.,99,2HMM,1,0.01"}},
         {kNotIges, "the global section's unit flag (parameter 14, G3), '99', is no unit flag "
                    "(1 to 11)"}},
        {"IGES: a unit flag that is no number",
         kIges,
         {{",1.,2,2HMM,1,0.01,", ",1.,x,2HMM,1,0.01,"}},
         {kNotIges, "the global section's unit flag (parameter 14, G3), 'x', is no integer"}},
        {"IGES: a model space scale of 0",
         kIges,
         {{",1.,2,2HMM,1,0.01,", ",0.,2,2HMM,1,0.01,"}},
         {kNotIges, "the global section's model space scale (parameter 13, G3), '0.', is not "
                    "positive"}},
        {"IGES: a model space scale at infinity",
         kIges,
         {{",1.,2,2HMM,1,0.01,15H20261215.125421,1E-07,30.,4Hroot,,11,0,    ",
           ",1.D400,2,2HMM,1,0.01,15H20261215.125421,1E-07,30.,4Hroot,,11,0,"}},
         {kNotIges, "model space scale (parameter 13, G3), '1.D400', is no number a double holds"}},
        {"IGES: a text of the global section counting more characters than it holds",
         kIges,
         {{",,31HOpen CASCADE", ",,99HOpen CASCADE"}},
         {kNotIges, "the global section's sender's product id (parameter 3, G1), '99HOpen"}},
        {"IGES: the same delimiter for parameters and records",
         kIges,
         {{",,31HOpen CASCADE IGES processor 7.6,13HFilename.iges,  ",
           "1H;,31HOpen CASCADE IGES processor 7.6,13HFilename.iges,"}},
         {kNotIges, "the global section's parameter and record delimiters are both ';'"}},
        {"IGES: a file without its global section",
         kIges,
         withoutGlobal,
         {kNotIges, "the file has no global section"}},
    };
    // The count cases claim far more than the record holds: 9999999 boundaries with 1 parameter
    // after the count, or 99999999 curves with 4. They must be refused by comparing the count with
    // what follows, before memory is taken for it. In the shell cases one face too few leaves 5 of
    // 6 and an edge without a partner, while a repeated face is named with its own line as well as
    // the shell's.
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Besides the texts, this checks for each case that no part is left, so a file turned down
        // late, after its solid was built, must be cleared away as fully as one turned down at
        // once.
        expectRefused(c.fixture, c.edits, "", c.says);
    }
}
