// Exports of the NX model representation: the formats it takes, STL in the unit of the exported
// part with "UnitBase" and the catalogue's rescale, STEP with the visible layers (read back), an
// assembly's STL, STEP and picture with every member at its placement, preview images that keep
// NX's display as it was and an old picture through a failure, the export file names a stem may
// give, and ExportToFiles over arrays of unequal length.

#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/model/representationExport.h"

#include "proxies/cadExceptionC.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "link/typedCalls.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_layer.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exportFiles.h"
#include "modelFixture.h"
#include "testSupport.h"

namespace proxyTest {
namespace {

namespace fs = std::filesystem;
namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;
using KivoCadProxies::cadModelRepresentationC;

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives the
// same empty string as an empty file, with no error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// With nullopt the dictionary stays without the key, which is a different input from a key with a
// value: the export must then tell the unit by itself.
mzIDispatchC dictionaryWith(std::optional<double> unitBase) {
    mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    if (unitBase) {
        mzComVariantC ignored;
        (void)KivoCadComm::invoke(dictionary, mzComStringC(u"Add"), 1, &ignored,
                                  mzComStringC(u"UnitBase"), *unitBase);
    }
    return dictionary;
}

// "UnitBase" of the dictionary; nullopt when it holds none.
std::optional<double> unitBaseOf(const mzIDispatchC& dictionary) {
    // Scripting.Dictionary answers a missing key with an Empty value rather than an error, so a
    // successful call alone does not prove that the key is there.
    mzComVariantC value;
    if (KivoCadComm::invoke(dictionary, mzComStringC(u"Item"), 1, &value,
                            mzComStringC(u"UnitBase")) != 0 ||
        value.isEmpty()) {
        return std::nullopt;
    }
    double unit = 0;
    return value.toDouble(&unit) == 0 ? std::optional<double>(unit) : std::nullopt;
}

// The journal keeps gathering lines, so a test that wants the calls of one export clears it just
// before that export.
std::vector<std::string> converterCalls() {
    std::vector<std::string> calls;
    for (const std::string& line : kivocat::journal().lines()) {
        if (line.find("ConvertFile(") != std::string::npos) {
            calls.push_back(line);
        }
    }
    return calls;
}

// The volumes of the solids a STEP file holds, read back by NX's importer into a new part.
std::vector<double> stepVolumes(const std::string& stepFile, const std::string& readerPart) {
    NXOpen::BasePart* reader = NXOpen::Session::GetSession()->Parts()->NewBase(
        readerPart, NXOpen::BasePart::UnitsMillimeters);
    // The importer is told below to import into the work part, so the new reader part has to be
    // that part before the commit. It stays the work part, and loaded, after the return.
    EXPECT_EQ(UF_ASSEM_set_work_part(reader->Tag()), 0);
    NXOpen::Step214Importer* importer =
        NXOpen::Session::GetSession()->DexManager()->CreateStep214Importer();
    importer->SetInputFile(stepFile);
    importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
    (void)importer->Commit();
    // The builder is released once committed; the bodies it made belong to the part and are read
    // afterwards.
    importer->Destroy();
    std::vector<double> volumes;
    for (const inspect::bodyInfoC& body : inspect::bodies(reader->Tag())) {
        volumes.push_back(body.volume);
    }
    return volumes;
}

class representationExport : public modelFixtureC {
protected:
    // A part of the unit with a block 100 x 50 x 20, saved and left loaded.
    tag_t partWithBlock(const std::string& name, NXOpen::BasePart::UnitsType units) {
        // The three lengths are plain numbers in the part's own unit: the STL of an inch part is
        // expected to span 100 x 50 x 20 as well, with 25.4 told as its unit.
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->NewBase(file(name + ".prt"), units);
        (void)testctl::makeBlock(part->Tag(), 100, 50, 20);
        return part->Tag();
    }
    // The block part with a second block 10 x 10 x 10 on layer 5, which is made invisible.
    tag_t partWithHiddenBody(const std::string& name) {
        const tag_t part = blockPart(name);
        (void)testctl::makeBlock(part, 10, 10, 10, {200, 0, 0});
        // The newest body is taken to be the last one listed, so the small block moves to layer 5
        // and the large one stays visible.
        const std::vector<inspect::bodyInfoC> bodies = inspect::bodies(part);
        EXPECT_EQ(bodies.size(), 2U);
        EXPECT_EQ(UF_OBJ_set_layer(bodies.back().tag, 5), 0);
        // The layer call takes no part, so it acts on the part the session has current. This part
        // is therefore displayed first; otherwise the layer of another part would change.
        EXPECT_EQ(UF_PART_set_display_part(part), 0);
        EXPECT_EQ(UF_LAYER_set_status(5, UF_LAYER_INACTIVE_LAYER), 0);
        return part;
    }
    // The default is an empty object, that is, no parameters at all. A test that checks the unit
    // passes its own dictionary and reads it afterwards, because the export writes "UnitBase" into
    // it.
    int32_t exportTo(tag_t part, const std::string& target, const char* format,
                     const mzIDispatchC& parameters = mzIDispatchC()) {
        return representationOver(part)->ExportToFile(mzComStringC::fromUtf8(target.c_str()),
                                                      mzComStringC(format), parameters);
    }
    // Drops the entries of other sources so that tests can compare the whole list. Entries add up
    // over the exports of one test, so a second export that warns of nothing leaves the count as
    // it was.
    std::vector<warningS> exportWarnings() const {
        std::vector<warningS> found;
        for (const warningS& w : warnings()) {
            if (w.m_source == "Proxy engine") {
                found.push_back(w);
            }
        }
        return found;
    }
};

TEST_F(representationExport, formatsAreKnownIgnoringCaseAndNoneOnAnInvalidRepresentation) {
    const tag_t block = blockPart("block");
    const struct {
        const char* m_format;
        bool m_known;
    } cases[] = {{"STEP", true}, {"X_T", true},   {"stl", true}, {"jpeg", true},
                 {"igs", false}, {"iges", false}, {"", false}};
    // "X_T" and "stl" show that case does not matter; "igs", "iges" and the empty name are refused
    // on a valid part, so the answer there depends on the format alone.
    for (const auto& c : cases) {
        EXPECT_EQ(representationOver(block)->CanExportToFormat(mzComStringC(c.m_format)), c.m_known)
            << c.m_format;
    }
    // A known format is not enough: without a part behind the representation each of these names
    // is answered with false.
    for (const char* format :
         {"stl", "bmp", "jpg", "jpeg", "step", "stp", "jtfile", "jt", "xt", "x_t", "xtfile"}) {
        EXPECT_FALSE(representationOver(NULL_TAG)->CanExportToFormat(mzComStringC(format)))
            << format;
    }
    // The thrown text reads source, description and number, parted by bars. The format's name
    // appears only in the warning, which is logged at level 0 in addition to the exception.
    EXPECT_EQ(thrownBy([&] { (void)exportTo(block, file("b.igs"), "iges"); }),
              "Proxies|Unsupported Export Format|-1");
    EXPECT_EQ(exportWarnings(),
              (std::vector<warningS>{{0, "Proxy engine", "Unsupported Export Format: iges"}}));
    // The format is a valid one here, so the error can come only from the missing part.
    EXPECT_EQ(thrownBy([&] { (void)exportTo(NULL_TAG, file("b.stl"), "stl"); }),
              "Proxies|Representation is not valid.|-1");
}

TEST_F(representationExport, stlIsWrittenInThePartsUnitAndRescaledOnRequest) {
    const tag_t metric = blockPart("metric");
    const tag_t inch = partWithBlock("inch", NXOpen::BasePart::UnitsInches);
    const struct {
        const char* m_label;
        tag_t m_part;
        // Without a value the dictionary is passed empty, and the export is expected to fill in
        // the part's unit.
        std::optional<double> m_given;
        // Millimetres per unit of the numbers in the file: 1.0 for a metric part, 25.4 for an inch
        // part or for a metric part rescaled to inches.
        double m_unitAfter;
        std::optional<std::string> m_scale; // the converter's option; nullopt: no call
        // The spans in the file's own unit. For the metric part in inches they are 100 / 25.4 =
        // 3.937, 50 / 25.4 = 1.969 and 20 / 25.4 = 0.787, and the converter's scale is 1 / 25.4 =
        // 0.039370078740157.
        std::array<double, 3> m_extent;
    } cases[] = {
        {"metric, no unit", metric, std::nullopt, 1.0, std::nullopt, {100, 50, 20}},
        {"inch part, work part metric", inch, std::nullopt, 25.4, std::nullopt, {100, 50, 20}},
        {"metric in inches",
         metric,
         25.4,
         25.4,
         ";MESHROTATIONPAGE.scale=0.039370078740157",
         {3.937, 1.969, 0.787}},
        {"metric in millimetres", metric, 1.0, 1.0, std::nullopt, {100, 50, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_label);
        // The metric part is displayed in each case, so the 25.4 of the inch case can come only
        // from the exported part and not from the one on display.
        ASSERT_EQ(UF_PART_set_display_part(metric), 0);
        // Calls of the case before would otherwise be counted for this one.
        kivocat::journal().clear();
        const std::string target = file(std::string(c.m_label) + ".stl");
        // The same dictionary serves as input and output: the given unit goes in, and the unit the
        // file was written in is read back.
        const mzIDispatchC parameters = dictionaryWith(c.m_given);
        EXPECT_EQ(exportTo(c.m_part, target, "stl", parameters), 1);
        EXPECT_EQ(unitBaseOf(parameters), c.m_unitAfter);
        const std::vector<std::string> calls = converterCalls();
        if (c.m_scale) {
            // The count is asserted, not just expected, because the next line reads the first
            // element.
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_NE(calls[0].find(*c.m_scale), std::string::npos) << calls[0];
        } else {
            // When the wanted unit is already the part's own, or none is given, the file must not
            // go through the converter.
            EXPECT_TRUE(calls.empty());
        }
        const std::array<double, 3> extent = testSupport::stlExtent(target);
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(extent[axis], c.m_extent[axis], 0.001) << axis;
        }
    }
}

TEST_F(representationExport, aFailedRescaleAnswersZeroWithItsWarningAndKeepsTheLastGoodFile) {
    // The request for 25.4 on a metric part is what makes the export call the converter; with 1.0
    // the prepared failure would never be met.
    const tag_t metric = blockPart("metric");
    kivocat::testctl::failNext(u"qtrtools.geoformatmgr", u"ConvertFile",
                               kivocat::testctl::injected(u"ConvertFile"));
    // The warning quotes the resolved path, so the test resolves it as well; a temporary folder
    // reached through a link would otherwise give another text. The weak form accepts a file that
    // does not exist yet.
    const std::string target = fs::weakly_canonical(file("m.stl")).string();
    EXPECT_EQ(exportTo(metric, target, "stl", dictionaryWith(25.4)), 0);
    EXPECT_EQ(exportWarnings(),
              (std::vector<warningS>{
                  {25, "Proxy engine", "Failed to rescale STL file '" + target + "'"}}));
    EXPECT_FALSE(fs::exists(target)) << "the file in the wrong unit does not stay behind";

    // A good export made before stays as it was when the next one's rescale fails.
    ASSERT_EQ(exportTo(metric, target, "stl", dictionaryWith(25.4)), 1);
    // The prepared failure was used up by the first export, so the second one succeeded and its
    // bytes are the reference for the third.
    const std::string good = testSupport::readFileBytes(target);
    ASSERT_FALSE(good.empty());
    // Collects names instead of a count, so a file left behind is noticed even if another one
    // vanished at the same time.
    const auto filesInFolder = [&] {
        std::set<std::string> names;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(target).parent_path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    };
    const std::set<std::string> before = filesInFolder();
    // The failure strikes after the STL has been produced but before it is in the requested unit,
    // the moment at which a target written directly would already be lost.
    kivocat::testctl::failNext(u"qtrtools.geoformatmgr", u"ConvertFile",
                               kivocat::testctl::injected(u"ConvertFile"));
    EXPECT_EQ(exportTo(metric, target, "stl", dictionaryWith(25.4)), 0);
    EXPECT_EQ(testSupport::readFileBytes(target), good) << "the last good export is kept";
    EXPECT_EQ(filesInFolder(), before) << "no temporary file is left";
}

TEST_F(representationExport, aPartWithoutSolidsGivesNoStlYetTellsItsUnit) {
    const tag_t empty = savedPart("empty");
    const mzIDispatchC parameters = dictionaryWith(std::nullopt);
    // The answer is 0 with a log entry and no exception. The unit is still put into the
    // dictionary, so a caller can rely on it even when there was nothing to write.
    EXPECT_EQ(exportTo(empty, file("e.stl"), "stl", parameters), 0);
    EXPECT_TRUE(loggedAt(5000, "Es wurden keine Solids gefunden."));
    EXPECT_EQ(unitBaseOf(parameters), 1.0);
}

TEST_F(representationExport, layerMasksAreRuns) {
    using KivoCadProxies::UGNX::layerMaskOf;
    // Neighbouring numbers join into one run, and a run of two is already written with a hyphen:
    // 1, 2, 3, 5, 7, 8 gives 1-3, then 5 alone, then 7-8. An empty list does not give an empty
    // mask but the full range 1-256.
    const struct {
        std::vector<int> m_layers;
        const char* m_mask;
    } cases[] = {
        {{1, 2, 3, 5, 7, 8}, "1-3,5,7-8"}, {{4}, "4"}, {{1, 10, 11, 12}, "1,10-12"}, {{}, "1-256"}};
    for (const auto& c : cases) {
        EXPECT_EQ(layerMaskOf(c.m_layers), c.m_mask);
    }
}

TEST_F(representationExport, stepHoldsTheVisibleLayersAndLeavesThePartAlone) {
    const tag_t part = partWithHiddenBody("two");
    // Taken before the first export and compared after each one, so an export that saved the part
    // under another name would show.
    const std::string path = utf8(KivoCadProxies::UGNX::askedPartName(part));
    // The expected volumes are 100 x 50 x 20 = 100000 for the visible block and 10 x 10 x 10 =
    // 1000 for the one on layer 5, which appears only with the option at "0".
    const struct {
        const char* m_option;
        std::vector<double> m_volumes;
    } cases[] = {{"1", {100000.0}}, {"0", {100000.0, 1000.0}}};
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_option);
        // The option is given as text. Copying the characters one by one into a UTF-16 string is
        // enough here because they are plain ASCII digits.
        kivocat::testctl::setOption(
            u"vormnx", u"Interface", u"STEPExportVisibleLayersOnly",
            kivocat::variantC(std::u16string(c.m_option, c.m_option + std::strlen(c.m_option))));
        const std::string target = file("two" + std::to_string(run) + ".stp");
        // From the second case on the work part is the reader of the case before, so the export
        // has to go by the part's tag and not by what is current.
        EXPECT_EQ(exportTo(part, target, "step"), 1);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix that opens a STEP file.
        EXPECT_EQ(contents(target).rfind("ISO-10303-21", 0), 0U) << "STEP data, no part file";
        EXPECT_EQ(utf8(KivoCadProxies::UGNX::askedPartName(part)), path)
            << "the session part keeps its name and path";
        // Each case gets a reader part of its own, since the earlier one is still loaded under its
        // name. The counter moves on only here, after the target's name has used it.
        const std::vector<double> volumes =
            stepVolumes(target, file("reader" + std::to_string(run++) + ".prt"));
        ASSERT_EQ(volumes.size(), c.m_volumes.size());
        for (size_t i = 0; i < volumes.size(); ++i) {
            // The tolerance is a thousandth of each volume: 100 for the large block and 1 for the
            // small one.
            EXPECT_NEAR(volumes[i], c.m_volumes[i], c.m_volumes[i] * 0.001);
        }
    }
}

