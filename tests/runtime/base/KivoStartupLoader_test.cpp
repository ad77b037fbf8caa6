// Tests of the core-library binder: the file-name rule, one load per library, no retry after a
// failed load, refused base folders, the one message of a missing service, and the getter
// protocol under concurrent first calls. Each test uses its own loader and cells.

#include "runtime/base/KivoStartupLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/base/runtimeNote.h"

#include "os/osMessageBox.h"
#include "testSupport.h"

#include <unistd.h>

namespace {

// Each byte becomes one UTF-16 unit with no decoding, so the result is right only for ASCII text.
// The folder paths passed through here must be plain ASCII, or the loader would be given another
// path than the one the test made.
std::u16string widened(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

std::u16string productFolder() {
    return widened(VORMNX_PRODUCT_BIN_DIR);
}

// AddRef answers a constant and keeps no count, so the tests can hand out objects of static
// lifetime. They compare the addresses that a service returns and read nothing from the object.
struct fakeServiceS {
    uint32_t AddRef() { return 1; }
};

TEST(KivoStartupLoader, formsTheFileNameWithThePlatformSuffix) {
    struct caseS {
        const char16_t* m_library;
        const char16_t* m_file;
    };
    // The suffix is compared exactly and with case: "lib.SO" still gets ".so", and so does
    // "x.dll", whose other ending is kept. "ab" is shorter than the suffix itself, so the check of
    // a name's tail must cope with names of fewer than three units.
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
    // Being absolute is not enough: "/opt/%QUENTAR%/bin" and "/opt/${ROOT}/bin" start with a slash
    // but still hold a variable that was not replaced, and that refuses them wherever it stands in
    // the path.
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
        // Binding is tried for the refused folders alone. For the usable one the result would
        // depend on what the machine has installed there.
        if (!c.m_usable) {
            EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getStringService", &cell));
            EXPECT_EQ(loader.loadAttempts(), 0U) << "nothing is tried from a refused folder";
        }
    }
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(KivoStartupLoader, loadsALibraryOnceForAllItsSymbols) {
    // The trailing slash checks that a base folder ending in a separator still leads to the
    // library.
    KivoStartupLoader loader(productFolder() + u"/");
    coreSymbolCellT strings{nullptr};
    coreSymbolCellT stats{nullptr};
    coreSymbolCellT missing{nullptr};
    const std::filesystem::path before = std::filesystem::current_path();
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "getStringService", &strings));
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "kivoTestStringStats", &stats));
    // A symbol absent from a loaded library gives false and leaves its cell null. It costs no
    // further load, because the library itself is already in the loader's table.
    EXPECT_FALSE(loader.bindSymbol(u"KivoCore", "getNoSuchService", &missing));
    EXPECT_EQ(missing.load(), nullptr);
    EXPECT_TRUE(loader.bindSymbol(u"KivoCore", "getStringService", &strings)) << "bound cell";
    // Four calls are behind this count: the first loads, the second and third look up symbols in
    // the same library, and the fourth finds its cell already filled.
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
    // The second call uses another symbol and another empty cell, so the cell cannot be what stops
    // the retry. The loader has to remember the failure for the library as a whole, which keeps
    // the count at 1.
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
        // Recorder, loader and service are new for each case, so a message shown for one case can
        // neither be counted in the next nor suppress the next one's.
        osMessageBoxRecorderC boxes;
        KivoStartupLoader loader(c.m_folder);
        coreServiceT<fakeServiceS> service(u"KivoCore", "getVariantServiceOfATest");
        // No local builder is passed, so nothing can stand in for the service and the getter has
        // to report it. The first case fails at the symbol, the second already at the file, and
        // both must give the same text.
        EXPECT_EQ(service.get(nullptr, &loader), nullptr) << c.m_label;
        // The repeated call answers null again but adds no second box, which the size of 1 below
        // confirms.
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

// Counts its calls, so a test can tell one construction shared by several threads from several
// constructions that happen to return the same address.
fakeServiceS* buildLocal() {
    ++g_localBuilds;
    return &g_local;
}

