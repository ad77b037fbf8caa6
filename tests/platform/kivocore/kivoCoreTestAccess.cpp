// Test access to the core library stand-in (see kivoCoreTestAccess.h).

#include "kivoCoreTestAccess.h"

#include <gtest/gtest.h>

#include "os/osLibrary.h"

namespace kivoCoreTestAccess {

std::string libraryPath() {
    return std::string(VORMNX_PRODUCT_BIN_DIR) + "/KivoCore.so";
}

void* symbol(const char* name) {
    static std::string error;
    static void* const module = osLoadLibrary(libraryPath(), &error);
    EXPECT_NE(module, nullptr) << "cannot load " << libraryPath() << ": " << error;
    return osLibrarySymbol(module, name);
}

kivoStringStatsS stringStats() {
    kivoStringStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestStringStatsFn>(symbol("kivoTestStringStats"))) {
        fn(&stats);
    }
    return stats;
}

mzIStringService* stringService() {
    static mzIStringService* const service = [] {
        mzIStringService* s = nullptr;
        if (auto fn = reinterpret_cast<getStringServiceFn>(symbol("getStringService"))) {
            fn(&s);
        }
        return s;
    }();
    return service;
}

stringFailureGuardC::stringFailureGuardC() : m_previous(false) {
    if (auto fn =
            reinterpret_cast<kivoTestFailStringServiceFn>(symbol("kivoTestFailStringService"))) {
        m_previous = fn(true);
    }
}

stringFailureGuardC::~stringFailureGuardC() {
    if (auto fn =
            reinterpret_cast<kivoTestFailStringServiceFn>(symbol("kivoTestFailStringService"))) {
        fn(m_previous);
    }
}

} // namespace kivoCoreTestAccess
