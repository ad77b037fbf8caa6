// The scripting root against the catalogue stand-in: the package loaded once per process with
// the matrix tool made on every construction, a missing script manager leaving the load for a
// later root; the composed CAD identifier and its call order; new service objects per call over
// the catalogue's one object, and services that do not run; the wrapper's forwards with their
// strict answers, its documents, and the rows of a native root by name and count.

#include "proxies/cadAttributeUtilsC.h"
#include "proxies/cadDialogManagerC.h"
#include "proxies/cadDocumentC.h"
#include "proxies/cadExportManagerC.h"
#include "proxies/cadScriptingRootImplT.h"
#include "proxies/cadScriptingRootVBST.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frameTestObjects.h"
#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/StoreControl.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadDocumentC;
using KivoCadProxies::cadScriptingRootImplT;
using KivoCadProxies::cadScriptingRootVBST;

// A native root over the root template whose two OpenDocument forms say which ran.
class openingRootC : public nativeRootC {
public:
    // Both forms answer an empty pointer, so the text pushed here is the only trace of which one
    // ran. The text also says whether the options arrived empty, because a script argument that is
    // no object still lands in this form.
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName,
                                         KivoComApi::DictionaryObj options) override {
        m_calls.push_back("OpenDocument(" + utf8(fileName) +
                          (options.isEmpty() ? ", no options)" : ", options)"));
        return {};
    }
    ProxyPtrT<cadDocumentC> OpenDocument(mzComStringC fileName) override {
        m_calls.push_back("OpenDocument(" + utf8(fileName) + ")");
        return {};
    }
    // One entry per call, in call order. Tests compare the whole vector, so an extra, missing or
    // swapped call fails as well as a wrong text.
    std::vector<std::string> m_calls;
};

// The root tests restore the process's package flag.
class scriptingRoot : public proxiesFixtureC {
protected:
    // The flag is saved before it is cleared, so TearDown can put the old value back. Clearing it
    // makes the first root of each test behave like the first root of the process, whatever ran
    // earlier.
    void SetUp() override {
        proxiesFixtureC::SetUp();
        m_wasLoaded = KivoCadProxies::isCorePackageLoaded();
        KivoCadProxies::setCorePackageLoaded(false);
    }
    // Undoes SetUp in reverse order: the flag goes back first, then the base fixture is taken
    // down.
    void TearDown() override {
        KivoCadProxies::setCorePackageLoaded(m_wasLoaded);
        proxiesFixtureC::TearDown();
    }
    bool m_wasLoaded = false;
};

// The number in the label of a new "qtrtools.matrix4x4" (the catalogue numbers its objects).
int matrixNumber() {
    // Asking takes a number too, because the probe is itself a new matrix object. Two calls with
    // nothing made in between differ by 1, so callers must count the second probe in their sums. A
    // label ending in "#12" gives 12.
    const std::string label = labelOf(mzIDispatchC::createObject("qtrtools.matrix4x4"));
    return std::stoi(label.substr(label.find('#') + 1));
}

// Counts the recorded loads that match package name, flag 0 and empty options together, so a load
// with other arguments does not add to the sum. Callers take the count before they build a root
// and compare the difference, which keeps earlier loads out of the result.
size_t packageLoadCount() {
    size_t loads = 0;
    for (const kivocat::testctl::packageLoadS& load : kivocat::testctl::packageLoads()) {
        loads += load.package == u"package.cadproxy.core" && load.flag == 0 && load.options.empty()
                     ? 1
                     : 0;
    }
    return loads;
}

