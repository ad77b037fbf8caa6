// JT and Parasolid exports: the extension rules, the JT creator's settings and levels of detail,
// an old file kept through a failed export, the roll-back after an exception, a folder refused
// as the target; and the visible layers with objects of a part that is not the work part, with
// the layers a mask may name.
#include "vormlib/ugexports.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_layer.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geometryFixture.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class exportsTest : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        holedBlock();
        delete part()->Save(false, false);
    }
    bool logged(const std::string& wanted) const {
        const std::vector<lineS> all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const lineS& line) { return line.text == wanted; });
    }
    // Files of the folder whose names hold the text (temporary export files).
    std::vector<std::string> filesNamed(const std::string& part) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file(""))) {
            if (entry.path().filename().string().find(part) != std::string::npos) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }
};

TEST_F(exportsTest, theExtensionDecidesWhetherAFileIsWritten) {
    struct caseS {
        const char* name;
        bool jt;
        int32_t expected;
    };
    const caseS cases[] = {
        {"out.JT", true, 1}, {"out.jt", true, 1},   {"out.jt2", true, 0},
        {"out", true, 0},    {"out.X_T", false, 1}, {"out.xt", false, 0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = file(c.name);
        std::filesystem::remove(target);
        markLog();
        const int32_t result =
            c.jt ? savePartAsJT(workPart(), text(target)) : savePartAsXT(workPart(), text(target));
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(std::filesystem::exists(target), c.expected == 1);
        if (c.expected == 0) {
            const std::string message =
                c.jt
                    ? "Invalid file name <" + target + ">! Always use jt as extension for JT files!"
                    : "Invalid file name <" + target +
                          ">! Always use x_t as extension for Parasolid files!";
            EXPECT_TRUE(logged("DisplayMessage:" + message));
        }
    }
    EXPECT_TRUE(filesNamed(".export-").empty()) << "no temporary file is left";
    EXPECT_EQ(contents(file("out.X_T")).rfind("NXSTANDIN-XT-PLACEHOLDER v1", 0), 0u);
}

TEST_F(exportsTest, theJtCreatorGetsTheSettingsAndThreeLevelsOfDetail) {
    const std::string base = file("nxbase");
    ASSERT_EQ(setenv("UGII_BASE_DIR", base.c_str(), 1), 0);
    ASSERT_EQ(savePartAsJT(workPart(), text(file("out.jt"))), 1);
    unsetenv("UGII_BASE_DIR");
    const inspect::jtSettingsInfoC jt = inspect::lastJtSettings();
    ASSERT_TRUE(jt.exported);
    EXPECT_EQ(contents(file("out.jt")).find(".export-"), std::string::npos)
        << "the file written names no temporary file";
    EXPECT_EQ(jt.part, file("work.prt"));
    EXPECT_TRUE(jt.appendRefset);
    EXPECT_FALSE(jt.autoLowLod);
    EXPECT_EQ(jt.fileStructure, 1);
    EXPECT_EQ(jt.jtWrite, 0);
    EXPECT_FALSE(jt.mergeSolids);
    EXPECT_TRUE(jt.preciseGeometry);
    EXPECT_EQ(jt.includePmi, 3);
    EXPECT_EQ(jt.tessOption, 1);
    EXPECT_EQ(jt.lightweightLabel, "JT_Facet");
    EXPECT_EQ(jt.configFile, base + "/pvtrans/tessUG.config");
    struct levelS {
        double chordal, angular, simplify, compression;
    };
    const levelS levels[] = {{0.001, 20, 0, 0}, {0.0035, 0, 0.4, 0.5}, {0.01, 0, 0.1, 1.0}};
    ASSERT_EQ(jt.lods.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(jt.lods[i].tessOption, 2);
        EXPECT_DOUBLE_EQ(jt.lods[i].chordal, levels[i].chordal);
        EXPECT_DOUBLE_EQ(jt.lods[i].angular, levels[i].angular);
        EXPECT_DOUBLE_EQ(jt.lods[i].simplify, levels[i].simplify);
        EXPECT_DOUBLE_EQ(jt.lods[i].advancedCompression, levels[i].compression);
    }
    EXPECT_FALSE(UF_PART_is_modified(workPart()));
    EXPECT_TRUE(inspect::undoMarks().empty());
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(exportsTest, aFailedExportKeepsTheOldFileAndRollsBack) {
    const std::string jt = file("old.jt");
    const std::string xt = file("old.x_t");
    std::ofstream(jt) << "the previous export";
    std::ofstream(xt) << "the previous export";

    testctl::recordCalls(true);
    testctl::failNext("JtCreator::Commit", 1020045);
    EXPECT_THROW((void)savePartAsJT(workPart(), text(jt)), NXOpen::NXException);
    testctl::recordCalls(false);
    EXPECT_EQ(contents(jt), "the previous export");
    const std::vector<std::string> calls = inspect::callJournal();
    const auto commit = std::find(calls.begin(), calls.end(), "JtCreator::Commit");
    ASSERT_NE(commit, calls.end());
    EXPECT_NE(std::find(commit, calls.end(), "UF_UNDO_undo_to_mark"), calls.end())
        << "the mark is rolled back while the exception passes";
    EXPECT_TRUE(inspect::undoMarks().empty());
    EXPECT_EQ(inspect::liveBuilders(), 0);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart());

    testctl::failNext("UF_PS_export_data", 1020046);
    EXPECT_EQ(savePartAsXT(workPart(), text(xt)), 0) << "nothing was written";
    EXPECT_EQ(contents(xt), "the previous export");
    EXPECT_TRUE(filesNamed(".export-").empty());
}

TEST_F(exportsTest, aFolderIsNoTarget) {
    const std::string folder = file("folder.jt");
    std::filesystem::create_directories(folder);
    EXPECT_EQ(savePartAsJT(workPart(), text(folder)), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(inspect::lastJtSettings().exported) << "nothing was exported";
}

TEST_F(exportsTest, theVisibleLayersAreThoseOfThePartAsked) {
    NXOpen::BasePart* other = newPart("other.prt");
    for (int layer : {1, 2, 3, 7, 9}) {
        const tag_t object = testctl::makeObject(other->Tag(), UF_point_type, 0, "");
        ASSERT_EQ(UF_OBJ_set_layer(object, layer), 0);
    }
    ASSERT_EQ(UF_PART_set_display_part(other->Tag()), 0);
    ASSERT_EQ(UF_LAYER_set_status(9, UF_LAYER_INACTIVE_LAYER), 0);
    ASSERT_EQ(UF_PART_set_display_part(workPart()), 0);
    ASSERT_EQ(UF_ASSEM_ask_work_part(), workPart());
    auto* asked = dynamic_cast<NXOpen::Part*>(other);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(getVisibleLayersWithObjects(asked), (std::vector<int>{1, 2, 3, 7}));
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart()) << "the work part is restored";
    EXPECT_EQ(getVisibleLayersWithObjects(part()), (std::vector<int>{1}));
}

// A layer mask names layers 1 to 255: layer 256 holds objects yet is never collected.
TEST_F(exportsTest, collectedLayersStopBelowTheLast) {
    NXOpen::BasePart* other = newPart("layers.prt");
    for (int layer : {4, 200, 255, 256}) {
        const tag_t object = testctl::makeObject(other->Tag(), UF_point_type, 0, "");
        ASSERT_EQ(UF_OBJ_set_layer(object, layer), 0);
    }
    ASSERT_EQ(UF_PART_set_display_part(other->Tag()), 0);
    ASSERT_EQ(UF_LAYER_set_status(200, UF_LAYER_INACTIVE_LAYER), 0);
    ASSERT_EQ(UF_PART_set_display_part(workPart()), 0);
    auto* asked = dynamic_cast<NXOpen::Part*>(other);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(collectVisibleLayers(asked), (std::vector<int>{4, 255}));
    EXPECT_EQ(getVisibleLayersWithObjects(asked), (std::vector<int>{4, 255, 256}));
    EXPECT_EQ(UF_ASSEM_ask_work_part(), workPart()) << "the work part is restored";
    EXPECT_TRUE(collectVisibleLayers(nullptr).empty());
}

} // namespace
