// A failed build as the user meets it: its error names the model line and NAME of the failing
// node after the product's own location text, it leaves nothing it made loaded, and the next
// build of the mended model in the same session builds and saves the part. A TYP of neither
// kind is revolved with a warning that names it and its line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "partCommandFixture.h"
#include "testSupport.h"

namespace {

using namespace partCommandTest;
namespace fs = std::filesystem;
namespace testctl = kivocat::testctl;

// The model file with every hook of the fixture named in its creation settings.
std::string hookedModel(const char* file) {
    return withEveryHook(testSupport::readFileBytes(fs::path(VORMNX_SOURCE_DIR) / file));
}

// The text with its first "from" replaced by "to".
std::string textWithReplaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

size_t loadedPartsNow() {
    size_t count = 0;
    for (NXOpen::BasePart* part : *NXOpen::Session::GetSession()->Parts()) {
        (void)part;
        ++count;
    }
    return count;
}

class failedBuild : public partCommandTestC {
protected:
    static void answerHook(const char16_t* code, int answer) {
        testctl::onHook(code,
                        [answer](const testctl::hookCallS&) { return kivocat::variantC(answer); });
    }

    // The level of the creation warning with exactly this text; -1 when there is none.
    int warningLevel(const std::string& text) const {
        const std::vector<std::string> lines = linesAt(5000);
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != "Creation Warning: " + text) {
                continue;
            }
            for (size_t j = i + 1; j < lines.size(); ++j) {
                if (lines[j].rfind("Level =", 0) == 0) {
                    return std::atoi(lines[j].c_str() + 7);
                }
            }
        }
        return -1;
    }
};

TEST_F(failedBuild, leavesNothingLoadedNamesTheNodeAndTheRetryInTheSameSessionSavesThePart) {
    const std::string plate = hookedModel("examples/plate.kv3");
    struct caseS {
        const char* label;
        std::string model;
        const char16_t* stoppingHook; // fails in the failed build; nullptr: none
        std::string message;          // part of the error text
        std::string location;         // the error text's last line
    };
    const std::string noSketch = textWithReplaced(plate, "USED(\"sk1\")", "USED(\"sk9\")");
    const caseS cases[] = {
        {"a feature fails", noSketch, nullptr, "sk9 Kein g\xc3\xbcltiger Sketch!",
         "at line " + std::to_string(testSupport::lineOf(noSketch, "    BASE(")) +
             ": BASE \"plate body\""},
        {"a save hook fails", plate, u"DocBeforeSave", "ExecuteCallback",
         "at line " + std::to_string(testSupport::lineOf(plate, "PART(")) + ": PART \"plate\""},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::resetSession();
        const fs::path saved = fs::path(pool()) / "plate.prt";
        if (c.stoppingHook != nullptr) {
            testctl::onHook(c.stoppingHook, [](const testctl::hookCallS&) -> kivocat::variantC {
                throw kivocat::callFailureS{testctl::injected(u"ExecuteCallback")};
            });
        }
        const partBuildTest::convertedPartS failed =
            partBuildTest::convertNeutralText(c.model, pool());
        EXPECT_TRUE(failed.threw);
        EXPECT_NE(failed.errorText.find(c.message), std::string::npos) << failed.errorText;
        EXPECT_EQ(failed.errorText.find("Fehler in "), std::string::npos)
            << "the program's source location stays in the log: " << failed.errorText;
        EXPECT_EQ(failed.errorText.find(".cpp ,"), std::string::npos) << failed.errorText;
        const size_t lastLine = failed.errorText.rfind('\n');
        EXPECT_EQ(failed.errorText.substr(lastLine + 1), c.location) << failed.errorText;
        EXPECT_EQ(loadedPartsNow(), 0U) << "the half-built part is closed";
        EXPECT_FALSE(fs::exists(saved));

        if (c.stoppingHook != nullptr) {
            answerHook(c.stoppingHook, 1);
        }
        const partBuildTest::convertedPartS retried =
            partBuildTest::convertNeutralText(plate, pool());
        ASSERT_EQ(retried.answer, 1) << retried.errorText;
        EXPECT_EQ(retried.lastPartFileName, saved.string());
        EXPECT_TRUE(fs::is_regular_file(saved)) << "the retry built and saved the part";
        ASSERT_NE(retried.reopened, nullptr);
        EXPECT_NEAR(partBuildTest::solidVolume(retried.reopened->Tag()), 50000.0 - 250.0 * M_PI,
                    1e-3);
        fs::remove(saved);
    }
}

TEST_F(failedBuild, aTypeOfNeitherKindIsRevolvedWithAWarningNamingItAndItsLine) {
    const std::string revolved = hookedModel("tests/geomcore/data/revolvedRectangle.kv3");
    struct caseS {
        const char* type;   // TYP's value as written
        const char* warned; // the value as the warning names it; nullptr: no warning
    };
    const caseS cases[] = {
        {"EXTRUD", "EXTRUD"},
        {"rotate", "rotate"},
        {"\"ROTATE\"", "\"ROTATE\""},
        {"ROTATE", nullptr},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.type);
        nxstandin::testctl::resetSession();
        markLog();
        const std::string model =
            textWithReplaced(revolved, "TYP(ROTATE)", std::string("TYP(") + c.type + ")");
        const partBuildTest::convertedPartS built =
            partBuildTest::convertNeutralText(model, pool());
        ASSERT_EQ(built.answer, 1) << built.errorText;
        ASSERT_NE(built.reopened, nullptr);
        EXPECT_NEAR(partBuildTest::solidVolume(built.reopened->Tag()), 2000.0 * M_PI, 1e-3)
            << "built as a revolution";
        const std::string warning =
            std::string("TYP '") + (c.warned ? c.warned : "") + "' at line " +
            std::to_string(testSupport::lineOf(model, std::string("TYP(") + c.type)) +
            " is built as a revolution\nat line " +
            std::to_string(testSupport::lineOf(model, "    BASE(")) + ": BASE \"R1\"";
        EXPECT_EQ(warningLevel(warning), c.warned != nullptr ? 50 : -1);
        fs::remove(fs::path(pool()) / "revolvedRectangle.prt");
    }
}

} // namespace
