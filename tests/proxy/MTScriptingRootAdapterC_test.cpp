// Tests of the root adapter: the running-process table it shares with the session's root, its
// own answers without a registered root, the calls it passes to the root registered at the time
// (the online root and a scripted one) with their failure rule, its calls from another thread,
// and the hand-over to the catalogue's instance reference with its journal and its failures.

#include "proxy/MTScriptingRootAdapterC.h"
#include "proxy/OnlineScriptingRoot.h"

#include "runtime/com/mzComEngine.h"

#include "os/osModule.h"

#include <string>
#include <thread>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/Journal.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"
#include "rootFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::UGNX::MTScriptingRootAdapterC;
using kivocat::variantC;
using proxiesTest::arrayOf;
using proxiesTest::callByName;
using proxiesTest::describe;

// Drives the root adapter in three situations: with the online root registered, with no root, and
// with a scripted catalogue object registered in the root's place. Most calls go by name through
// call(), which yields a status and an error, while direct C++ calls show what is returned or
// thrown. The base set-up has to run first, since the tests start from its m_root, and
// scriptedRoot() has to stop that root before it registers its own object under the same name.
// TearDown takes down what this class added before the base cleans up.
class rootAdapter : public rootFixtureC {
protected:
    void SetUp() override {
        rootFixtureC::SetUp();
        m_adapter = MTScriptingRootAdapterC::InitInstance();
        ASSERT_TRUE(m_adapter);
    }
    void TearDown() override {
        // The path is set through a free function and not held by the fixture, so it is set again
        // here to keep one test's path from reaching the next.
        osSetExecutablePath("");
        // A cookie of 0 means that scriptedRoot() registered nothing. The entry is revoked before
        // m_scripted is dropped, so the table does not go on naming an object the fixture has
        // given up.
        if (m_scriptedCookie != 0) {
            (void)revokeRunningObject(m_scriptedCookie);
        }
        m_scripted = kivocat::objectRefC();
        m_adapter.release();
        rootFixtureC::TearDown();
    }
    // A call by name on the adapter, as the catalogue makes it.
    proxiesTest::callS call(const char* name, const mzComVariantArrayC& arguments = {}) const {
        return callByName(m_adapter->getScriptObject(), name, arguments);
    }
    // The online root stopped and a catalogue object registered as "iface.ugnx" instead.
    kivocat::objectRefC& scriptedRoot() {
        // The online root occupies the name "iface.ugnx" while it runs. It is stopped and the
        // fixture's own pointer released first, so that a lookup by this name finds the scripted
        // object.
        OnlineScriptingRoot::Teardown();
        m_root.release();
        m_scripted = kivocat::makeObject(u"test.root");
        EXPECT_EQ(registerRunningObject(proxiesTest::dispatchOf(m_scripted).get(), "iface.ugnx", 0,
                                        &m_scriptedCookie),
                  0U);
        // This is a reference to the member, so methods a test adds afterwards land on the object
        // that is already registered.
        return m_scripted;
    }
    // The texts of a variant array, in order.
    static std::vector<std::string> textsOf(const mzComVariantArrayC& array) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < array.count(); ++i) {
            mzComStringC text;
            (void)array[i].getString(&text);
            texts.push_back(utf8(text));
        }
        return texts;
    }
    static std::vector<std::string> textsOf(const mzComVariantC& answer) {
        mzComVariantArrayC array;
        if (answer.getArray(&array) != 0) {
            // A marker instead of an empty list: several cases expect no entries, and an answer of
            // the wrong type must not pass for one of them.
            return {"not an array"};
        }
        return textsOf(array);
    }

    ProxyPtrT<MTScriptingRootAdapterC> m_adapter;
    kivocat::objectRefC m_scripted;
    int32_t m_scriptedCookie = 0;
};

// The root and the adapter read the same executable name, but each forms the generator's name
// with its own release: the root "vormoffnxgen_v192.exe", the adapter "vormoffnxgen_v1926.exe".
TEST_F(rootAdapter, rootAndAdapterNameTheGeneratorByTheirOwnRelease) {
    struct caseS {
        const char* executable;
        std::vector<std::string> byRoot;
        std::vector<std::string> byAdapter;
    };
    // Folders are cut off with either slash, and case does not matter. UGRAF.EXE is answered as
    // "ugraf.exe", but a generator keeps the spelling of its path. The v19 case matches neither
    // side, and v192 and v1926 match one side each, which shows that the whole name is compared
    // and not just its beginning.
    const std::vector<caseS> cases = {
        {"C:/NX/UGII/UGRAF.EXE", {"ugraf.exe"}, {"ugraf.exe"}},
        {"/opt/nx/ugraf.exe", {"ugraf.exe"}, {"ugraf.exe"}},
        {"D:\\bin\\VormOffNXGen_v1926.exe", {}, {"VormOffNXGen_v1926.exe"}},
        {"/bin/VormOffNXGen_V192.EXE", {"VormOffNXGen_V192.EXE"}, {}},
        {"/bin/vormoffnxgen_v19.exe", {}, {}},
        {"/bin/other.exe", {}, {}},
    };
    for (const caseS& c : cases) {
        // The path changes while root and adapter stay the same objects, so neither may hold on to
        // an earlier answer.
        osSetExecutablePath(c.executable);
        EXPECT_EQ(textsOf(m_root->GetRunningProcesses()), c.byRoot) << c.executable;
        EXPECT_EQ(textsOf(call("GetRunningProcesses").m_result), c.byAdapter) << c.executable;
    }
}