TEST_F(representationExport, aFolderAtTheStepTargetFailsAndStays) {
    const tag_t part = blockPart("block");
    const fs::path folder = file("folder.stp");
    // The folder is not empty, so neither a plain delete nor a rename could put a file in its
    // place.
    fs::create_directories(folder / "inside");
    const std::string thrown = thrownBy([&] { (void)exportTo(part, folder.string(), "step"); });
    // The error carries the source "NX" instead of "Proxies" and has to name the target. Only the
    // start and the path are checked, not the whole text.
    EXPECT_EQ(thrown.rfind("NX|", 0), 0U) << thrown;
    EXPECT_NE(thrown.find(folder.string()), std::string::npos) << thrown;
    // The inner folder is checked rather than the outer one, so clearing out the contents would be
    // noticed too.
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    ASSERT_FALSE(exportWarnings().empty());
    EXPECT_EQ(exportWarnings().back().m_level, 0);
}

TEST_F(representationExport, theStepSettingsFileIsTakenWhenThereElseWarned) {
    const tag_t part = blockPart("block");
    // Removes the variable, so that a setting from the surrounding environment cannot decide the
    // outcome.
    testctl::setVariable("STEP214UG_DIR", std::nullopt);
    // A missing settings file is no failure: the export answers 1 and leaves one warning at level
    // 50.
    EXPECT_EQ(exportTo(part, file("plain.step"), "stp"), 1);
    ASSERT_EQ(exportWarnings().size(), 1U);
    EXPECT_EQ(exportWarnings()[0].m_level, 50);
    EXPECT_NE(exportWarnings()[0].m_message.find("STP214"), std::string::npos);
    // An umlaut encoded twice would be other bytes, and the search would not find it.
    EXPECT_NE(exportWarnings()[0].m_message.find("Standardeinstellungen für STP"),
              std::string::npos)
        << "the umlaut arrives once encoded: " << exportWarnings()[0].m_message;
    EXPECT_EQ(contents(file("plain.step")).rfind("ISO-10303-21", 0), 0U);

    const fs::path translator = file("step214");
    fs::create_directories(translator);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the export looks for it.
    std::ofstream(translator / "ugstep214.def") << "settings\n";
    // The variable names the folder, not the settings file in it.
    testctl::setVariable("STEP214UG_DIR", translator.string());
    EXPECT_EQ(exportTo(part, file("set.step"), "step"), 1);
    // The one entry is still the warning of the first export, as the list is not cleared in
    // between.
    EXPECT_EQ(exportWarnings().size(), 1U) << "no second warning";
}

