// Imports of foreign files: a STEP cube into its own part, IGES with the settings file of its
// translator folder, STL as a faceted body in the work part or a new part (and none when NX
// gives no new part), types in any letter case, an unsupported type and a failed commit.
#include "vormlib/ugimport.h"

#include "vormlib/ugexports.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

// A ready-made input from the fixture folder set at build time, unlike the STEP and STL cubes,
// which the tests write themselves.
const std::string kIgesBox = std::string(VORMLIB_NX_FIXTURES) + "/box_faces.igs";

mzComPathC pathOf(const std::string& file) {
    return mzComPathC(text(file));
}

// The tests feed importPart with files and check its answer, the parts and bodies that result, and
// the warnings logged. The cube files are written from scratch parts that are closed again, after
// which the fixture's work part is displayed, so an import starts from that part and not from the
// cube's source. Call markLog() just before an import whose warnings are compared, or earlier
// lines are counted too.
class ugimportTest : public vormlibTestC {
protected:
    // A STEP file of a 10 x 10 x 10 cube, written from a part of its own.
    std::string cubeStep() {
        NXOpen::BasePart* source = newPart("cube.prt");
        testctl::makeBlock(source->Tag(), 10, 10, 10);
        // The STEP creator below is given the part by its path, so the cube has to be on disk
        // first. Save returns a status object that the caller owns, hence the delete.
        delete source->Save(false, false);
        const std::string step = file("cube.stp");
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        // Makes the creator read the part named as its input file and not the displayed one.
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(source->FullPath());
        creator->SetOutputFile(step);
        // The cube is a solid body, so solids have to be among the exported object types.
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
        creator->Destroy();
        // Closing the source keeps the cube's part out of the session, so a body found later can
        // only come from an import.
        source->Close(false, true);
        (void)UF_PART_set_display_part(workPart());
        return step;
    }

    // A binary STL file of a 10 x 10 x 10 cube (twelve triangles), written by the library's own
    // writer from a part of its own.
    std::string cubeStl() {
        NXOpen::BasePart* source = newPart("stlcube.prt");
        testctl::makeBlock(source->Tag(), 10, 10, 10);
        const std::string stl = file("cube.stl");
        // The writer takes the part's tag, so this part needs no save before it is written. The
        // answer 1 means success.
        EXPECT_EQ(putFacetsStl(text(stl), source->Tag()), 1);
        source->Close(false, true);
        (void)UF_PART_set_display_part(workPart());
        return stl;
    }

    std::vector<warningS> warnings() const { return warningsIn(lines()); }

    // Keeps the notices about settings files, in their logged order, and drops warnings of other
    // sources, such as the "Creation engine" ones for failed imports.
    static std::vector<warningS> settingsWarnings(const std::vector<warningS>& all) {
        std::vector<warningS> found;
        for (const warningS& warning : all) {
            if (warning.source == "Proxy engine") {
                found.push_back(warning);
            }
        }
        return found;
    }
};

