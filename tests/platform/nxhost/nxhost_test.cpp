// Tests of the host program as its user runs it: the usage, the account of the plug-in's start
// with and without a product folder, and the failures it reports.

#include "testSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct runS {
    int exitCode = -1;
    std::string output; // standard output and error, in the order written
};

// Runs nxhost with the arguments (already quoted for the shell).
runS runHost(const std::string& arguments) {
    runS run;
    const std::string command = std::string(VORMNX_NXHOST) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The product's variables removed from the environment the host inherits.
class nxhostTest : public ::testing::Test {
protected:
    std::vector<std::unique_ptr<testSupport::scopedEnvironmentC>> m_environment = [] {
        std::vector<std::unique_ptr<testSupport::scopedEnvironmentC>> guards;
        for (const char* name :
             {"QUENTAR", "QUENTAR_SETUP", "QUENTAR_DATA", "QUENTAR_SITESETUP", "QUENTAR_USER",
              "QUENTAR_INSTALLDIR", "QUENTAR_NOSTARTENV", "ENABLE_BASELOG"}) {
            guards.push_back(std::make_unique<testSupport::scopedEnvironmentC>(name, std::nullopt));
        }
        return guards;
    }();
};

TEST_F(nxhostTest, printsItsUsage) {
    struct caseS {
        const char* arguments;
        int exitCode;
    };
    const caseS cases[] = {{"", 0}, {"--help", 0}, {"frobnicate", 2}, {"info extra", 2}};
    for (const caseS& c : cases) {
        const runS run = runHost(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << "'" << c.arguments << "'";
        EXPECT_TRUE(
            contains(run.output, "usage: nxhost [--plugin <library>] [--catalogue <dir>] info"))
            << "'" << c.arguments << "': " << run.output;
    }
}

TEST_F(nxhostTest, infoTellsWhatTheStartOfTheBuiltPluginFound) {
    const runS run = runHost("info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lib = std::filesystem::path(VORMNX_PLUGIN).parent_path().string();
    const std::string bin = std::string(VORMNX_QUENTAR_DIR) + "/bin/x86/64/";
    const std::string expected = "plug-in: " + std::string(VORMNX_PLUGIN) + "\n" +
                                 "QUENTAR: " + VORMNX_QUENTAR_DIR + " (from start.env " + lib +
                                 "/start.env)\n" + "core library: " + bin + "KivoCore.so\n" +
                                 "tree service: " + bin + "KivoMetaApi.so\n" + "unloaded\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(nxhostTest, infoTellsThatTheLocalReplacementsAreUsedWithoutQuentar) {
    testSupport::tempFolderC folder;
    const std::filesystem::path plugin = folder.file("libvormnx.so");
    std::filesystem::create_symlink(VORMNX_PLUGIN, plugin);
    const runS run = runHost("--plugin " + plugin.string() + " info");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "QUENTAR: not set\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "; the local replacements are used\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "tree service: not bound\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "unloaded\n")) << run.output;
}

TEST_F(nxhostTest, infoNamesAPluginItCannotLoad) {
    testSupport::tempFolderC folder;
    const std::string missing = folder.file("libmissing.so").string();
    const runS run = runHost("--plugin " + missing + " info");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.output, "nxhost: cannot load " + missing)) << run.output;
}

TEST_F(nxhostTest, installsTheCatalogueOfAFolderBeforeThePluginLoads) {
    testSupport::tempFolderC folder;
    const runS installed = runHost("--catalogue " + folder.path().string() + " info");
    ASSERT_EQ(installed.exitCode, 0) << installed.output;
    EXPECT_EQ(installed.output.rfind("catalogue: " + folder.path().string() + "\n", 0), 0U)
        << installed.output;
    EXPECT_TRUE(contains(installed.output, "unloaded\n")) << installed.output;

    ASSERT_TRUE(
        testSupport::writeFileBytes(folder.file("menu.kv3"), "MENU(ENTRY(Key(1)) ENTRY(Key(1)))"));
    const runS refused = runHost("--catalogue " + folder.path().string() + " info");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(contains(refused.output, "cannot be installed: menu.kv3:1:")) << refused.output;
    EXPECT_FALSE(contains(refused.output, "plug-in:")) << "the plug-in is not loaded";
}

} // namespace
