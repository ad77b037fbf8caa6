// Tests of the module registry: paths of addresses in the executable, in a library loaded after
// the first lookup, and in no module; the own module and executable names.

#include "runtime/base/modulesGlobal.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

namespace {

std::filesystem::path canonical(const std::filesystem::path& path) {
    return std::filesystem::canonical(path);
}

} // namespace

TEST(modulesGlobal, libraryLoadedAfterTheFirstLookupIsFoundAfterARefresh) {
    modulesGlobal::destroySingleton();
    modulesGlobal* registry = modulesGlobal::instance();
    std::u16string executable =
        registry->lookupPath(reinterpret_cast<const void*>(&canonical), true);
    EXPECT_EQ(executable, executablePath());

    void* library = dlopen(VORMNX_TEST_LATE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const void* function = dlsym(library, "testLateModuleFunction");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(registry->lookupPath(function, false), u"") << "not known before a refresh";
    EXPECT_EQ(canonical(registry->lookupPath(function, true)),
              canonical(VORMNX_TEST_LATE_MODULE_PATH));
    EXPECT_EQ(canonical(modulePathOfAddress(function)), canonical(VORMNX_TEST_LATE_MODULE_PATH));
    dlclose(library);
    modulesGlobal::destroySingleton();
}

TEST(modulesGlobal, addressInNoModuleGivesEmptyText) {
    int onTheStack = 0;
    EXPECT_EQ(modulePathOfAddress(&onTheStack), u"");
    EXPECT_EQ(modulePathOfAddress(reinterpret_cast<const void*>(uintptr_t{16})), u"");
    char16_t buffer[8] = {u'x', u'x'};
    moduleFileNameOfAddress(&onTheStack, buffer, 8);
    EXPECT_EQ(buffer[0], u'\0');
}

TEST(modulesGlobal, namesTheOwnModuleAndTheExecutable) {
    // This runtime is linked into the test program, so the program is its own module.
    EXPECT_EQ(ownModulePath(), executablePath());
    EXPECT_EQ(ownModuleFileName(), u"runtime_base_tests");
    EXPECT_EQ(executableFileName(), u"runtime_base_tests");
    char16_t buffer[5];
    moduleFileNameOfAddress(reinterpret_cast<const void*>(&canonical), buffer, 5);
    EXPECT_EQ(std::u16string(buffer), executablePath().substr(0, 4)) << "cut to the capacity";
    EXPECT_EQ(platformArchName(), u"x86");
    EXPECT_EQ(platformLibraryExtension(), u"so");
}