TEST_F(rootAdapter, answersItsOwnPartWithoutARootAndFailsTheRest) {
    OnlineScriptingRoot::Teardown();
    m_root.release();
    osSetExecutablePath("/opt/nx/ugraf.exe");
    mzComStringC name;
    ASSERT_EQ(call("GetCadName").m_result.getString(&name), 0U);
    EXPECT_EQ(utf8(name), "ugnx");
    int32_t state = 0;
    ASSERT_EQ(call("GetCadState").m_result.getInt(&state), 0U);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(textsOf(call("GetRunningProcesses").m_result), std::vector<std::string>{"ugraf.exe"});

    // The same missing root is seen in two ways: a call by name gives a status other than 0 and an
    // error from "Invoke", while the C++ call throws one from "script".
    const proxiesTest::callS document = call("GetActiveDocument");
    EXPECT_NE(document.m_status, 0U);
    EXPECT_EQ(describe(document.m_error), "Invoke|Call on NULL object");
    EXPECT_EQ(thrownBy([&] { (void)m_adapter->GetCommandManager(); }), "script|Call on NULL object")
        << "a failed call is not answered as no manager";
}

TEST_F(rootAdapter, passesCallsToTheOnlineRoot) {
    mzComStringC identifier;
    ASSERT_EQ(call("GetCadUniqueIdentifier").m_result.getString(&identifier), 0U);
    // The expected text is built from the root's own process id, so for a process 4711 the adapter
    // would have to answer "ugnx_4711".
    EXPECT_EQ(utf8(identifier), "ugnx_" + std::to_string(m_root->GetCadProcessId()));
    // The script objects are compared and not the proxies, because different proxies can stand for
    // one script object.
    EXPECT_EQ(m_adapter->GetCommandManager()->getScriptObject().get(),
              m_root->GetCommandManager()->getScriptObject().get())
        << "the catalogue's manager behind the root's";
    EXPECT_EQ(m_adapter->GetEventManager()->getScriptObject().get(),
              m_root->GetEventManager()->getScriptObject().get());

    const proxiesTest::callS window =
        call("CreateDocumentWindow",
             arrayOf({mzComVariantC(), mzComVariantC(), mzComVariantC(), mzComVariantC()}));
    EXPECT_NE(window.m_status, 0U);
    EXPECT_EQ(describe(window.m_error), "CadScriptingRootImplT|Override me in a derived class!");
}

TEST_F(rootAdapter, passesCallsToAScriptedRootByTheFailureRule) {
    kivocat::objectRefC& root = scriptedRoot();
    // The script itself succeeds here. The call fails afterwards, because the text "done" cannot
    // be converted to the result that Terminate declares.
    root->method(
        u"Terminate", [](kivocat::callS&) { return variantC(u"done"); }, 0);
    const auto documentObject = [](const char16_t* label) {
        kivocat::objectRefC document = kivocat::makeObject(label);
        document->method(
            u"GetObjectType", [](kivocat::callS&) { return variantC(u"cadDocumentC"); }, 0);
        return document;
    };
    const kivocat::objectRefC first = documentObject(u"test.first");
    const kivocat::objectRefC last = documentObject(u"test.last");
    // The lambda captures first and last by reference, so both must stay alive until the last call
    // of GetDocuments.
    root->method(
        u"GetDocuments",
        [&](kivocat::callS&) {
            return variantC(std::vector<variantC>{variantC(first), variantC(), variantC(last)});
        },
        0);
    root->method(
        u"GetCommandManager", [](kivocat::callS&) { return variantC(); }, 0);
    root->method(
        u"GetSelectionManager", [](kivocat::callS&) { return variantC(); }, 0);
    // The method above would answer with nothing, just as GetCommandManager does. The injected
    // error makes the difference: an empty answer becomes a null manager, an error becomes an
    // exception.
    kivocat::testctl::failNext(u"test.root", u"GetSelectionManager",
                               kivocat::errorS{1, u"test", u"no selection today"});

    const proxiesTest::callS terminate = call("Terminate");
    EXPECT_NE(terminate.m_status, 0U);
    EXPECT_EQ(describe(terminate.m_error),
              "Typeconversion|Error convert return value in method 'Terminate'");

    const KivoCadProxies::proxyListT<KivoCadProxies::cadDocumentC> documents =
        m_adapter->GetDocuments();
    // Three elements go in and three come out. If the empty one were dropped, the last document
    // would move from index 2 to index 1.
    ASSERT_EQ(documents.count(), 3U);
    EXPECT_TRUE(documents.at(0));
    EXPECT_FALSE(documents.at(1)) << "the empty element keeps its place";
    EXPECT_TRUE(documents.at(2));

    EXPECT_FALSE(m_adapter->GetCommandManager()) << "an answer without an object: no manager";
    EXPECT_EQ(thrownBy([&] { (void)m_adapter->GetSelectionManager(); }),
              "script|no selection today");
}