// An assembly of the block 100 x 50 x 20 twice: at the origin and at (0, 0, 100), turned a
// quarter about z (so that it spans x -50..0 and y 0..100). Its exports hold both members where
// the assembly places them.
class assemblyExport : public representationExport {
protected:
    void SetUp() override {
        representationExport::SetUp();
        (void)blockPart("pin");
        auto* assembly =
            dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
                file("pair.prt"), NXOpen::BasePart::UnitsMillimeters));
        // Each row is one axis of the member in the assembly: its x points along y and its y along
        // -x. The length of 100 therefore lies on y from 0 to 100 and the width of 50 on x from
        // -50 to 0; the transposed matrix would turn the block the other way.
        const NXOpen::Matrix3x3 turned{0, 1, 0, -1, 0, 0, 0, 0, 1};
        for (const auto& [origin, orientation] : {std::pair{NXOpen::Point3d{}, NXOpen::Matrix3x3{}},
                                                  std::pair{NXOpen::Point3d{0, 0, 100}, turned}}) {
            // Each call hands back a new status object that the caller owns, hence the delete
            // inside the loop.
            NXOpen::PartLoadStatus* status = nullptr;
            (void)assembly->ComponentAssembly()->AddComponent(
                NXOpen::NXString(file("pin.prt")), NXOpen::NXString(""), NXOpen::NXString(""),
                origin, orientation, -1, &status);
            delete status;
        }
        // Save returns a status object as well, which is deleted at once without being looked at.
        delete assembly->Save(true, false);
        m_pair = assembly->Tag();
        ASSERT_EQ(UF_PART_set_display_part(m_pair), 0);
    }
    tag_t m_pair = NULL_TAG;
};