TEST_F(ugimportTest, aStepCubeBecomesOneBodyInThePartNamedAfterTheOutput) {
    const std::string step = cubeStep();
    // The name has no extension on purpose: the import adds ".prt", and the test also checks that
    // no file with the bare name appears.
    const std::string output = file("imported");
    for (const char* type : {"stp", "STEP"}) {
        SCOPED_TRACE(type);
        // Removes the part of the previous pass, so that the existence check proves this import.
        // On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(output + ".prt");
        markLog();
        EXPECT_EQ(importPart(text(type), pathOf(step), pathOf(output)), 1);
        ASSERT_TRUE(std::filesystem::exists(output + ".prt"));
        EXPECT_FALSE(std::filesystem::exists(output));
        // A missing settings file is only a notice of level 50; the import goes on and still
        // answers 1.
        const std::vector<warningS> expected = {
            {50, "Proxy engine",
             "Unable To Find the STEP214 Settings File. Using system default STEP214 settings."}};
        EXPECT_EQ(warnings(), expected);
    }
    // Opens the file left by the last pass, to look at the geometry on disk.
    NXOpen::BasePart* imported =
        NXOpen::Session::GetSession()->Parts()->OpenBase(output + ".prt", nullptr);
    ASSERT_NE(imported, nullptr);
    const std::vector<inspect::bodyInfoC> bodies = inspect::bodies(imported->Tag());
    ASSERT_EQ(bodies.size(), 1u);
    // 10 x 10 x 10 gives 1000, so the cube kept its size through export and import.
    EXPECT_NEAR(bodies[0].volume, 1000.0, 1e-6);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(ugimportTest, igesTakesTheSettingsFileOfItsTranslatorFolder) {
    const std::filesystem::path translator(file("iges"));
    std::filesystem::create_directories(translator);
    // Only the path handed to the importer is compared below, so a single comment line is enough
    // content.
    std::ofstream((translator / "igesimport.def").string()) << "; IGES settings\n";
    struct caseS {
        const char* label;
        std::string variable;
        std::string settings; // "" for none recorded
    };
    const std::string expected = (translator / "igesimport.def").string();
    // A folder given with its trailing separator must yield the same path as without it, with no
    // doubled slash. The third folder has no igesimport.def directly inside it, so no settings
    // file may be recorded.
    const caseS cases[] = {
        {"folder", translator.string(), expected},
        {"folder with its separator", translator.string() + "/", expected},
        {"folder without the file", file(""), ""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        testctl::setVariable("IGES_DIR", c.variable);
        markLog();
        EXPECT_EQ(importPart(text("IGES"), pathOf(kIgesBox), pathOf(file("iges.prt"))), 1);
        EXPECT_EQ(inspect::lastImportSettings().kind, "IGES");
        EXPECT_EQ(inspect::lastImportSettings().settingsFile, c.settings);
        EXPECT_EQ(inspect::lastImportSettings().outputFile, file("iges.prt"));
        // Stays empty when a settings file is found, so an unwanted notice fails the comparison as
        // well.
        std::vector<warningS> missing;
        if (c.settings.empty()) {
            missing.push_back({50, "Proxy engine",
                               "Unable To Find IGES Settings File. Using system default STP "
                               "settings."});
        }
        EXPECT_EQ(settingsWarnings(warnings()), missing);
    }
    EXPECT_EQ(inspect::bodies(workPart()).size(), 3u) << "one box per import, in the work part";
}

TEST_F(ugimportTest, stlBecomesAFacetedBodyOfTheWorkPartOrOfANewPart) {
    const std::string stl = cubeStl();
    // Work() gives a BasePart, while the faceted bodies belong to Part. The cast yields null for
    // another kind of part or for none.
    auto* work = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->Work());
    ASSERT_NE(work, nullptr);
    // A work part exists, so the body goes into it and not into a part at the given output path.
    // The mixed-case type must be accepted as well.
    EXPECT_EQ(importPart(text("StL"), pathOf(stl), pathOf(file("unused.prt"))), 1);
    ASSERT_EQ(work->FacetedBodies()->ToArray().size(), 1u);
    // Two triangles for each of the cube's six faces.
    EXPECT_EQ(work->FacetedBodies()->ToArray()[0]->NumberOfFacets(), 12);

    struct caseS {
        const char* units;
        NXOpen::BasePart::UnitsType expected;
    };
    for (const caseS& c : {caseS{"metric", NXOpen::BasePart::UnitsMillimeters},
                           caseS{"English", NXOpen::BasePart::UnitsInches}}) {
        SCOPED_TRACE(c.units);
        // The reset leaves no work part, so the import has to make a new one at the output path.
        // Its units follow the customer default set next.
        testctl::resetSession();
        testctl::setCustomerDefault("UG_initialUnits", std::string(c.units));
        const std::string output = file(std::string("new-") + c.units + ".prt");
        EXPECT_EQ(importPart(text("stl"), pathOf(stl), pathOf(output)), 1);
        // The new part is expected to be the work part after the import, so it is fetched from
        // there.
        auto* made = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->Work());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->FullPath().str(), output);
        EXPECT_EQ(made->Units(), c.expected);
        EXPECT_EQ(made->FacetedBodies()->ToArray().size(), 1u);
    }
}

