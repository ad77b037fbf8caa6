// Tests of the core-library binder: the file-name rule, one load per library, no retry after a
// failed load, refused base folders, the one message of a missing service, and the getter
// protocol under concurrent first calls. Each test uses its own loader and cells.

#include "runtime/base/KivoStartupLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "os/osMessageBox.h"
#include "testSupport.h"

namespace {

std::u16string widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string productFolder() {
    return widened(VORMNX_PRODUCT_BIN_DIR);
}

struct fakeServiceS {
    uint32_t AddRef() { return 1; }
};

TEST(KivoStartupLoader, formsTheFileNameWithThePlatformSuffix) {
    struct caseS {
        const char16_t* m_library;
        const char16_t* m_file;
    };
    const caseS cases[] = {
        {u"KivoCore", u"KivoCore.so"},
        {u"KivoMetaApi.so", u"KivoMetaApi.so"},
        {u"ab", u"ab.so"},
        {u"x.dll", u"x.dll.so"},
        {u"lib.SO", u"lib.SO.so"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(libraryFileName(c.m_library), c.m_file);
    }
}

TEST(KivoStartupLoader, refusesRelativeAndUnresolvedBaseFolders) {
    struct caseS {
        const char16_t* m_folder;
        bool m_usable;
    };
    const caseS cases[] = {
        {u"/opt/quentar/bin/x86/64", true}, {u"quentar/bin/x86/64", false},
        {u"$QUENTAR/bin/x86/64", false},    {u"/opt/%QUENTAR%/bin", false},
        {u"/opt/${ROOT}/bin", false},       {u"", false},
    };
    const std::filesystem::path before = std::filesystem::current_path();
    for (const caseS& c : cases) {
        EXPECT_EQ(isUsableBaseFolder(c.m_folder), c.m_usable);
        KivoStartupLoader loader(c.m_folder);
        coreSymbolCellT cell{nullptr};
        if (!c.m_usable) {
            EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getStringService", &cell));
            EXPECT_EQ(loader.loadAttempts(), 0U) << "nothing is tried from a refused folder";
        }
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(KivoStartupLoader, loadsALibraryOnceForAllItsSymbols) {
    KivoStartupLoader loader(productFolder() + u"/");
    coreSymbolCellT strings{nullptr};
    coreSymbolCellT stats{nullptr};
    coreSymbolCellT missing{nullptr};
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "getStringService", &strings));
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "kivoTestStringStats", &stats));
    EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getNoSuchService", &missing));
    EXPECT_EQ(missing.load(), nullptr);
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "getStringService", &strings)) << "bound cell";
    EXPECT_EQ(loader.loadAttempts(), 1U);
    EXPECT_NE(strings.load(), stats.load());
    EXPECT_EQ(std::filesystem::current_path(), before) << "the current directory stays";

    EXPECT_TRUE(loader.loadOnly(u"KivoCore"));
    EXPECT_EQ(loader.loadAttempts(), 2U) << "a load without symbol bypasses the table";
}

TEST(KivoStartupLoader, doesNotRetryAFailedLoad) {
    testSupport::tempFolderC folder;
    KivoStartupLoader loader(widened(folder.path().string()));
    coreSymbolCellT first{nullptr};
    coreSymbolCellT second{nullptr};
    EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getStringService", &first));
    EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getPathService", &second));
    EXPECT_EQ(loader.loadAttempts(), 1U);
    EXPECT_EQ(first.load(), nullptr);
}