// Compares names, argument counts and order in one go. A row that is added, dropped, moved or
// given another count fails here, and the list has to be changed together with the table.
// OpenDocument appears twice because its two forms differ only in the count.
TEST_F(scriptingRoot, tableKeepsItsOrderAndCounts) {
    const char* const rows[] = {"GetConstantFactory/0",    "GetObjectFactory/0",
                                "GetAttributeUtils/0",     "GetSelectionManager/0",
                                "GetOptionManager/0",      "GetCommandManager/0",
                                "GetEventManager/0",       "GetDialogManager/0",
                                "GetExportManager/0",      "GetCadUniqueIdentifier/0",
                                "GetCadProcessId/0",       "GetCadName/0",
                                "GetCadState/0",           "Configure/1",
                                "HasFileExtension/1",      "GetFileExtension/1",
                                "GetFileExtensions/1",     "HasActiveDocument/0",
                                "GetActiveDocumentName/0", "GetActiveDocument/0",
                                "IsDocumentExisting/1",    "IsDocumentOpened/1",
                                "OpenDocument/1",          "OpenDocument/2",
                                "CloseDocument/1",         "CloseAllDocuments/0",
                                "GetDocuments/0",          "GetDocumentByName/1",
                                "GetActiveWindow/0",       "GetWindows/0",
                                "GetWindowByDocument/1",   "GetDocumentByWindow/1",
                                "CreateDocumentWindow/4",  "CreateRepresentationName/3",
                                "GetRunningProcesses/0",   "Terminate/0"};
    std::vector<std::string> table;
    // The table carries no length; it ends at the row that isEndRow recognises, so that row must
    // stay last.
    for (const proxyMethodEntry* row = cadScriptingRootC::methodTable(); !isEndRow(*row); ++row) {
        table.push_back(std::string(row->m_name) + "/" + std::to_string(row->m_argumentCount));
        EXPECT_EQ(row->m_kind, kProxyCall) << row->m_name << ": a property read finds none";
    }
    EXPECT_EQ(table, std::vector<std::string>(std::begin(rows), std::end(rows)));
}

TEST_F(scriptingRoot, packageIsLoadedOnceAndTheMatrixToolMadeForEveryRoot) {
    // Both baselines are taken before the first root exists, and the checks below look only at the
    // differences from them.
    const size_t loadsBefore = packageLoadCount();
    const int before = matrixNumber();
    {
        // The native root finds the flag cleared by SetUp and does the load. The wrapper built
        // next finds it set and only makes its matrix object. Both kinds of root go through the
        // same construction step.
        const ProxyPtrT<openingRootC> native(new openingRootC);
        const ProxyPtrT<cadScriptingRootC> wrapper =
            KivoCadProxies::wrapScriptingRoot(dispatchOf(kivocat::makeObject(u"test.root")));
    }
    // With the first probe at n, the native root takes n + 1, the wrapper n + 2 and this second
    // probe n + 3.
    EXPECT_EQ(matrixNumber(), before + 3) << "two roots made one each";
    EXPECT_EQ(packageLoadCount(), loadsBefore + 1);
    EXPECT_TRUE(KivoCadProxies::isCorePackageLoaded());
}

TEST_F(scriptingRoot, missingScriptManagerLeavesTheLoadToALaterRoot) {
    const size_t loadsBefore = packageLoadCount();
    // From here the catalogue has no script manager to give, so the root built next can be
    // constructed but cannot load the package.
    kivocat::testctl::absent(u"qtrtools.scriptmanager");
    { const ProxyPtrT<openingRootC> root(new openingRootC); }
    EXPECT_EQ(packageLoadCount(), loadsBefore) << "no call on a missing object";
    // The flag must stay false after the failed attempt. If it were set here, the second root
    // below would skip the load and the package would never arrive.
    EXPECT_FALSE(KivoCadProxies::isCorePackageLoaded());
    // The whole vector is compared, so the failure has to leave this one line and no second one.
    EXPECT_EQ(linesAt(40000),
              std::vector<std::string>{
                  "Loading package.cadproxy.core FAILED: no qtrtools.scriptmanager"});
    // Nothing but the catalogue changes between the two attempts. The second root retries by
    // itself because the flag is still false.
    kivocat::testctl::present(u"qtrtools.scriptmanager");
    { const ProxyPtrT<openingRootC> root(new openingRootC); }
    EXPECT_EQ(packageLoadCount(), loadsBefore + 1);
    EXPECT_TRUE(KivoCadProxies::isCorePackageLoaded());
}

// The answer puts the name before the id, "ugnx" and 812 giving "ugnx_812", while the calls go out
// the other way round. A script root can observe that order, so it is checked apart from the text.
TEST_F(scriptingRoot, uniqueIdentifierAsksTheProcessIdFirst) {
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    script->method(
        u"GetCadName", [](kivocat::callS&) { return kivocat::variantC(u"ugnx"); }, 0);
    script->method(
        u"GetCadProcessId", [](kivocat::callS&) { return kivocat::variantC(int32_t(812)); }, 0);
    const ProxyPtrT<cadScriptingRootC> root = KivoCadProxies::wrapScriptingRoot(dispatchOf(script));
    // Cleared after the wrapper is built, so that the calls counted below come from
    // GetCadUniqueIdentifier alone.
    kivocat::journal().clear();
    EXPECT_EQ(utf8(root->GetCadUniqueIdentifier()), "ugnx_812");
    const std::vector<std::string> calls = callsOf(dispatchOf(script));
    // Stops the test here when the number is wrong, since the next two lines index the vector
    // without a check.
    ASSERT_EQ(calls.size(), 2U);
    // The dot and the opening parenthesis are part of the search text, so a longer method name
    // that merely contains this one does not match.
    EXPECT_NE(calls[0].find(".GetCadProcessId("), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find(".GetCadName("), std::string::npos) << calls[1];
}