TEST_F(assemblyExport, stlHoldsEveryMemberAtItsPlacement) {
    const std::string target = file("pair.stl");
    EXPECT_EQ(exportTo(m_pair, target, "stl", dictionaryWith(std::nullopt)), 1);
    const std::array<double, 3> extent = testSupport::stlExtent(target);
    // Both members together reach over x from -50 to 100, y from 0 to 100 and z from 0 to 100 +
    // 20. Members left at the origin without their turn would span only 100 x 50 x 20.
    const std::array<double, 3> expected = {150, 100, 120};
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(extent[axis], expected[axis], 0.001) << axis;
    }
}

TEST_F(assemblyExport, stepHoldsEveryMemberAtItsPlacement) {
    const std::string target = file("pair.step");
    EXPECT_EQ(exportTo(m_pair, target, "step"), 1);
    const std::vector<double> volumes = stepVolumes(target, file("reader.prt"));
    ASSERT_EQ(volumes.size(), 2U) << "one solid per member";
    // The volumes alone would be right for misplaced members too, so the boxes are measured next.
    EXPECT_NEAR(volumes[0] + volumes[1], 200000.0, 200.0);
    // The bounds start the wrong way round, far outside the model, so the first box replaces all
    // of them.
    std::array<double, 3> low{1e9, 1e9, 1e9};
    std::array<double, 3> high{-1e9, -1e9, -1e9};
    // stepVolumes leaves its reader part loaded, so it can be found again by its file name.
    const tag_t reader = UF_PART_ask_part_tag(file("reader.prt").c_str());
    for (const inspect::bodyInfoC& body : inspect::bodies(reader)) {
        for (size_t axis = 0; axis < 3; ++axis) {
            // A box holds the three minima first and the three maxima after them, hence the offset
            // of 3 below.
            low[axis] = std::min(low[axis], body.box[axis]);
            high[axis] = std::max(high[axis], body.box[axis + 3]);
        }
    }
    const std::array<double, 3> lowExpected{-50, 0, 0};
    const std::array<double, 3> highExpected{100, 100, 120};
    for (size_t axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], lowExpected[axis], 0.01) << axis;
        EXPECT_NEAR(high[axis], highExpected[axis], 0.01) << axis;
    }
}