TEST(KivoStartupLoader, showsOneMessageForAMissingServiceThenFailsQuietly) {
    struct caseS {
        const char* m_label;
        std::u16string m_folder;
    };
    testSupport::tempFolderC empty;
    const caseS cases[] = {
        {"symbol missing from the library", productFolder()},
        {"library missing", widened(empty.path().string())},
    };
    for (const caseS& c : cases) {
        osMessageBoxRecorderC boxes;
        KivoStartupLoader loader(c.m_folder);
        coreServiceT<fakeServiceS> service(u"KivoCore", "getVariantServiceOfATest");
        EXPECT_EQ(service.get(nullptr, &loader), nullptr) << c.m_label;
        EXPECT_EQ(service.get(nullptr, &loader), nullptr) << c.m_label;
        const auto shown = boxes.boxes();
        ASSERT_EQ(shown.size(), 1U) << c.m_label;
        EXPECT_EQ(shown[0].m_text, "Error Load Service:getVariantServiceOfATest");
        EXPECT_EQ(shown[0].m_title, "Fatal KIVO Startup Error");
    }

    osMessageBoxRecorderC boxes;
    KivoStartupLoader loader(productFolder());
    coreServiceT<fakeServiceS> engine(u"KivoCore", "getEngineOfATest", coreServiceMissingE::Silent);
    EXPECT_EQ(engine.get(nullptr, &loader), nullptr);
    EXPECT_TRUE(boxes.boxes().empty()) << "a silent service leaves the report to its caller";
}

fakeServiceS g_local;
std::atomic<int32_t> g_localBuilds{0};

fakeServiceS* buildLocal() {
    ++g_localBuilds;
    return &g_local;
}

TEST(KivoStartupLoader, fillsAServiceCellOnceUnderConcurrentFirstCalls) {
    testSupport::tempFolderC empty;
    KivoStartupLoader loader(widened(empty.path().string()));
    coreServiceT<fakeServiceS> service(u"KivoCore", "getStringService");
    std::vector<std::thread> threads;
    std::atomic<int32_t> wrong{0};
    for (int32_t i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            if (service.get(&buildLocal, &loader) != &g_local) {
                ++wrong;
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(g_localBuilds.load(), 1);
    EXPECT_EQ(loader.loadAttempts(), 1U);
}

// The process's loader is made once per process: these tests need a process of their own (as
// CTest runs them) and skip when another test made it first.
TEST(KivoStartupLoader, processLoaderTakesTheProductFolderFromQuentar) {
    if (KivoStartupLoader::existing() != nullptr) {
        GTEST_SKIP() << "the process's loader exists already";
    }
    const std::filesystem::path quentar =
        std::filesystem::path(VORMNX_PRODUCT_BIN_DIR).parent_path().parent_path().parent_path();
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    testSupport::scopedEnvironmentC root("QUENTAR", quentar.string());
    coreSymbolCellT cell{nullptr};
    EXPECT_TRUE(bindCoreSymbol("getStringService", &cell));
    EXPECT_EQ(KivoStartupLoader::instance()->baseFolder(), productFolder());
    EXPECT_TRUE(bindCoreSymbol("getStringService", &cell)) << "a bound cell answers at once";
    EXPECT_TRUE(bindCoreSymbol(nullptr, nullptr)) << "a load without symbol";
    EXPECT_EQ(KivoStartupLoader::instance()->loadAttempts(), 2U);
}

TEST(KivoStartupLoader, processLoaderWithoutQuentarLoadsNothing) {
    if (KivoStartupLoader::existing() != nullptr) {
        GTEST_SKIP() << "the process's loader exists already";
    }
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    testSupport::scopedEnvironmentC root("QUENTAR", std::nullopt);
    osMessageBoxRecorderC boxes;
    coreSymbolCellT cell{nullptr};
    EXPECT_FALSE(bindCoreSymbol("getStringService", &cell));
    EXPECT_EQ(KivoStartupLoader::instance()->baseFolder(), u"$QUENTAR/bin/x86/64");
    EXPECT_EQ(KivoStartupLoader::instance()->loadAttempts(), 0U);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(KivoStartupLoader, showsTheFatalStartupMessage) {
    osMessageBoxRecorderC boxes;
    fatalStartupError("Error Load Service:getFileService");
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].m_text, "Error Load Service:getFileService");
    EXPECT_EQ(shown[0].m_title, "Fatal KIVO Startup Error");
}

} // namespace
