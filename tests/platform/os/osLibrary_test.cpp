// Tests of run-time library loading: a library loads once by path and its symbols resolve;
// a missing file gives the loader's reason.

#include "os/osLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(osLibrary, loadsByPathAndResolvesSymbols) {
    std::string error;
    void* module = osLoadLibrary("libm.so.6", &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(osLoadLibrary("libm.so.6", nullptr), module)
        << "a loaded library is not loaded twice";
    EXPECT_NE(osLibrarySymbol(module, "cos"), nullptr);
    EXPECT_EQ(osLibrarySymbol(module, "noSuchSymbolAnywhere"), nullptr);
    EXPECT_EQ(osLibrarySymbol(nullptr, "cos"), nullptr);
}

TEST(osLibrary, reportsWhyALibraryDoesNotLoad) {
    std::string error;
    EXPECT_EQ(osLoadLibrary("/nonexistent/folder/none.so", &error), nullptr);
    EXPECT_NE(error.find("none.so"), std::string::npos) << error;
}

} // namespace