TEST_F(assemblyExport, thePreviewPicturesTheAssembly) {
    const std::string target = file("pair.jpg");
    // The answer 0 gives no cause, so the last engine warning is added to the failure text.
    EXPECT_EQ(exportTo(m_pair, target, "jpg"), 1)
        << (exportWarnings().empty() ? "" : exportWarnings().back().m_message);
    EXPECT_TRUE(fs::is_regular_file(target));
}

// The display part and work occurrence a preview must leave as it found them: an assembly
// shown with its component as the work occurrence.
class previewExport : public representationExport {
protected:
    void SetUp() override {
        representationExport::SetUp();
        m_block = blockPart("block");
        m_assembly = assemblyWith("asm", file("block.prt"));
        // The assembly has to be on display before its component can become the work occurrence.
        // Tests then export the block, a part other than the displayed one.
        ASSERT_EQ(UF_PART_set_display_part(m_assembly), 0);
        ASSERT_EQ(UF_ASSEM_set_work_occurrence(m_component), 0);
        // Both values are read back from the session, so the later comparison is with what NX
        // reports and not with what was requested.
        m_display = UF_PART_ask_display_part();
        m_occurrence = UF_ASSEM_ask_work_occurrence();
    }
    // Called after exports that succeed, fail, are turned off or throw, because the display has to
    // be the same again on each of these paths.
    void expectDisplayAsBefore() {
        EXPECT_EQ(UF_PART_ask_display_part(), m_display);
        EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), m_occurrence);
    }
    tag_t m_block = NULL_TAG;
    tag_t m_assembly = NULL_TAG;
    tag_t m_display = NULL_TAG;
    tag_t m_occurrence = NULL_TAG;
};

