// Tests of the core library stand-in's remoting engine on its own: when it runs the walks of
// attached lists (server start, attach while running, detach, the last started cell
// forgotten) and its running-object table's name rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocore/mzIComEngine.h"

namespace {

// Drives the one process-wide engine through its interface and compares its behaviour with a
// recorded trace. The walk callbacks append their kind and the state they find in the list to
// g_walks, then change that state, so the next entry shows what the previous walk left behind.
// Both tests reach the same engine through engine(), so the lists and registrations they add are
// taken back before they end.
std::vector<std::string> g_walks;

// Leaving state 2 behind makes a repeated start show up as "start 2" and a later stop as "stop 2".
void startWalk(mzComServerStateListS& list) {
    g_walks.push_back("start " + std::to_string(list.state));
    list.state = 2;
}

void stopWalk(mzComServerStateListS& list) {
    g_walks.push_back("stop " + std::to_string(list.state));
    list.state = 0;
}

// Fetches the engine again on each call. The checks are EXPECT because ASSERT only compiles in
// functions returning void.
mzIComEngine* engine() {
    auto getter = reinterpret_cast<mzComGetEngineRemoteFn>(
        kivoCoreTestAccess::symbol("mzComGetEngineRemote"));
    EXPECT_NE(getter, nullptr);
    mzComCellS cell;
    EXPECT_EQ(getter(&cell), 0U);
    cell.pointer->Release(); // the engine lives as long as the process
    return static_cast<mzIComEngine*>(cell.pointer);
}

TEST(kivoEngine, runsTheWalksOfAttachedListsWhileItsServerRuns) {
    g_walks.clear();
    mzComServerStateListS first{0, nullptr, nullptr, &startWalk, &stopWalk};
    mzComServerStateListS second{0, nullptr, nullptr, &startWalk, &stopWalk};
    mzComCellS cellA;
    mzComCellS cellB;

    engine()->attachServerStateList(&first);
    EXPECT_TRUE(g_walks.empty()) << "attached while stopped: nothing runs yet";
    ASSERT_EQ(engine()->startServer(&cellA, 0), 0U);
    ASSERT_EQ(engine()->startServer(&cellB, 0), 0U);
    engine()->attachServerStateList(&second);
    EXPECT_EQ(g_walks, (std::vector<std::string>{"start 0", "start 2", "start 0"}))
        << "each start walks the lists (a running list ignores it); a late list starts at once";

    g_walks.clear();
    engine()->forgetCell(&cellA);
    EXPECT_TRUE(g_walks.empty()) << "another module's cell keeps the server running";
    engine()->detachServerStateList(&second);
    EXPECT_EQ(g_walks, (std::vector<std::string>{"stop 2"}));
    // cellB is the last started cell, so the server stops and walks what is still attached: first,
    // in state 2.
    engine()->forgetCell(&cellB);
    EXPECT_EQ(g_walks, (std::vector<std::string>{"stop 2", "stop 2"}));
    EXPECT_FALSE(kivoCoreTestAccess::engineStats().running);
    // The list is a local variable, so the engine must let go of its address before the test
    // returns, even with the server stopped.
    engine()->detachServerStateList(&first);
    EXPECT_EQ(g_walks.size(), 2U) << "detached while stopped: no walk";
}

TEST(kivoEngine, runningObjectsAreFoundByTheirNewestRegistration) {
    mzComCellS table;
    ASSERT_EQ(engine()->QueryInterface(mzIIDS("mzIComEngineROT"), table), 0U);
    auto* rot = static_cast<mzIComEngineROT*>(table.pointer);
    int32_t older = 0;
    int32_t newer = 0;
    mzIUnknown* service = kivoCoreTestAccess::logService();
    ASSERT_EQ(rot->addRunningObject(engine(), mzIIDS("iface.same"), 0, &older), 0U);
    // The name differs from the first one only in case, so both registrations compete for it, yet
    // each has its own token for removal.
    ASSERT_EQ(rot->addRunningObject(service, mzIIDS("IFACE.SAME"), 0, &newer), 0U);
    EXPECT_NE(older, newer);

    mzComCellS found;
    EXPECT_EQ(rot->getRunningObject(mzIIDS("Iface.Same"), mzIIDS("mzIUnknown"), 0, found), 0U);
    EXPECT_EQ(found.pointer, service);
    EXPECT_EQ(rot->removeRunningObject(newer), 0U);
    EXPECT_EQ(rot->getRunningObject(mzIIDS("iface.same"), mzIIDS("mzIUnknown"), 0, found), 0U);
    EXPECT_EQ(found.pointer, engine()) << "the older registration is found again";
    EXPECT_EQ(rot->removeRunningObject(older), 0U);
    EXPECT_EQ(rot->getRunningObject(mzIIDS("iface.same"), mzIIDS("mzIUnknown"), 0, found), 1U);
    // The failed lookup above returned 1 and is expected to leave the cell alone: this releases
    // the engine reference found before it.
    found.pointer->Release();
    rot->Release();
}

} // namespace