TEST_F(rootAdapter, runsCallsFromAnotherThreadWithoutMarshalling) {
    // While the guard lives, calls cannot be marshalled to another thread. It therefore has to
    // outlive the caller thread, and a call that still succeeds must have run directly on that
    // thread.
    const kivoCoreTestAccess::marshallerFailureGuardC noMarshalling;
    std::string adapterName;
    uint32_t rootStatus = 0;
    // The thread only stores into the locals above. They are read after join, which orders the
    // accesses, so no lock is needed.
    std::thread caller([&] {
        mzComStringC name;
        (void)call("GetCadName").m_result.getString(&name);
        adapterName = utf8(name);
        rootStatus = callByName(m_root->getScriptObject(), "GetCadState", {}).m_status;
    });
    caller.join();
    EXPECT_EQ(adapterName, "ugnx") << "answered on the calling thread";
    EXPECT_NE(rootStatus, 0U) << "the root itself needs its own thread";
}

TEST_F(rootAdapter, handsItselfOverAndTakesItselfBack) {
    // The mark limits the check to lines written from here on, so calls made during set-up do not
    // count.
    const uint64_t start = kivocat::journal().mark();
    MTScriptingRootAdapterC::DisconnectInstanceRef();
    EXPECT_TRUE(kivocat::journal().linesSince(start).empty()) << "no hand-over: nothing called";

    MTScriptingRootAdapterC::ConnectInstanceRef();
    const std::vector<std::string> connected =
        kivocat::journal().linesOf(u"iface.cadinstanceref#1");
    ASSERT_EQ(connected.size(), 2U);
    // rfind with position 0 is a test for how the line begins. The object's number after "<obj"
    // and the rest of the line stay open.
    EXPECT_EQ(connected[0].rfind("iface.cadinstanceref#1.SetRef(<obj", 0), 0U) << connected[0];
    EXPECT_EQ(connected[1].rfind("iface.cadinstanceref#1.Enable()", 0), 0U) << connected[1];
    EXPECT_EQ(kivocat::testctl::instanceRef().object(),
              static_cast<mzIUnknown*>(m_adapter->getScriptObject().get()));

    MTScriptingRootAdapterC::DisconnectInstanceRef();
    const std::vector<std::string> all = kivocat::journal().linesOf(u"iface.cadinstanceref#1");
    // linesOf gives the object's whole journal, so the two connect lines are still at 0 and 1. The
    // way back mirrors the way in: Disable comes before the reference is emptied, so it is not
    // left enabled without an object.
    ASSERT_EQ(all.size(), 4U);
    EXPECT_EQ(all[2].rfind("iface.cadinstanceref#1.Disable()", 0), 0U) << all[2];
    EXPECT_EQ(all[3].rfind("iface.cadinstanceref#1.SetRef(<empty>)", 0), 0U) << all[3];
    EXPECT_TRUE(kivocat::testctl::instanceRef().isEmpty());
    EXPECT_EQ(MTScriptingRootAdapterC::Instance().get(), m_adapter.get()) << "it lives on";
    EXPECT_EQ(MTScriptingRootAdapterC::InitInstance().get(), m_adapter.get());
}

TEST_F(rootAdapter, aRefusedHandOverIsLoggedAndNeverThrown) {
    // The injected failure hits the next SetRef only. The Enable after it is still expected,
    // exactly once.
    kivocat::testctl::failNext(u"iface.cadinstanceref", u"SetRef",
                               kivocat::testctl::injected(u"SetRef"));
    EXPECT_EQ(thrownBy([] { MTScriptingRootAdapterC::ConnectInstanceRef(); }), "nothing");
    EXPECT_TRUE(loggedAt(40000, "iface.cadinstanceref refused SetRef: catalogue: injected failure "
                                "in 'SetRef'"));
    EXPECT_EQ(kivocat::journal().linesOfMember(u"iface.cadinstanceref#1", u"Enable").size(), 1U)
        << "the hand-over goes on";
    // Ends the first hand-over, so that the second failure is tried from the state before a
    // connection.
    MTScriptingRootAdapterC::DisconnectInstanceRef();

    // This stays in force until present is called at the end. The checks between are EXPECT, which
    // go on after a failure; an ASSERT would leave the test early and the object absent for later
    // tests.
    kivocat::testctl::absent(u"iface.cadinstanceref");
    EXPECT_EQ(thrownBy([] { MTScriptingRootAdapterC::ConnectInstanceRef(); }), "nothing");
    EXPECT_TRUE(loggedAt(40000, "the catalogue made no iface.cadinstanceref"));
    EXPECT_EQ(thrownBy([] { MTScriptingRootAdapterC::DisconnectInstanceRef(); }), "nothing");
    kivocat::testctl::present(u"iface.cadinstanceref");
}

} // namespace
} // namespace proxyTest
