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

kivoPathStatsS pathStats() {
    kivoPathStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestPathStatsFn>(symbol("kivoTestPathStats"))) {
        fn(&stats);
    }
    return stats;
}

kivoFileStatsS fileStats() {
    kivoFileStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestFileStatsFn>(symbol("kivoTestFileStats"))) {
        fn(&stats);
    }
    return stats;
}

uint64_t getterCalls(const char* name) {
    auto fn = reinterpret_cast<kivoTestGetterCallsFn>(symbol("kivoTestGetterCalls"));
    return fn != nullptr ? fn(name) : 0;
}

translationEntryC::translationEntryC(const char16_t* domain, const char16_t* text,
                                     const char16_t* translation) {
    if (auto fn = reinterpret_cast<kivoTestAddTranslationFn>(symbol("kivoTestAddTranslation"))) {
        fn(nullptr, nullptr, nullptr);
        fn(domain, text, translation);
    }
}

translationEntryC::~translationEntryC() {
    if (auto fn = reinterpret_cast<kivoTestAddTranslationFn>(symbol("kivoTestAddTranslation"))) {
        fn(nullptr, nullptr, nullptr);
    }
}

pathServiceWithoutExtensionC::pathServiceWithoutExtensionC() : m_previous(true) {
    if (auto fn = reinterpret_cast<kivoTestPathServiceExtendedFn>(
            symbol("kivoTestPathServiceExtended"))) {
        m_previous = fn(false);
    }
}

pathServiceWithoutExtensionC::~pathServiceWithoutExtensionC() {
    if (auto fn = reinterpret_cast<kivoTestPathServiceExtendedFn>(
            symbol("kivoTestPathServiceExtended"))) {
        fn(m_previous);
    }
}

kivoEngineStatsS engineStats() {
    kivoEngineStatsS stats{};
    if (auto fn = reinterpret_cast<kivoTestEngineStatsFn>(symbol("kivoTestEngineStats"))) {
        fn(&stats);
    }
    return stats;
}

void enginePost(uint32_t threadId, kivoEngineWorkFn work, void* context) {
    if (auto fn = reinterpret_cast<kivoTestEnginePostFn>(symbol("kivoTestEnginePost"))) {
        fn(threadId, work, context);
    }
}

engineFailureGuardC::engineFailureGuardC() : m_previous(false) {
    if (auto fn = reinterpret_cast<kivoTestFailEngineFn>(symbol("kivoTestFailEngine"))) {
        m_previous = fn(true);
    }
}

engineFailureGuardC::~engineFailureGuardC() {
    if (auto fn = reinterpret_cast<kivoTestFailEngineFn>(symbol("kivoTestFailEngine"))) {
        fn(m_previous);
    }
}

serverStartFailureGuardC::serverStartFailureGuardC(uint32_t count) : m_previous(0) {
    if (auto fn =
            reinterpret_cast<kivoTestFailServerStartsFn>(symbol("kivoTestFailServerStarts"))) {
        m_previous = fn(count);
    }
}

serverStartFailureGuardC::~serverStartFailureGuardC() {
    if (auto fn =
            reinterpret_cast<kivoTestFailServerStartsFn>(symbol("kivoTestFailServerStarts"))) {
        fn(m_previous);
    }
}

} // namespace kivoCoreTestAccess
