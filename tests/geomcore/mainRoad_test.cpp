// The main road end to end: neutral part files, as the catalogue hands them over, become saved
// parts in the pool whose solids have the volume and the faces the model describes, also after
// the part is closed and opened again from its file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "nxstandin/TestControl.h"
#include "partCommandFixture.h"
#include "testSupport.h"

namespace {

using namespace partCommandTest;
namespace fs = std::filesystem;

struct neutralPartS {
    const char* file; // below the repository
    const char* stem;
    double volume;
    int faces;
};

class mainRoad : public partCommandTestC {};

TEST_F(mainRoad, neutralPartFilesBecomeSavedPartsOfTheirVolumeAndFaces) {
    const neutralPartS parts[] = {
        {"examples/plate.kv3", "plate", 50000.0 - 250.0 * M_PI, 7},
        {"tests/geomcore/data/blockFaceHole.kv3", "blockFaceHole", 8000.0 - 250.0 * M_PI, 7},
        {"tests/geomcore/data/revolvedRectangle.kv3", "revolvedRectangle", 2000.0 * M_PI, 3},
        {"tests/geomcore/data/steppedBlock.kv3", "steppedBlock", 8500.0, 11},
        {"tests/geomcore/data/blockHolePattern.kv3", "blockHolePattern", 8000.0 - 270.0 * M_PI, 9},
    };
    for (const neutralPartS& part : parts) {
        SCOPED_TRACE(part.file);
        nxstandin::testctl::resetSession();
        const size_t mark = hookMark();
        const std::string text =
            withEveryHook(testSupport::readFileBytes(fs::path(VORMNX_SOURCE_DIR) / part.file));
        const partBuildTest::convertedPartS built = partBuildTest::convertNeutralText(text, pool());
        ASSERT_EQ(built.answer, 1) << built.errorText;
        const fs::path saved = fs::path(pool()) / (std::string(part.stem) + ".prt");
        EXPECT_EQ(built.lastPartFileName, saved.string());
        EXPECT_TRUE(fs::is_regular_file(saved));
        EXPECT_EQ(hooksRun(mark),
                  (std::vector<std::string>{"AppBeforeCreate", "DocBeforeCreate", "DocAfterCreate",
                                            "DocBeforeSave", "DocOnSave", "DocAfterSave",
                                            "AppAfterCreate"}));
        ASSERT_NE(built.reopened, nullptr);
        const tag_t reopened = built.reopened->Tag();
        EXPECT_NEAR(partBuildTest::solidVolume(reopened), part.volume, 1e-6 * part.volume);
        EXPECT_EQ(partBuildTest::faceCount(reopened), part.faces);
    }
}

} // namespace
