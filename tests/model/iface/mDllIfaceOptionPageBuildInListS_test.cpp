// Tests of the process-wide list of built-in pages: copies handed out are independent, exact
// IDs, a fresh list after the clean-up, its base-log records, and threads creating it at once
// and adding and getting pages at once.

#include "model/iface/mDllIfaceOptionPageBuildInListS.h"

#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

using listS = mDllIfaceOptionPageBuildInListS;

// Each test starts and ends without the list, so that the fixture sees every node released.
class buildInListTest : public metaTreeTestC {
protected:
    // The list is dropped before the base set-up, so pages held by a list from an earlier test do
    // not mix with the nodes of this one.
    void SetUp() override {
        listS::destroyInstance();
        metaTreeTestC::SetUp();
    }
    void TearDown() override {
        // The list owns its pages, so it has to go before the base class checks for nodes still
        // held. Some tests have already destroyed it by now, so destroyInstance must cope with
        // there being no list.
        listS::destroyInstance();
        metaTreeTestC::TearDown();
    }
};

// The base log is UTF-16 text; its ASCII lines narrowed.
std::string narrowLog(const std::filesystem::path& log) {
    const std::string bytes = testSupport::readFileBytes(log);
    std::string narrow;
    // Takes the first byte of each two-byte unit, which holds the character in little-endian
    // order: 41 00 42 00 becomes "AB". The bound i + 1 leaves out an odd last byte, and an empty
    // file gives an empty text.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        narrow.push_back(bytes[i]);
    }
    return narrow;
}

TEST_F(buildInListTest, copiesOfTheBatchPageAreIndependent) {
    mDllIfaceOptionPageC copy = listS::getBuildInPage(text("OPTPAGEBATCHEXPORT"));
    ASSERT_NE(copy.hasNode(), 0);
    EXPECT_TRUE(copy.owns());
    // Writes into the copy, then fetches the page a second time: the fresh copy has no VAL, so the
    // write did not reach the list.
    copy.findItem(text("batchtimeout")).setValue(5.0);
    EXPECT_FALSE(listS::getBuildInPage(text("OPTPAGEBATCHEXPORT"))
                     .findItem(text("batchtimeout"))
                     .hasValue());
    EXPECT_EQ(listS::getBuildInPage(text("optpagebatchexport")).hasNode(), 0) << "exact ID";
}

TEST_F(buildInListTest, addedPagesAreFoundAndTheCleanUpStartsAFreshList) {
    metaObjectC page = parsed("OPTPAGE(ID(\"Mine\"))");
    listS::addBuildInPage(mDllIfaceOptionPageC(page, -1)); // an owning copy
    EXPECT_NE(listS::getBuildInPage(text("Mine")).hasNode(), 0);
    // The clean-up discards the added page together with the list. The next call builds a new
    // list, which holds the batch page again but not "Mine".
    listS::destroyInstance();
    EXPECT_EQ(listS::getBuildInPage(text("Mine")).hasNode(), 0);
    EXPECT_NE(listS::getBuildInPage(text("OPTPAGEBATCHEXPORT")).hasNode(), 0);
}

TEST_F(buildInListTest, theBaseLogShowsTheListsLife) {
    testSupport::tempFolderC folder;
    const std::filesystem::path file = folder.file("base.log");
    {
        // The variable is set for this block, so the list has to be both created and destroyed
        // inside it for the records of both events to reach the file. The file is read after the
        // block has ended.
        testSupport::scopedEnvironmentC log("ENABLE_BASELOG", file.string());
        listS::instance();
        listS::destroyInstance();
    }
    const std::string lines = narrowLog(file);
    const std::string name = " struct mDllIfaceOptionPageBuildInListS [";
    const size_t made = lines.find("[       1000] SINGLETON INSTANTIATED" + name);
    const size_t destroying = lines.find("[       1000] SINGLETON DESTROYING" + name);
    const size_t destroyed = lines.find("[       1000] SINGLETON DESTROYED   " + name);
    ASSERT_NE(made, std::string::npos) << lines;
    ASSERT_NE(destroying, std::string::npos) << lines;
    ASSERT_NE(destroyed, std::string::npos) << lines;
    // The positions in the log stand for the order in time: creation, start of the destruction,
    // end of the destruction.
    EXPECT_LT(made, destroying);
    EXPECT_LT(destroying, destroyed);
}

// Eight threads ask for the list while none exists yet; they must all receive the same pointer, so
// creation has to happen once.
TEST_F(buildInListTest, threadsCreatingTheListAtOnceGetOneList) {
    std::vector<listS*> seen(8, nullptr);
    // The threads spin on this flag until the last one has been started, so that their calls fall
    // close together. Without it the first thread could finish before the others begin.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            while (!go.load()) {
            }
            // Each thread writes its own element of a vector that is already at full size, so no
            // lock is needed; the elements are read after the joins.
            seen[i] = listS::instance();
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (listS* list : seen) {
        EXPECT_EQ(list, seen[0]);
    }
}

TEST_F(buildInListTest, pagesAreAddedAndGotFromSeveralThreadsAtOnce) {
    // The list is created up front, so the threads below compete in adding and getting pages
    // rather than in creating it.
    listS::instance();
    std::vector<std::thread> threads;
    // Two rounds, each starting one thread that adds and one that reads, make four threads. The
    // round number is part of the ID, T0_0 to T0_19 and T1_0 to T1_19, so no two added pages share
    // an ID.
    for (int32_t t = 0; t < 2; ++t) {
        threads.emplace_back([t] {
            for (int32_t i = 0; i < 20; ++i) {
                const std::string id = "T" + std::to_string(t) + "_" + std::to_string(i);
                metaObjectC page = metaObjectC::createKeyNode(text("OPTPAGE"), 1);
                // The accessor made with 0 borrows the node just to write the ID; the page handed
                // to the list in the next line is built with -1 and owns its copy.
                mDllIfaceOptionPageC(page.getNodeHandle(), 0).setId(text(id));
                listS::addBuildInPage(mDllIfaceOptionPageC(page, -1));
            }
        });
        threads.emplace_back([] {
            for (int32_t i = 0; i < 20; ++i) {
                EXPECT_NE(listS::getBuildInPage(text("OPTPAGEBATCHEXPORT")).hasNode(), 0);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The last page of each adding thread is looked up after the joins, so a page lost through
    // simultaneous adding has a chance to show.
    EXPECT_NE(listS::getBuildInPage(text("T0_19")).hasNode(), 0);
    EXPECT_NE(listS::getBuildInPage(text("T1_19")).hasNode(), 0);
}

} // namespace
