// Tests of the module queries: the executable and the list of loaded modules.

#include "os/osModule.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Code of the test program itself (the platform's own code is in its shared library).
int codeOfTheProgram() {
    // The result does not matter; the tests use only the address of this function.
    return 1;
}

} // namespace

TEST(osModule, executableHoldsItsOwnCodeAndComesFirstInTheList) {
    std::string executable = osExecutablePath();
    ASSERT_FALSE(executable.empty());
    EXPECT_EQ(access(executable.c_str(), X_OK), 0);
    auto here = reinterpret_cast<uintptr_t>(&codeOfTheProgram);
    EXPECT_EQ(osModulePathOfAddress(reinterpret_cast<const void*>(here)), executable);

    std::vector<osModuleInfoS> modules = osEnumerateModules();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front().m_path, executable);
    EXPECT_LE(modules.front().m_base, here);
    // Together with the check above, this places the address in the range from base up to, but not
    // including, base plus size. The base must not exceed the address, or the unsigned difference
    // would wrap to a huge number.
    EXPECT_LT(here - modules.front().m_base, modules.front().m_size);
    bool hasCLibrary = false;
    for (const osModuleInfoS& module : modules) {
        hasCLibrary = hasCLibrary || module.m_path.find("libc.so") != std::string::npos;
    }
    EXPECT_TRUE(hasCLibrary);
    EXPECT_EQ(osModulePathOfAddress(nullptr), "");
    EXPECT_STREQ(osLibraryExtension(), "so");
}

TEST(osModule, aTestsExecutablePathIsAnsweredUntilItIsTakenBack) {
    const std::string real = osExecutablePath();
    osSetExecutablePath("C:/NX/UGII/ugraf.exe");
    EXPECT_EQ(osExecutablePath(), "C:/NX/UGII/ugraf.exe");
    auto here = reinterpret_cast<uintptr_t>(&codeOfTheProgram);
    // The path set above changes only what osExecutablePath answers; address lookup and module
    // list still name the real file.
    EXPECT_EQ(osModulePathOfAddress(reinterpret_cast<const void*>(here)), real)
        << "modules keep their files";
    EXPECT_EQ(osEnumerateModules().front().m_path, real);
    // The replaced path holds for the whole process, so it is taken back here. The checks before
    // are EXPECTs, which let the test run on to this line even when they fail.
    osSetExecutablePath("");
    EXPECT_EQ(osExecutablePath(), real);
}