// Checks the two ways to a service. The C++ getter builds a fresh wrapper on each call, so wrapper
// pointers must not be used to compare services. A call by name hands out the object underneath,
// which stays the same.
TEST_F(scriptingRoot, serviceGettersMakeNewObjectsOverTheCataloguesOne) {
    const ProxyPtrT<openingRootC> root(new openingRootC);
    const ProxyPtrT<KivoCadProxies::cadAttributeUtilsC> first = root->GetAttributeUtils();
    const ProxyPtrT<KivoCadProxies::cadAttributeUtilsC> second = root->GetAttributeUtils();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    const mzIDispatchC catalogue = mzIDispatchC::getObject("iface.cadattributeutils", 0);
    // Needed before the comparisons: if the catalogue had no such object, null would equal null
    // and both checks would pass without showing anything.
    ASSERT_TRUE(catalogue.isValid());
    EXPECT_EQ(first->getScriptObject().get(), catalogue.get());
    EXPECT_EQ(second->getScriptObject().get(), catalogue.get());

    // A script receives the catalogue's own objects, every time.
    struct rowS {
        const char* m_name;
        const char* m_running;
    };
    const rowS rows[] = {
        {"GetConstantFactory", "iface.cadconstantfactory"},
        {"GetObjectFactory", "iface.cadobjectfactory"},
        {"GetAttributeUtils", "iface.cadattributeutils"},
        {"GetDialogManager", "iface.cadassistdlgmgr"},
        {"GetExportManager", "iface.cadexportmanager"},
    };
    for (const rowS& row : rows) {
        const mzIDispatchC running = mzIDispatchC::getObject(row.m_running, 0);
        // The second round shows that asking again by name still gives the running object and not
        // a new one.
        for (int i = 0; i < 2; ++i) {
            const callS call = callByName(root->getScriptObject(), row.m_name, arrayOf({}));
            ASSERT_EQ(call.m_status, 0U) << row.m_name << ": " << describe(call.m_error);
            EXPECT_EQ(KivoCadProxies::variantToDispatch(call.m_result).get(), running.get())
                << row.m_name;
        }
    }
}

// A getter reports nothing when its service is missing: the pointer it returns is not null, and
// the error comes only when a method is called through it. Code that tests just the pointer
// therefore does not learn that the service is absent.
TEST_F(scriptingRoot, serviceThatDoesNotRunFailsOnItsFirstCall) {
    kivocat::testctl::absent(u"iface.cadassistdlgmgr");
    const ProxyPtrT<openingRootC> root(new openingRootC);
    const ProxyPtrT<KivoCadProxies::cadDialogManagerC> dialogManager = root->GetDialogManager();
    ASSERT_TRUE(dialogManager) << "a wrapper all the same";
    // The wrapper holds no script object, so the forward fails before any dialog is counted. The
    // text joins the error's source and its message with a bar.
    EXPECT_EQ(thrownByCall([&] { (void)dialogManager->GetCountDialogs(); }),
              "Invoke|Call on NULL object");
    kivocat::testctl::present(u"iface.cadassistdlgmgr");

    kivocat::testctl::absent(u"iface.cadexportmanager");
    const ProxyPtrT<KivoCadProxies::cadExportManagerC> exports = root->GetExportManager();
    ASSERT_TRUE(exports) << "a wrapper all the same";
    EXPECT_FALSE(exports->getScriptObject().isValid()) << "holding nothing";
    // A script gets an object value holding no object, not the empty value, and no error.
    for (const char* service : {"GetExportManager", "GetConstantFactory"}) {
        kivocat::testctl::absent(u"iface.cadexportmanager");
        kivocat::testctl::absent(u"iface.cadconstantfactory");
        const callS call = callByName(root->getScriptObject(), service, arrayOf({}));
        ASSERT_EQ(call.m_status, 0U) << service << ": " << describe(call.m_error);
        // An emptiness test is not enough to detect a missing service from a script. The value is
        // of object kind, and only taking the object out of it, as on the next line, shows that
        // nothing is inside.
        EXPECT_FALSE(call.m_result.isEmpty()) << service << ": an object value";
        EXPECT_FALSE(KivoCadProxies::variantToDispatch(call.m_result).isValid()) << service;
    }
    // Matches the absent calls in the loop, so both services run again when the test ends.
    kivocat::testctl::present(u"iface.cadexportmanager");
    kivocat::testctl::present(u"iface.cadconstantfactory");
}

