// Tests of lazily created singletons: the build race, the base-log records, failed builds,
// re-entry from the own build, and destruction.

#include "runtime/base/mzSingletonT.h"

#include "runtime/base/moduleCleanup.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// Each of the four singleton types here provokes one behaviour of mzSingletonT: a slow build raced
// by threads, a build that fails once, a build that calls its own getter, and a type with its own
// log name. The tests drive them through instance(), existing() and destroySingleton(). Instances
// and the static counters outlive a test, so tests that count builds first destroy the instance
// and reset the counter, and they compare the cleanup list with a count taken beforehand. The log
// tests point ENABLE_BASELOG at a file in a temporary folder and count the matching records in it.
class raceSingletonC : public mzSingletonT<raceSingletonC, 0> {
public:
    static inline std::atomic<int32_t> s_built{0};

private:
    friend mzSingletonT<raceSingletonC, 0>;
    raceSingletonC() {
        ++s_built;
        // Long enough for the other threads to find the build under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// The counter rises before the throw, so it counts attempts, not instances: 1 after the failed
// build, 2 after the one that succeeds.
class flakySingletonC : public mzSingletonT<flakySingletonC, 7> {
public:
    static inline std::atomic<int32_t> s_attempts{0};

private:
    friend mzSingletonT<flakySingletonC, 7>;
    flakySingletonC() {
        if (++s_attempts == 1) {
            throw std::runtime_error("first build fails");
        }
    }
};

// The constructor asks for the very instance it is building, so no call to instance() can ever
// succeed for this type.
class selfCallingSingletonC : public mzSingletonT<selfCallingSingletonC, 0> {
private:
    friend mzSingletonT<selfCallingSingletonC, 0>;
    selfCallingSingletonC() { selfCallingSingletonC::instance(); }
};

// Its implicit constructor is public, so the base needs no friend declaration here. Both the 1000
// and the name text reappear in the log records the test looks for.
struct namedSingletonS : mzSingletonT<namedSingletonS, 1000> {
    static constexpr const char* kSingletonTypeName = "struct namedSingletonS";
};

namespace {

// Counts the lines of a UTF-16LE base log that contain the text.
int countLines(const std::filesystem::path& log, const std::string& text) {
    std::string bytes = testSupport::readFileBytes(log);
    std::string narrow;
    // Keeps the low byte of each two-byte unit, which is enough for ASCII search texts. The bound
    // i + 1 also drops an odd last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        narrow.push_back(bytes[i]);
    }
    int count = 0;
    // Counts occurrences, which equals a count of lines only while the text occurs at most once in
    // a line.
    for (size_t at = narrow.find(text); at != std::string::npos; at = narrow.find(text, at + 1)) {
        ++count;
    }
    return count;
}

} // namespace

TEST(mzSingletonT, racingThreadsBuildOneInstanceWithOneEntryAndOneLogLine) {
    testSupport::tempFolderC folder;
    testSupport::scopedEnvironmentC log("ENABLE_BASELOG", folder.file("base.log").string());
    // An instance left by an earlier run in the same process would be returned without a build,
    // and s_built would stay 0.
    raceSingletonC::destroySingleton();
    raceSingletonC::s_built = 0;
    size_t entriesBefore = processCleanupList().entryCount(&raceSingletonC::destroySingleton);

    std::atomic<bool> go{false};
    std::vector<raceSingletonC*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
            }
            // Each thread writes only its own element of a vector that is never resized, and the
            // joins come before the reads, so no lock is needed.
            seen[i] = raceSingletonC::instance();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(raceSingletonC::s_built.load(), 1);
    for (raceSingletonC* instance : seen) {
        EXPECT_EQ(instance, seen[0]);
    }
    // Only the thread that builds may register the destroyer; the seven others must add no entry.
    EXPECT_EQ(processCleanupList().entryCount(&raceSingletonC::destroySingleton),
              entriesBefore + 1);
    EXPECT_EQ(
        countLines(folder.file("base.log"), "] SINGLETON INSTANTIATED class raceSingletonC ["), 1);
    raceSingletonC::destroySingleton();
}

TEST(mzSingletonT, destroyerLogsTwiceOnceAndThenDoesNothing) {
    testSupport::tempFolderC folder;
    testSupport::scopedEnvironmentC log("ENABLE_BASELOG", folder.file("base.log").string());
    namedSingletonS* first = namedSingletonS::instance();
    EXPECT_EQ(namedSingletonS::existing(), first);
    namedSingletonS::destroySingleton();
    namedSingletonS::destroySingleton();
    EXPECT_EQ(namedSingletonS::existing(), nullptr);
    const std::filesystem::path file = folder.file("base.log");
    // The records are counted before the getter is called again below, because that rebuild would
    // log a second instantiation.
    EXPECT_EQ(countLines(file, "[       1000] SINGLETON INSTANTIATED struct namedSingletonS ["), 1);
    EXPECT_EQ(countLines(file, "[       1000] SINGLETON DESTROYING struct namedSingletonS ["), 1);
    EXPECT_EQ(countLines(file, "[       1000] SINGLETON DESTROYED    struct namedSingletonS ["), 1);
    // A getter after destruction builds a working instance again.
    EXPECT_NE(namedSingletonS::instance(), nullptr);
    namedSingletonS::destroySingleton();
}

TEST(mzSingletonT, failedBuildReachesTheCallerAndTheNextCallBuildsAgain) {
    flakySingletonC::destroySingleton();
    flakySingletonC::s_attempts = 0;
    size_t entriesBefore = processCleanupList().entryCount(&flakySingletonC::destroySingleton);
    EXPECT_THROW(flakySingletonC::instance(), std::runtime_error);
    EXPECT_EQ(flakySingletonC::existing(), nullptr);
    // The destroyer must not stay registered for an instance that was never completed.
    EXPECT_EQ(processCleanupList().entryCount(&flakySingletonC::destroySingleton), entriesBefore);
    flakySingletonC* built = flakySingletonC::instance();
    EXPECT_NE(built, nullptr);
    EXPECT_EQ(flakySingletonC::s_attempts.load(), 2);
    flakySingletonC::destroySingleton();
}

TEST(mzSingletonT, getterCalledFromItsOwnBuildFailsInsteadOfWaiting) {
    try {
        selfCallingSingletonC::instance();
        // FAIL returns from the test, so the second call below runs only if the first one threw.
        FAIL() << "the re-entered getter returned";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("class selfCallingSingletonC"), std::string::npos)
            << error.what();
    }
    // The failed build left the state at none: the next call fails the same way, at once.
    EXPECT_THROW(selfCallingSingletonC::instance(), std::logic_error);
}
