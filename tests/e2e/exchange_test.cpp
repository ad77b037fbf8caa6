// The main job where it meets NX's file exchange, as a person runs it from a working folder of
// their own: an assembly's STEP export opens in a receiving system as the assembly (its
// components with their names and places), and a foreign feature whose payload is broken fails
// at the feature's line saying what is wrong with the payload, with nothing of the kernel's own
// on the terminal and nothing left in the temporary folder.
#include "mainJobRun.h"
#include "stepFiles.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The bytes as a FEATDATA payload's DATA: one bit string, most significant bit first, cut into
// groups of six bits, each a character of the payload's alphabet, the last group filled with 0.
std::string payloadText(const std::string& bytes) {
    static const char alphabet[] =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,;";
    std::string text;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(alphabet[(buffer >> bits) & 0x3F]);
        }
    }
    if (bits > 0) {
        text.push_back(alphabet[(buffer << (6 - bits)) & 0x3F]);
    }
    return text;
}

class exchangeRun : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work("models"));
        fs::create_directories(work("tmp"));
    }

    fs::path work(const std::string& name = "") const { return m_work.file(name); }

    mainJob::hostRunS run(const std::string& arguments) const {
        return mainJob::runNxhost(m_work.path(), arguments, {{"TEMP", work("tmp").string()}});
    }

    testSupport::tempFolderC m_work;
};

// The foreign example with its FEATDATA replaced; the FOEFEAT stands at line 24.
std::string foreignModel(const std::string& featData) {
    const std::string example =
        testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / "foreign.kv3");
    std::string model = example;
    const size_t start = model.find("FEATDATA(CODE");
    const size_t end = model.find('\n', start);
    return model.replace(start, end - start, "FEATDATA(" + featData + ")");
}

} // namespace

// Each broken payload fails the model at the FOEFEAT's line with what is wrong with it: its
// SIZE against its DATA, a character outside the alphabet, the STEP reader's first message with
// its line. The kernel's own lines never reach the terminal; the run's folder goes again.
TEST_F(exchangeRun, aBrokenForeignPayloadFailsAtItsLineSayingWhatIsWrong) {
    const std::string notStep =
        "ISO-10303-21;\nHEADER;\nENDSEC;\nno data here;\nEND-ISO-10303-21;\n";
    const std::string data = payloadText(notStep);
    const std::string size = std::to_string(notStep.size());
    struct caseS {
        const char* label;
        std::string featData;
        std::vector<std::string> says;
    };
    const caseS cases[] = {
        {"SIZE larger than DATA",
         "CODE(0) SIZE(" + std::to_string(notStep.size() + 30) + ") DATA(\"" + data + "\")",
         {"FEATDATA payload", "SIZE " + std::to_string(notStep.size() + 30) + " needs",
          "it holds " + std::to_string(data.size())}},
        {"a character outside the alphabet",
         "CODE(0) SIZE(" + size + ") DATA(\"" + data.substr(0, 9) + "!" + data.substr(10) + "\")",
         {"FEATDATA payload", "DATA holds '!' at character 10"}},
        {"no STEP data in the file",
         "CODE(0) SIZE(" + size + ") DATA(\"" + data + "\")",
         {"knob.stp' is not a STEP file NX can read", "Undefined Parsing: Line 5"}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(
            testSupport::writeFileBytes(work("models/knobbed.kv3"), foreignModel(c.featData)));
        const mainJob::hostRunS result = run("convert models/knobbed.kv3 --target out");
        EXPECT_EQ(result.exitCode, 1) << result.output;
        for (const std::string& text : c.says) {
            EXPECT_TRUE(holds(result.output, text)) << text << "\n" << result.output;
        }
        EXPECT_TRUE(holds(result.output, "models/knobbed.kv3:24: FOEFEAT \"knob\""))
            << result.output;
        EXPECT_FALSE(holds(result.output, "****")) << result.output;
        EXPECT_FALSE(holds(result.output, "\x1b[")) << "no coloured kernel line\n" << result.output;
        EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << "the run's folder goes";
        EXPECT_FALSE(fs::exists(work("out/foreign.prt")));
    }
}

// The assembly example exported as STEP from a relative folder opens as an assembly: the
// assembly's product with its two components, each named, placed and holding its part.
TEST_F(exchangeRun, anAssemblysStepExportOpensAsTheAssemblyWithItsComponents) {
    fs::copy_file(fs::path(VORMNX_EXAMPLES) / "pinned.kv3", work("models/pinned.kv3"));
    const mainJob::hostRunS result = run("convert models/pinned.kv3 --target out --export step");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(holds(result.output, "****")) << result.output;
    const std::vector<testSupport::stepNodeS> roots =
        testSupport::readStepTree(work("out/pinned.step"));
    ASSERT_EQ(roots.size(), 1U) << "the assembly is the one root";
    EXPECT_EQ(roots[0].product, "pinned");
    ASSERT_EQ(roots[0].children.size(), 2U);
    const testSupport::stepNodeS& base = roots[0].children[0];
    const testSupport::stepNodeS& pin = roots[0].children[1];
    EXPECT_EQ(base.product, "base");
    EXPECT_EQ(pin.product, "pin");
    EXPECT_FALSE(base.component.empty());
    EXPECT_FALSE(pin.component.empty());
    EXPECT_EQ(base.solidColours.size(), 1U);
    EXPECT_EQ(pin.solidColours.size(), 1U);
    const std::array<double, 3> pinAt{30, 20, 10};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(base.origin[k], 0, 1e-6) << k;
        EXPECT_NEAR(pin.origin[k], pinAt[k], 1e-6) << "the pin stands on its mate, " << k;
    }
}