TEST_F(previewExport, turnedOffWritesNothing) {
    kivocat::testctl::setOption(u"vormnx", u"Interface", u"Create2DPreviews",
                                kivocat::variantC(u"0"));
    // Answers 1 although no file is written: previews turned off count as success, told apart only
    // by the warning at level 90. The answer is therefore no proof that a picture exists.
    EXPECT_EQ(exportTo(m_block, file("p.bmp"), "bmp"), 1);
    EXPECT_FALSE(fs::exists(file("p.bmp")));
    EXPECT_EQ(
        exportWarnings(),
        (std::vector<warningS>{
            {90, "Proxy engine", "Creation of 2D preview files aborted due to user setting."}}));
    expectDisplayAsBefore();
}

TEST_F(previewExport, anOldPictureIsReplacedWithAWarning) {
    // The warning quotes the resolved path, so it is resolved here before it is compared.
    const std::string target = fs::weakly_canonical(file("p.jpg")).string();
    std::ofstream(target) << "old picture";
    EXPECT_EQ(exportTo(m_block, target, "jpeg"), 1);
    EXPECT_NE(contents(target), "old picture");
    EXPECT_EQ(exportWarnings(),
              (std::vector<warningS>{
                  {50, "Proxy engine",
                   "Preview file '" + target + "' already exists. It will be overwritten."}}));
    expectDisplayAsBefore();
    // Temporary pictures carry ".preview-" in their name; none may remain beside the target.
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path())) {
        EXPECT_EQ(entry.path().string().find(".preview-"), std::string::npos) << entry.path();
    }
}

TEST_F(previewExport, aFailedPictureKeepsTheOldOne) {
    const std::string target = fs::weakly_canonical(file("p.bmp")).string();
    std::ofstream(target) << "old picture";
    // Makes NX's image call fail once, after the old picture has been put in place.
    testctl::failNext("UF_DISP_create_image", 1020002);
    EXPECT_EQ(exportTo(m_block, target, "bmp"), 0);
    EXPECT_EQ(contents(target), "old picture");
    ASSERT_FALSE(exportWarnings().empty());
    // Only the last entry is compared, since the warning about the existing file may stand before
    // it.
    EXPECT_EQ(exportWarnings().back(),
              (warningS{25, "Proxy engine", "Failed to create preview file '" + target + "'!"}));
    expectDisplayAsBefore();
}

TEST_F(previewExport, aComponentIsNoPartToPicture) {
    // The component is a live object with a tag of its own, yet it is no part, so it gets the same
    // error as a missing one. STEP is tried as well to show that this is not special to pictures.
    EXPECT_EQ(thrownBy([&] { (void)exportTo(m_component, file("c.bmp"), "bmp"); }),
              "Proxies|Representation is not valid.|-1");
    EXPECT_EQ(thrownBy([&] { (void)exportTo(m_component, file("c.step"), "step"); }),
              "Proxies|Representation is not valid.|-1");
    expectDisplayAsBefore();
}

// A file name made from a stem stays in its folder: anything else is refused, naming it.
TEST(exportFileInFolder, aStemThatLeavesTheFolderIsRefused) {
    using KivoCadProxies::UGNX::exportFileInFolder;
    const fs::path folder = fs::temp_directory_path();
    // "sub/plate" would stay below the folder and is refused all the same: the name has to lie
    // directly in it. Backslashes and a drive count as leaving too, whatever the platform's
    // separator is, and ".." is refused although adding the ending would make it an ordinary name.
    const struct {
        const char* m_stem;
        bool m_allowed;
    } cases[] = {{"plate", true},
                 {"Flansch DN 50", true},
                 {"plate.v2", true},
                 {"../plate", false},
                 {"a/../../b", false},
                 {"sub/plate", false},
                 {"/etc/plate", false},
                 {"C:\\plate", false},
                 {"..\\..\\b", false},
                 {"..", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_stem);
        if (c.m_allowed) {
            // The ending is appended and does not replace one, so "plate.v2" becomes
            // "plate.v2.jpg".
            EXPECT_EQ(exportFileInFolder(folder, c.m_stem, ".jpg"),
                      folder / (std::string(c.m_stem) + ".jpg"));
            continue;
        }
        try {
            (void)exportFileInFolder(folder, c.m_stem, ".jpg");
            ADD_FAILURE() << "not refused";
        } catch (const KivoCadProxies::cadExceptionC& error) {
            // The message quotes the stem together with the ending, for example '../plate.jpg', so
            // the refused name can be recognised.
            EXPECT_EQ(utf8(error.getDescription()), "export target '" + std::string(c.m_stem) +
                                                        ".jpg' leaves the target folder '" +
                                                        folder.string() + "'");
        }
    }
}