// Calls the rows as a script would, by name and argument list. The root records which overload was
// reached, and the count alone picks it; the type of the second argument plays no part in the
// choice.
TEST_F(scriptingRoot, nativeRootRowsAreChosenByArgumentCount) {
    const ProxyPtrT<openingRootC> root(new openingRootC);
    const kivocat::objectRefC options = kivocat::makeObject(kivocat::nextLabel(u"test.options"));
    EXPECT_EQ(callByName(root->getScriptObject(), "OpenDocument", arrayOf({"a.prt"})).m_status, 0U);
    // The lower-case name is deliberate: the row is found although the table spells it
    // OpenDocument.
    EXPECT_EQ(callByName(root->getScriptObject(), "opendocument",
                         arrayOf({"b.prt", KivoCadProxies::dispatchToVariant(dispatchOf(options))}))
                  .m_status,
              0U);
    // The number 7 is no dictionary, yet the call succeeds. Two arguments select the two-argument
    // row, and the options arrive empty, which is recorded as "no options".
    EXPECT_EQ(callByName(root->getScriptObject(), "OpenDocument", arrayOf({"c.prt", 7})).m_status,
              0U);
    // No row takes three arguments, so the error is the one for an unknown member. Neither form
    // runs, and the recorded calls below have no entry for "d".
    const callS three = callByName(root->getScriptObject(), "OpenDocument", arrayOf({"d", 1, 2}));
    EXPECT_NE(describe(three.m_error).find("' is not member of object '"), std::string::npos);
    EXPECT_EQ(root->m_calls,
              (std::vector<std::string>{"OpenDocument(a.prt)", "OpenDocument(b.prt, options)",
                                        "OpenDocument(c.prt, no options)"}));
    // This row exists, so the lookup succeeds and the native body runs. The error it throws comes
    // back to the caller in m_error instead of leaving callByName as an exception.
    const callS unbuilt = callByName(root->getScriptObject(), "GetCadName", arrayOf({}));
    EXPECT_EQ(describe(unbuilt.m_error), "Proxies|Not built: GetCadName");
}

// A catalogue object standing for a document.
kivocat::objectRefC scriptDocument() {
    kivocat::objectRefC document = kivocat::makeObject(kivocat::nextLabel(u"test.document"));
    document->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(u"cadDocumentC"); }, 0);
    return document;
}

TEST_F(scriptingRoot, wrapperForwardsOpenDocumentByItsArgumentCount) {
    const kivocat::objectRefC document = scriptDocument();
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    std::vector<size_t> counts;
    // One body serves both registrations and notes the number of arguments that really arrived, so
    // a wrapper that always passed two would be noticed.
    const auto open = [&](kivocat::callS& call) {
        counts.push_back(call.args.size());
        return kivocat::variantC(document);
    };
    script->method(u"OpenDocument", open, 1);
    script->method(u"OpenDocument", open, 2);
    const ProxyPtrT<cadScriptingRootC> root = KivoCadProxies::wrapScriptingRoot(dispatchOf(script));
    const ProxyPtrT<cadDocumentC> one = root->OpenDocument(mzComStringC(u"a.prt"));
    // The document also serves as the options object, since only the number of arguments matters
    // here and its content is not read by the test.
    const ProxyPtrT<cadDocumentC> two =
        root->OpenDocument(mzComStringC(u"a.prt"), KivoComApi::DictionaryObj(dispatchOf(document)));
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2}));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->getScriptObject().get(), dispatchOf(document).get());
    // Both answers carry the same document, as the check above shows for the first, but no wrapper
    // is kept and handed out again.
    EXPECT_NE(one.get(), two.get()) << "each answer gets a wrapper of its own";
}