TEST(KivoStartupLoader, fillsAServiceCellOnceUnderConcurrentFirstCalls) {
    testSupport::tempFolderC empty;
    // The folder is empty, so the load fails and the getter falls back to the local builder. The
    // race therefore covers both steps, the load attempt and the build.
    KivoStartupLoader loader(widened(empty.path().string()));
    coreServiceT<fakeServiceS> service(u"KivoCore", "getStringService");
    std::vector<std::thread> threads;
    std::atomic<int32_t> wrong{0};
    for (int32_t i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            // A mismatch is counted here and checked after the joins. The threads may overlap or
            // run one after another; the expected counts of one build and one load attempt hold in
            // either case.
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

// The runtime's notes while the recorder lives.
class noteRecorderC {
public:
    // Keeps the function that was set before, so that the destructor can put it back. Recorders
    // must end in the reverse order of their creation, or an older function would be reinstalled
    // too early.
    noteRecorderC() { m_previous = setRuntimeNoteFunction(&record); }
    ~noteRecorderC() {
        // The previous function returns before the list is emptied, so a note written after the
        // clearing does not land in the list and show up in the next recorder's counts.
        setRuntimeNoteFunction(m_previous);
        notes().clear();
    }
    // A copy would run the destructor a second time, putting the previous function back and
    // clearing the notes while the first recorder is still in use.
    noteRecorderC(const noteRecorderC&) = delete;
    noteRecorderC& operator=(const noteRecorderC&) = delete;

    // The notes at the level that hold the text.
    static size_t count(int32_t level, const std::u16string& text) {
        std::lock_guard<std::mutex> lock(mutex());
        size_t found = 0;
        for (const auto& [noteLevel, note] : notes()) {
            // The conditional applies to the whole conjunction, so a note adds 1 when both its
            // level and its text match and 0 otherwise.
            found += noteLevel == level && note.find(text) != std::u16string::npos ? 1 : 0;
        }
        return found;
    }

private:
    // The runtime takes a plain function without an object pointer, so record() cannot reach a
    // recorder instance. The mutex and the list are therefore static and shared by all recorders.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::pair<int32_t, std::u16string>>& notes() {
        static std::vector<std::pair<int32_t, std::u16string>> recorded;
        return recorded;
    }
    static void record(int32_t level, std::u16string_view text) {
        std::lock_guard<std::mutex> lock(mutex());
        // The text arrives as a view, so it is copied; the list outlives the call that passed it.
        notes().emplace_back(level, std::u16string(text));
    }

    mzRuntimeNoteFunctionT m_previous = nullptr;
};

fakeServiceS g_standIn;

fakeServiceS* buildStandIn() {
    return &g_standIn;
}

// A library runs as the process: one whose file or folder someone else may have written is
// refused before the system loads it, and the local services answer in its place.
TEST(KivoStartupLoader, refusesLibrariesThatOthersMayHaveWritten) {
    namespace fs = std::filesystem;
    const fs::path core = fs::path(VORMNX_PRODUCT_BIN_DIR) / "KivoCore.so";
    const bool isRoot = geteuid() == 0;
    struct caseS {
        const char* m_label;
        // Fills the prepared folder and puts a file or link at the library's path. It runs before
        // the loader is created, so the loader meets the finished state.
        std::function<void(const fs::path& folder, const fs::path& library)> m_make;
        const char* m_reason;
    };
    std::vector<caseS> cases = {
        {"a folder anyone may write",
         [&](const fs::path& folder, const fs::path& library) {
             // The link leads to the product's own library, whose permissions stay as they are.
             // What changes is the folder that holds the link.
             fs::create_symlink(core, library);
             fs::permissions(folder, fs::perms::all);
         },
         "may be written by others than its owner"},
        {"a link into a folder its group may write",
         [&](const fs::path& folder, const fs::path& library) {
             // The folder of the link keeps its permissions; the group may write only the folder
             // of the link's target. A check that looked at the link's folder alone would let this
             // case through.
             fs::create_directory(folder / "real");
             fs::copy_file(core, folder / "real" / "KivoCore.so");
             fs::permissions(folder / "real", fs::perms::group_write, fs::perm_options::add);
             fs::create_symlink(folder / "real" / "KivoCore.so", library);
         },
         "may be written by others than its owner"},
        {"a library its group may write",
         [&](const fs::path&, const fs::path& library) {
             // A copy and not a link, because changing the permissions through a link would change
             // the product's library.
             fs::copy_file(core, library);
             fs::permissions(library, fs::perms::group_write, fs::perm_options::add);
         },
         "may be written by others than its owner"},
    };
    // Giving a file to another user needs root, so these cases are added only then.
    if (isRoot) {
        cases.push_back({"a library of another user",
                         [&](const fs::path&, const fs::path& library) {
                             fs::copy_file(core, library);
                             // A failed assertion here leaves just this lambda, not the test: the
                             // loop goes on and its own expectations run as well.
                             ASSERT_EQ(::chown(library.c_str(), 65534, 65534), 0);
                         },
                         "belongs to another user"});
        cases.push_back({"a folder of another user",
                         [&](const fs::path& folder, const fs::path& library) {
                             fs::create_symlink(core, library);
                             ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
                         },
                         "belongs to another user"});
    }
    for (const caseS& c : cases) {
        testSupport::tempFolderC temporary;
        // The permissions and the owner are changed on a folder inside the temporary one, which
        // itself stays as it was made.
        const fs::path folder = temporary.file("bin");
        fs::create_directory(folder);
        c.m_make(folder, folder / "KivoCore.so");
        noteRecorderC notes;
        KivoStartupLoader loader(widened(folder.string()));
        coreServiceT<fakeServiceS> service(u"KivoCore", "getStringService");
        EXPECT_EQ(service.get(&buildStandIn, &loader), &g_standIn) << c.m_label;
        // The count separates a refusal from a failed load: a missing file counts as 1 attempt,
        // while a refused library stays at 0.
        EXPECT_EQ(loader.loadAttempts(), 0U) << c.m_label << ": the system loads nothing";
        EXPECT_EQ(notes.count(40000, u"core library: refused " + widened(folder.string()) +
                                         u"/KivoCore.so: "),
                  1U)
            << c.m_label;
        EXPECT_EQ(notes.count(40000, widened(c.m_reason)), 1U) << c.m_label;
        EXPECT_EQ(loader.replacedServices(u"KivoCore"), 0U) << c.m_label << ": none loaded";
        // Gives the folder back to its owner alone before the temporary folder around it goes out
        // of scope.
        fs::permissions(folder, fs::perms::owner_all);
    }
    if (!isRoot) {
        // The skip comes last, so the cases that need no root have already run and their failures
        // still count.
        GTEST_SKIP() << "libraries of another user need root to be made; not tested";
    }
}

// A library that loads but lacks a service's getter: the local replacement stands in, noted
// with the missing symbol, and counted for the account of the start.
TEST(KivoStartupLoader, notesEachServiceALoadedLibraryLacks) {
    testSupport::tempFolderC folder;
    // The test module is a real library that the system can load, but it has no such getters.
    // Linked under the expected file name, it makes the load succeed and each symbol lookup fail.
    std::filesystem::create_symlink(VORMNX_TEST_MODULE_PATH, folder.file("KivoCore.so"));
    noteRecorderC notes;
    KivoStartupLoader loader(widened(folder.path().string()));
    coreServiceT<fakeServiceS> strings(u"KivoCore", "getStringService");
    coreServiceT<fakeServiceS> paths(u"KivoCore", "getPathService");
    EXPECT_EQ(strings.get(&buildStandIn, &loader), &g_standIn);
    EXPECT_EQ(paths.get(&buildStandIn, &loader), &g_standIn);
    // Answered from the cell, so it adds neither a note nor a count: the note for getStringService
    // stays at 1 and the replaced services stay at 2.
    EXPECT_EQ(strings.get(&buildStandIn, &loader), &g_standIn) << "a filled cell answers";
    EXPECT_EQ(loader.loadAttempts(), 1U);
    const std::u16string file = widened(folder.file("KivoCore.so").string());
    // The path is the one formed from the base folder and the file name, not the target of the
    // link.
    EXPECT_EQ(loader.loadedPath(u"KivoCore"), file);
    EXPECT_EQ(notes.count(40000, u"core library: " + file +
                                     u" lacks getStringService; the local replacement is used"),
              1U);
    EXPECT_EQ(notes.count(40000, u" lacks getPathService"), 1U);
    EXPECT_EQ(loader.replacedServices(u"KivoCore"), 2U);

    testSupport::tempFolderC empty;
    // The service is replaced here too, but because the library is absent. The count covers just
    // the services that a loaded library lacks, so it stays 0 and the loaded path is empty.
    KivoStartupLoader missing(widened(empty.path().string()));
    coreServiceT<fakeServiceS> local(u"KivoCore", "getStringService");
    EXPECT_EQ(local.get(&buildStandIn, &missing), &g_standIn);
    EXPECT_EQ(missing.loadedPath(u"KivoCore"), u"");
    EXPECT_EQ(missing.replacedServices(u"KivoCore"), 0U) << "nothing loaded, nothing replaced";
}

// The process's loader is made once per process: these tests need a process of their own (as
// CTest runs them) and skip when another test made it first.
TEST(KivoStartupLoader, processLoaderTakesTheProductFolderFromQuentar) {
    // existing() is asked because it can answer null; instance() is what the checks below use to
    // reach the loader.
    if (KivoStartupLoader::existing() != nullptr) {
        GTEST_SKIP() << "the process's loader exists already";
    }
    // Goes up three levels, because the loader adds "/bin/x86/64" to the root: from
    // "/q/bin/x86/64" this gives "/q", and the base folder becomes the product folder again.
    const std::filesystem::path quentar =
        std::filesystem::path(VORMNX_PRODUCT_BIN_DIR).parent_path().parent_path().parent_path();
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    // Must be set before the first bindCoreSymbol call, since the base folder is settled when the
    // process's loader is made.
    testSupport::scopedEnvironmentC root("QUENTAR", quentar.string());
    coreSymbolCellT cell{nullptr};
    EXPECT_TRUE(bindCoreSymbol("getStringService", &cell));
    EXPECT_EQ(KivoStartupLoader::instance()->baseFolder(), productFolder());
    EXPECT_TRUE(bindCoreSymbol("getStringService", &cell)) << "a bound cell answers at once";
    EXPECT_TRUE(bindCoreSymbol(nullptr, nullptr)) << "a load without symbol";
    // The first bind loads once, the bound cell adds nothing, and the load without symbol adds the
    // second attempt.
    EXPECT_EQ(KivoStartupLoader::instance()->loadAttempts(), 2U);
}

TEST(KivoStartupLoader, processLoaderWithoutQuentarLoadsNothing) {
    if (KivoStartupLoader::existing() != nullptr) {
        GTEST_SKIP() << "the process's loader exists already";
    }
    testSupport::scopedEnvironmentC noStartEnv("QUENTAR_NOSTARTENV", "1");
    // Without a value the variable's name stays in the base folder, which makes the folder
    // unusable. Binding then fails before a load is tried, as for the refused folders above.
    testSupport::scopedEnvironmentC root("QUENTAR", std::nullopt);
    osMessageBoxRecorderC boxes;
    coreSymbolCellT cell{nullptr};
    EXPECT_FALSE(bindCoreSymbol("getStringService", &cell));
    EXPECT_EQ(KivoStartupLoader::instance()->baseFolder(), u"$QUENTAR/bin/x86/64");
    EXPECT_EQ(KivoStartupLoader::instance()->loadAttempts(), 0U);
    // Binding a symbol reports failure by its result alone; the message box belongs to the getter
    // of a service.
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(KivoStartupLoader, showsTheFatalStartupMessage) {
    osMessageBoxRecorderC boxes;
    // The call returns here, so the recorder can be read afterwards. The caller supplies the text,
    // while the title is fixed.
    fatalStartupError("Error Load Service:getFileService");
    const auto shown = boxes.boxes();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0].m_text, "Error Load Service:getFileService");
    EXPECT_EQ(shown[0].m_title, "Fatal KIVO Startup Error");
}

} // namespace
