// Tests of the CAD manager's proxy information and start information stores and of the options
// provider store: what they keep and answer, the start configuration found by name without case,
// answers scripted by class, and the calling thread of every journaled call.

#include "catalogueFixture.h"

#include <thread>

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

using cadManagerTest = catalogueFixtureC;

TEST_F(cadManagerTest, proxyInformationKeepsItsListsAndFindsStartConfigurationsByName) {
    const variantC info =
        testctl::call(running("iface.cadmanager"), u"GetProxyInfo", {text(u"UGNX")}).result;
    // The proxy name keeps the spelling it was asked by, while the CAD name comes back in small
    // letters.
    EXPECT_EQ(renderedCall(info, u"GetProxyName"), "\"UGNX\"");
    EXPECT_EQ(renderedCall(info, u"GetCadName"), "\"ugnx\"");
    EXPECT_EQ(renderedCall(info, u"GetCountExtensions"), "<i4 1>");
    EXPECT_EQ(renderedCall(info, u"GetExtension", {variantC(int32_t(0))}), "\"prt\"");
    // With one extension only index 0 exists. Index 4 lies past the end and answers the empty
    // text, not an error.
    EXPECT_EQ(renderedCall(info, u"GetExtension", {variantC(int32_t(4))}), "\"\"");
    EXPECT_EQ(renderedCall(info, u"HasStartConfiguration", {text(u"DEFAULT")}), "<bool 1>");
    EXPECT_EQ(renderedCall(info, u"GetStartConfiguration", {text(u"Other")}), "<empty>");
    const variantC start = testctl::call(info, u"GetDefaultStartConfiguration").result;
    EXPECT_EQ(renderedCall(start, u"GetconfigurationName"), "\"Default\"") << "names without case";
    EXPECT_EQ(renderedCall(start, u"SetCadTimeout", {variantC(int32_t(30))}), "<i4 1>");
    EXPECT_EQ(renderedCall(start, u"GetCadTimeout"), "<i4 30>");
    // The script names the class and not an object, so it also changes the answer of the proxy
    // information fetched above, which gave ugnx until now.
    testctl::answer(u"cadproxyinfo", u"GetCadName", text(u"scripted"));
    EXPECT_EQ(renderedCall(info, u"GetCadName"), "\"scripted\"");
}

TEST_F(cadManagerTest, anOptionsProviderKeepsItsOptionsInTheOrderFirstSet) {
    const variantC provider = testctl::makeOptionsProvider(u"Placement");
    EXPECT_EQ(renderedCall(provider, u"GetSectionKey"), "\"Placement\"");
    EXPECT_EQ(renderedCall(provider, u"AddBooleanOption",
                           {text(u"B"), variantC(int32_t(1)), text(u""), text(u""), text(u"")}),
              "<i4 1>");
    EXPECT_EQ(renderedCall(provider, u"SetIntegerOption", {text(u"A"), variantC(int32_t(4))}),
              "<i4 1>");
    // Setting b overwrites B in place and does not add a third option. After the three writes the
    // names are B and A, and B has gone from 1 to 0, readable as an integer although it was added
    // as a boolean.
    EXPECT_EQ(renderedCall(provider, u"SetIntegerOption", {text(u"b"), variantC(int32_t(0))}),
              "<i4 1>");
    EXPECT_EQ(renderedCall(provider, u"GetOptionNames"), "<arr 2>");
    EXPECT_EQ(renderedCall(provider, u"HasOption", {text(u"a")}), "<bool 1>");
    EXPECT_EQ(renderedCall(provider, u"GetIntegerOption", {text(u"B")}), "<i4 0>");
}

TEST_F(cadManagerTest, theJournalKeepsTheThreadOfEachCall) {
    const variantC start = testctl::call(running("iface.cadmanager"), u"CreateCadStartInfo").result;
    std::thread::id worker;
    // Joining in the same statement means the worker has written its id and made its call before
    // this thread goes on. Without that the id could be read too early and the order of the two
    // journal entries would be open.
    std::thread([&] {
        worker = std::this_thread::get_id();
        (void)testctl::call(start, u"GetProxyName");
    }).join();
    (void)testctl::call(start, u"GetRequestLevel");
    std::vector<std::thread::id> threads;
    for (const kivocat::journalEntryS& entry : kivocat::journal().entries()) {
        // The journal also holds the call that created the start information, so only the two
        // members called for this test are picked out.
        if (entry.member == u"GetProxyName" || entry.member == u"GetRequestLevel") {
            threads.push_back(entry.thread);
        }
    }
    // The entries stand in call order, the worker's first, and each carries the thread that made
    // the call, not the one that created the object.
    EXPECT_EQ(threads, (std::vector<std::thread::id>{worker, std::this_thread::get_id()}));
}

} // namespace