// An answer is either of the expected kind or the call throws with the method's name in the
// message. No wrong kind is turned into an empty list or a zero.
TEST_F(scriptingRoot, wrapperReadsDocumentsAndNumbersStrictly) {
    const kivocat::objectRefC a = scriptDocument();
    const kivocat::objectRefC b = scriptDocument();
    const kivocat::objectRefC c = scriptDocument();
    struct caseS {
        const char* m_label;
        kivocat::variantC m_answer;
        const char* m_outcome; // the documents' labels, or what was thrown
    };
    const caseS cases[] = {
        {"an empty array", kivocat::variantC(std::vector<kivocat::variantC>{}), ""},
        {"three documents",
         kivocat::variantC(std::vector<kivocat::variantC>{
             kivocat::variantC(a), kivocat::variantC(c), kivocat::variantC(b)}),
         "a c b "},
        {"a number", kivocat::variantC(int32_t(3)),
         "Typeconversion|Error convert return value in method 'GetDocuments'"},
    };
    // The second case answers in the order a, c, b, which differs from the order of creation, so
    // the list must keep the order of the answer to pass.
    for (const caseS& c2 : cases) {
        const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
        // The lambda captures this copy by value, so the script object keeps its own answer and
        // does not depend on the case row.
        const kivocat::variantC answer = c2.m_answer;
        script->method(
            u"GetDocuments", [answer](kivocat::callS&) { return answer; }, 0);
        const ProxyPtrT<cadScriptingRootC> root =
            KivoCadProxies::wrapScriptingRoot(dispatchOf(script));
        std::string outcome;
        // Reading the list happens inside the guarded call too. When GetDocuments throws, outcome
        // is still empty and thrown holds the error text.
        const std::string thrown = thrownByCall([&] {
            const KivoCadProxies::proxyListT<cadDocumentC> documents = root->GetDocuments();
            for (uint64_t i = 0; i < documents.count(); ++i) {
                const mzIDispatch* held = documents.at(i)->getScriptObject().get();
                // Wrappers are new objects, so documents are recognised by the script object they
                // hold. A "?" marks one that is none of the three.
                outcome += held == dispatchOf(a).get()   ? "a "
                           : held == dispatchOf(b).get() ? "b "
                           : held == dispatchOf(c).get() ? "c "
                                                         : "? ";
            }
        });
        // thrownByCall answers "nothing" when no exception came, and then the labels are compared.
        // For the empty array that is "" against "", for the number it is the error text.
        EXPECT_EQ(thrown == "nothing" ? outcome : thrown, c2.m_outcome) << c2.m_label;
    }
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    script->method(
        u"Terminate", [](kivocat::callS&) { return kivocat::variantC(u"done"); }, 0);
    const ProxyPtrT<cadScriptingRootC> root = KivoCadProxies::wrapScriptingRoot(dispatchOf(script));
    // The text "done" is refused because Terminate expects a number, and the message names the
    // method that was called.
    EXPECT_EQ(thrownByCall([&] { (void)root->Terminate(); }),
              "Typeconversion|Error convert return value in method 'Terminate'");
}

TEST_F(scriptingRoot, rootWrapsTakeNativeRootsThemselvesAndWrapTheRest) {
    const ProxyPtrT<openingRootC> native(new openingRootC);
    // Wrapping the script object of a native root gives back that very root, so no second layer is
    // put around it and its overrides are called directly.
    EXPECT_EQ(KivoCadProxies::wrapScriptingRoot(native->getScriptObject()).get(), native.get());
    EXPECT_EQ(KivoCadProxies::toNativeScriptingRoot(ProxyPtrT<proxyObjectC>(native.get())).get(),
              native.get());
    // Neither the empty value nor a number holds an object. Both give a null pointer and throw
    // nothing, so callers must check the result.
    EXPECT_FALSE(KivoCadProxies::variantToScriptingRoot(mzComVariantC()));
    EXPECT_FALSE(KivoCadProxies::variantToScriptingRoot(mzComVariantC(5)));
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.root"));
    const ProxyPtrT<cadScriptingRootC> wrapped = KivoCadProxies::variantToScriptingRoot(
        KivoCadProxies::dispatchToVariant(dispatchOf(script)));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->getScriptObject().get(), dispatchOf(script).get());
    EXPECT_TRUE(callsOf(dispatchOf(script)).empty()) << "no type is asked";
    EXPECT_FALSE(KivoCadProxies::toNativeScriptingRoot(ProxyPtrT<proxyObjectC>()));
}

} // namespace
} // namespace proxiesTest
