// The working folder an end-to-end test runs nxhost in, as a user's: "models" for the models the
// test writes, "tmp" the TEMP of every run (so that what a run leaves there can be looked at),
// nxhost started in the folder with paths relative to it.
#pragma once

#include "mainJobRun.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace mainJob {

/// The volumes (mm^3) of the examples' parts: plate.kv3's plate (100 x 50 x 10 with a hole of
/// diameter 10), pinned.kv3's pin (diameter 10, 20 long) and its base plate and pin together.
inline const double kPlateVolume = 50000.0 - 250.0 * M_PI;
inline const double kPinVolume = 500.0 * M_PI;
inline const double kPinnedVolume = 24000.0 + kPinVolume;

/// The text with its first "from" replaced by "to"; a test fails when there is none.
inline std::string replacedIn(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// The fixture of a test that converts models as a user does; one folder a test, removed
/// with the fixture.
class userFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(work("models"));
        std::filesystem::create_directories(work("tmp"));
    }

    /// The path of an entry of the working folder (not created).
    std::filesystem::path work(const std::string& name = "") const { return m_work.file(name); }

    /// The absolute path of a file of the target "out", as nxhost prints it.
    std::string out(const std::string& file) const { return work("out/" + file).string(); }

    /// nxhost with the arguments in the working folder, TEMP its "tmp" and the variables set.
    hostRunS run(const std::string& arguments,
                 std::vector<std::pair<std::string, std::string>> variables = {}) const {
        variables.emplace_back("TEMP", work("tmp").string());
        return runNxhost(m_work.path(), arguments, variables);
    }

    /// Writes the file (a name with its extension) below "models".
    void writeModel(const std::string& file, const std::string& text) const {
        ASSERT_TRUE(testSupport::writeFileBytes(work("models") / file, text));
    }

    /// The text of the file below "models".
    std::string model(const std::string& file) const {
        return testSupport::readFileBytes(work("models") / file);
    }

    /// Writes the model as models/NAME.kv3 and converts it into the target folder with the
    /// further options (" --export stl").
    hostRunS convertInto(const std::string& name, const std::string& text,
                         const std::string& target, const std::string& options = "") const {
        EXPECT_TRUE(testSupport::writeFileBytes(work("models/" + name + ".kv3"), text));
        return run("convert models/" + name + ".kv3 --target " + target + options);
    }

    /// The part files (".prt") below "out", relative to it, sorted.
    std::vector<std::string> partFilesBelowOut() const {
        std::vector<std::string> parts;
        for (const std::string& file : filesBelow(work("out"))) {
            if (std::filesystem::path(file).extension() == ".prt") {
                parts.push_back(file);
            }
        }
        return parts;
    }

    /// Copies the examples' models into "models".
    void copyExamples(const std::vector<std::string>& files) const {
        for (const std::string& file : files) {
            std::filesystem::copy_file(std::filesystem::path(VORMNX_EXAMPLES) / file,
                                       work("models") / file);
        }
    }

    testSupport::tempFolderC m_work;
};

} // namespace mainJob