TEST_F(representationExport, exportToFilesRunsTheShortestArrayAndAnswersForAll) {
    const tag_t part = blockPart("block");
    auto array = [](std::vector<mzComVariantC> values) {
        mzComVariantArrayC made;
        for (const mzComVariantC& value : values) {
            (void)made.append(value);
        }
        return made;
    };
    auto text = [&](const std::string& name) {
        return mzComVariantC(mzComStringC::fromUtf8(file(name).c_str()));
    };
    // An empty text stands in for the parameters of an entry that has none.
    const mzComVariantC none{mzComStringC()};
    // The arrays hold 3, 2 and 4 entries, so two exports run. The third file name has no format
    // and is passed over without an error.
    EXPECT_EQ(
        representationOver(part)->ExportToFiles(array({text("a.stl"), text("b.jt"), text("c.x_t")}),
                                                array({mzComVariantC("stl"), mzComVariantC("jt")}),
                                                array({none, none, none, none})),
        1);
    EXPECT_TRUE(fs::is_regular_file(file("a.stl")));
    EXPECT_TRUE(fs::is_regular_file(file("b.jt")));
    EXPECT_FALSE(fs::exists(file("c.x_t")));

    // The second entry fails without throwing, which turns the answer for the whole call to 0 but
    // does not undo the first file.
    EXPECT_EQ(representationOver(part)->ExportToFiles(
                  array({text("d.stl"), text("e.jt2")}),
                  array({mzComVariantC("stl"), mzComVariantC("jt")}), array({none, none})),
              0);
    EXPECT_TRUE(fs::is_regular_file(file("d.stl"))) << "the first file is kept";

    // Formats are looked at only when their turn comes: the first file is already written when
    // "iges" throws, and the third is never reached.
    EXPECT_EQ(thrownBy([&] {
                  (void)representationOver(part)->ExportToFiles(
                      array({text("f.stl"), text("g.igs"), text("h.stl")}),
                      array({mzComVariantC("stl"), mzComVariantC("iges"), mzComVariantC("stl")}),
                      array({none, none, none}));
              }),
              "Proxies|Unsupported Export Format|-1");
    EXPECT_TRUE(fs::is_regular_file(file("f.stl")));
    EXPECT_FALSE(fs::exists(file("h.stl"))) << "a thrown error ends the loop";
}

