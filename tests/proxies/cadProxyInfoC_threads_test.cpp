// Which thread a call from a second thread runs on: proxy information and start information
// wrappers are free-threaded and answer on the calling thread, while an option manager wrapper
// is carried to the thread that made it (the catalogue journals the thread of every call).

#include "proxies/cadManagerVBSC.h"
#include "proxies/cadOptionManagerVBST.h"

#include "runtime/com/mzComEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "kivocat/Journal.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using threadsOfWrappers = proxiesFixtureC;

// The thread of the last journaled call of member.
std::thread::id threadOfLast(const char* member) {
    std::thread::id thread;
    for (const kivocat::journalEntryS& entry : kivocat::journal().entries()) {
        if (kivocat::sameName(entry.member, kivocat::fromUtf8(member))) {
            thread = entry.thread;
        }
    }
    return thread;
}

// Calls member of object by name on a second thread; this thread pumps the engine while it
// waits only when pump is set. Answers the second thread's id, or a default id when the call
// did not end within ten seconds or failed.
std::thread::id callFromSecondThread(const mzIDispatchC& object, const char* member, bool pump) {
    std::atomic<bool> done{false};
    std::atomic<uint32_t> status{1};
    std::thread::id caller;
    std::thread worker([&] {
        caller = std::this_thread::get_id();
        status = callByName(object, member, arrayOf({})).m_status;
        done = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) {
        if (pump) {
            (void)mzComEngineWait(5, 0, nullptr);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    while (!done) {
        (void)mzComEngineWait(5, 0, nullptr); // let a call carried here end before the join
    }
    worker.join();
    return status == 0 ? caller : std::thread::id();
}

TEST_F(threadsOfWrappers, informationObjectsAnswerOnTheCallingThread) {
    const ProxyPtrT<KivoCadProxies::cadManagerC> manager(
        new KivoCadProxies::cadManagerVBSC(mzIDispatchC::getObject("iface.cadmanager", 0)));
    const ProxyPtrT<KivoCadProxies::cadProxyInfoC> info =
        manager->GetProxyInfo(mzComStringC(u"UGNX"));
    const ProxyPtrT<KivoCadProxies::cadStartInfoC> start = manager->CreateCadStartInfo();
    ASSERT_TRUE(info && start);
    const std::thread::id forInfo =
        callFromSecondThread(mzIDispatchC(info.get()), "GetCadName", false);
    ASSERT_NE(forInfo, std::thread::id()) << "the call did not end without this thread's help";
    EXPECT_EQ(threadOfLast("GetCadName"), forInfo);
    const std::thread::id forStart =
        callFromSecondThread(mzIDispatchC(start.get()), "GetCadTimeout", false);
    ASSERT_NE(forStart, std::thread::id());
    EXPECT_EQ(threadOfLast("GetCadTimeout"), forStart);
}

TEST_F(threadsOfWrappers, anOptionManagerIsCarriedToItsCreatorThread) {
    const ProxyPtrT<cadOptionManagerC> manager(
        new KivoCadProxies::cadOptionManagerVBST<cadOptionManagerC>(
            built(u"iface.cadoptionmanagerbase")));
    const std::thread::id caller =
        callFromSecondThread(mzIDispatchC(manager.get()), "GetConfigKey", true);
    ASSERT_NE(caller, std::thread::id());
    EXPECT_EQ(threadOfLast("GetConfigKey"), std::this_thread::get_id());
}

} // namespace
} // namespace proxiesTest