// With no work part NX is asked for a new one; when it answers none without an error, nothing
// was imported, and the answer and the warning say so.
TEST_F(ugimportTest, stlWithoutAWorkPartThatNXGivesNoPartForFailsWithTheWarning) {
    // Written before the reset, because making the cube needs the fixture's parts.
    const std::string stl = cubeStl();
    testctl::resetSession();
    // The next request for a new part gives none and raises no error, so the import has to notice
    // the null itself.
    testctl::newDisplayNoPartNext();
    markLog();
    const std::string output = file("none.prt");
    // The answer is 0 because there is no NX error code to pass on, unlike a failed commit, which
    // answers NX's own code.
    EXPECT_EQ(importPart(text("stl"), pathOf(stl), pathOf(output)), 0);
    const std::vector<warningS> expected = {{25, "Creation engine",
                                             "Failed to import file '" + stl + "' to '" + output +
                                                 "'. Reason: NX made no new part for it"}};
    EXPECT_EQ(warnings(), expected);
    EXPECT_EQ(NXOpen::Session::GetSession()->Parts()->Work(), nullptr);
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(ugimportTest, anUnsupportedTypeImportsNothingAndSaysSo) {
    // A readable STEP file, so that the type alone is the reason for the refusal.
    const std::string step = cubeStep();
    markLog();
    EXPECT_EQ(importPart(text("xyz"), pathOf(step), pathOf(file("out"))), 0);
    // The message names the output path as it was given, without an added ".prt".
    const std::vector<warningS> expected = {
        {25, "Creation engine",
         "Failed to import file '" + step + "' to '" + file("out") +
             "'. Reason: the file type 'xyz' cannot be imported."}};
    EXPECT_EQ(warnings(), expected);
    EXPECT_EQ(inspect::bodies(workPart()).size(), 0u);
}

TEST_F(ugimportTest, aFailedCommitAnswersNXsCodeAndLeavesNoImporter) {
    const std::string step = cubeStep();
    struct caseS {
        const char* type;
        const char* call;
        std::string input;
    };
    const std::string stl = cubeStl();
    // STEP and IGES fail in the commit shared by the importers, STL in that of its own builder, so
    // both ways out are covered.
    const caseS cases[] = {
        {"step", "BaseImporter::Commit", step},
        {"igs", "BaseImporter::Commit", kIgesBox},
        {"stl", "STLImportBuilder::Commit", stl},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.type);
        markLog();
        // The same number has to come back as the answer, which shows that NX's code is passed on
        // and not replaced by 0.
        testctl::failNext(c.call, 1020044);
        EXPECT_EQ(importPart(text(c.type), pathOf(c.input), pathOf(file("out"))), 1020044);
        const std::vector<warningS> seen = warnings();
        // A fatal check, because back() on an empty vector is undefined.
        ASSERT_FALSE(seen.empty());
        const std::string head =
            "Failed to import file '" + c.input + "' to '" + file("out") + "'. Reason: ";
        // A notice about a settings file may come first, so only the last warning is taken as the
        // failure.
        EXPECT_EQ(seen.back().level, 25);
        EXPECT_EQ(seen.back().source, "Creation engine");
        EXPECT_EQ(seen.back().message.rfind(head, 0), 0u) << seen.back().message;
        // This text comes from the forced failure, so finding it shows that NX's own message ends
        // up as the reason.
        EXPECT_NE(seen.back().message.find("injected failure"), std::string::npos);
        EXPECT_EQ(inspect::liveBuilders(), 0);
    }
}

} // namespace