// A file name that is blank or no text is refused before anything is written, ExportToFiles'
// names all before the first export; an export that succeeds leaves no error behind as the
// thread's last exception (it asks nothing of parameters it was not given).
TEST_F(representationExport, aBlankOrNonTextFileNameIsRefusedAndASuccessLeavesNoError) {
    const tag_t part = blockPart("block");
    auto array = [](std::vector<mzComVariantC> values) {
        mzComVariantArrayC made;
        for (const mzComVariantC& value : values) {
            (void)made.append(value);
        }
        return made;
    };
    // A good name placed ahead of the bad one. If the names were checked one at a time during the
    // loop, this file would exist after the error.
    const mzComVariantC first(mzComStringC::fromUtf8(file("first.stl").c_str()));
    const mzComVariantC none{mzComStringC()};
    const struct {
        const char* m_label;
        std::function<void()> m_call;
        // Compared as a prefix, because the text for a name that is no text is given without its
        // ending. Positions in the messages count from 1, so the second entry is "file name 2".
        const char* m_error;
    } cases[] = {
        {"two blanks", [&] { (void)exportTo(part, "  ", "stl"); },
         "Proxies|ExportToFile: the file name '  ' is blank|-1"},
        {"empty", [&] { (void)exportTo(part, "", "step"); },
         "Proxies|ExportToFile: the file name '' is blank|-1"},
        {"a number among the names",
         [&] {
             (void)representationOver(part)->ExportToFiles(
                 array({first, mzComVariantC(7)}),
                 array({mzComVariantC("stl"), mzComVariantC("stl")}), array({none, none}));
         },
         "Proxies|ExportToFiles: file name 2 is no text"},
        {"a blank among the names",
         [&] {
             (void)representationOver(part)->ExportToFiles(
                 array({first, mzComVariantC(mzComStringC(" "))}),
                 array({mzComVariantC("stl"), mzComVariantC("stl")}), array({none, none}));
         },
         "Proxies|ExportToFiles: the file name ' ' is blank|-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_label);
        const std::string error = thrownBy(c.m_call);
        EXPECT_EQ(error.rfind(c.m_error, 0), 0U) << error;
        EXPECT_FALSE(fs::exists(file("first.stl"))) << "nothing is written";
        // A relative name of blanks would end up in the current folder, so that is where it is
        // looked for.
        EXPECT_FALSE(fs::exists(fs::current_path() / "  ")) << "no file of blanks";
    }

    for (const char* format : {"stl", "step", "jt"}) {
        SCOPED_TRACE(format);
        (void)mzIDispatchC::checkValid(representationOver(part)->getScriptObject());
        // An exception left over from earlier would be taken for one of the export, so the clean
        // start is asserted first.
        ASSERT_FALSE(mzIDispatchC::lastException().isValid());
        // No parameters are passed; asking the empty object for its unit would leave an error
        // behind even though the export succeeds.
        EXPECT_EQ(exportTo(part, file(std::string("done.") + format), format), 1);
        mzComStringC left;
        EXPECT_FALSE(mzIDispatchC::lastExceptionText(&left)) << utf8(left);
    }
}

// An export name that is a link out of its folder is refused in every format, and the link's
// destination keeps its bytes; a link inside the folder is written through to its destination.
TEST_F(representationExport, aNameThatIsALinkOutOfTheFolderIsRefusedInEveryFormat) {
    const tag_t part = blockPart("block");
    // A second temporary folder, so the link's destination is certain to lie outside the export
    // folder.
    testSupport::tempFolderC outside;
    const fs::path victim = outside.file("victim");
    const fs::path folder = file("exports");
    fs::create_directories(folder);
    for (const char* format : {"stl", "step", "jt", "x_t", "bmp", "jpg"}) {
        SCOPED_TRACE(format);
        // Written anew for each format, so damage done by one format does not carry over to the
        // next.
        ASSERT_TRUE(testSupport::writeFileBytes(victim, "precious"));
        const fs::path linked = folder / (std::string("linked.") + format);
        fs::create_symlink(victim, linked);
        const std::string thrown = thrownBy([&] { (void)exportTo(part, linked.string(), format); });
        // The message names the link and the resolved folder, but not the destination the link
        // points to.
        EXPECT_EQ(thrown, "Proxies|export target 'linked." + std::string(format) +
                              "' leaves the target folder '" +
                              fs::weakly_canonical(folder).string() + "'|-1");
        EXPECT_EQ(contents(victim.string()), "precious");
        // The link itself has to survive as well; swapping it for a regular file would leave the
        // destination's bytes intact and go unnoticed above.
        EXPECT_TRUE(fs::is_symlink(linked));
    }
    const fs::path inside = folder / "real.stl";
    ASSERT_TRUE(testSupport::writeFileBytes(folder / "real-target.stl", "old"));
    // The destination is given relative to the link's own folder, so it stays inside.
    fs::create_symlink("real-target.stl", inside);
    EXPECT_EQ(exportTo(part, inside.string(), "stl"), 1);
    // Still a link: the new data went to its destination and did not take the link's place.
    EXPECT_TRUE(fs::is_symlink(inside));
    // A binary STL has an 80-byte header and a 4-byte count, then 50 bytes per triangle. The
    // block's 6 faces give 12 triangles, so 84 + 600 = 684 bytes.
    EXPECT_EQ(contents((folder / "real-target.stl").string()).size(), 84u + 50u * 12u);
}

// A failed STL export (the file system full half way) answers 0 and keeps the last good file,
// with no temporary file left beside it.
TEST_F(representationExport, aFailedStlKeepsTheLastGoodFile) {
    const tag_t part = blockPart("block");
    // A folder of its own, so that each entry found in it at the end can be accounted for.
    const fs::path folder = file("stl");
    fs::create_directories(folder);
    const std::string target = (folder / "block.stl").string();
    std::string good(5000, 'g');
    ASSERT_TRUE(testSupport::writeFileBytes(target, good));
    {
        struct rlimit previous {};
        (void)getrlimit(RLIMIT_FSIZE, &previous);
        // Going over the file size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error that the export can handle.
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = previous;
        // Only the soft limit is lowered, so it can be raised again without special rights. The
        // STL needs 684 bytes and stops at 300, part of the way through.
        limit.rlim_cur = 300;
        (void)setrlimit(RLIMIT_FSIZE, &limit);
        // This must not be an ASSERT: returning from here would leave the limit and the ignored
        // signal in force for the tests that follow.
        EXPECT_EQ(exportTo(part, target, "stl"), 0);
        (void)setrlimit(RLIMIT_FSIZE, &previous);
        (void)std::signal(SIGXFSZ, handler);
    }
    EXPECT_EQ(contents(target), good);
    // The loop alone would pass on an empty folder, so the entries are counted too.
    size_t entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename(), "block.stl");
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

} // namespace
} // namespace proxyTest
