// The export manager and its history entries over the catalogue's export service: what the
// wrappers send (instances as their script objects, nodes as meta objects) and read (entries
// null without an object, options empty without one), and the stubs' conversions, which refuse
// a meta object that gives no node.

#include "proxies/cadExportHistoryEntryVBST.h"
#include "proxies/cadExportManagerVBST.h"

#include "link/metaObjectDispatch.h"
#include "model/meta/metaObjectC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadExportHistoryEntryC;
using KivoCadProxies::cadExportHistoryEntryVBST;
using KivoCadProxies::cadExportManagerC;
using KivoCadProxies::cadExportManagerVBST;

// Gives each test a manager, a native root that plays the CAD instance, and a key node for the
// meta object arguments. GoogleTest creates a new fixture object per test; m_root is made by its
// initializer before SetUp runs, the other two in SetUp. Typed calls on m_manager exercise the
// wrapper, while callByName on its dispatch goes through the stub and its argument conversions
// first.
class exportManager : public proxiesFixtureC {
protected:
    void SetUp() override {
        proxiesFixtureC::SetUp();
        m_node = metaObjectC::createKeyNode(mzComStringC(u"DOCUMENT"), 1);
        m_manager = new cadExportManagerVBST<cadExportManagerC>();
    }

    ProxyPtrT<cadExportManagerC> m_manager;
    ProxyPtrT<nativeRootC> m_root{new nativeRootC};
    metaObjectC m_node;
};

// Follows one entry from AddHistoryEntry through the counting, listing and lookup calls, then
// checks that its fields come back.
TEST_F(exportManager, historyEntriesTravelThroughTheCataloguesService) {
    ASSERT_TRUE(m_manager->getScriptObject().isValid());
    EXPECT_EQ(m_manager->SetExportMode(m_root, mzComStringC(u"1")), 1);
    EXPECT_EQ(utf8(m_manager->GetExportMode(m_root)), "1");
    metaTreePtrT node = m_node.getNodeHandle();
    const mzIDispatchC options = built(u"iface.cadcommandbase");
    EXPECT_EQ(m_manager->AddHistoryEntry(m_root, mzComStringC(u"E1"), mzComStringC(u"Entry one"),
                                         node, options),
              1);
    EXPECT_EQ(m_manager->GetCountHistoryEntries(m_root), 1);
    // The entry was stored as "E1" and is found as "e1", so the lookup ignores case.
    EXPECT_TRUE(m_manager->HasHistoryEntry(m_root, mzComStringC(u"e1")));
    EXPECT_EQ(m_manager->GetHistoryEntries(m_root).count(), 1);
    const ProxyPtrT<cadExportHistoryEntryC> entry =
        m_manager->GetHistoryEntry(m_root, mzComStringC(u"E1"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(utf8(entry->GetDisplayName()), "Entry one");
    EXPECT_EQ(utf8(entry->GetFormat()), "META3DV2");
    // The options are compared by pointer: the same script object has to come back, not an
    // equivalent one.
    EXPECT_EQ(entry->GetOptions().get(), options.get());
    EXPECT_FALSE(m_manager->GetHistoryEntry(m_root, mzComStringC(u"E2")));
    // Another instance has its own history; a null instance is sent as the empty value.
    EXPECT_EQ(m_manager->GetCountHistoryEntries(ProxyPtrT<cadScriptingRootC>()), 0);
    // The check below looks at the last recorded call, so the call with the null instance must
    // stay the final one on the manager before this line. Another call in between would move it
    // away from the end.
    const std::vector<std::string> calls = callsOf(m_manager->getScriptObject());
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls.back().find("GetCountHistoryEntries(<empty>)"), std::string::npos)
        << calls.back();
}

TEST_F(exportManager, optionsAndEntriesWithoutAnObjectAreEmptyWithoutError) {
    kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.entry"));
    script->method(
        u"GetOptions", [](kivocat::callS&) { return kivocat::variantC(int32_t(3)); }, 0);
    const ProxyPtrT<cadExportHistoryEntryC> entry =
        KivoCadProxies::wrapScriptObject<cadExportHistoryEntryC>(dispatchOf(script));
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->GetOptions().isValid());
    const callS options = callByName(mzIDispatchC(entry.get()), "GetOptions", arrayOf({}));
    EXPECT_EQ(options.m_status, 0U) << describe(options.m_error);
    mzComPtrT<mzIUnknown> none;
    // This is not the same as an empty value: getObject succeeds with 0 and delivers a null
    // pointer. A missing history entry, further down, gives a value for which isEmpty is true.
    EXPECT_TRUE(options.m_result.getObject(&none) == 0 && !none.isValid())
        << "an object value holding no object";
    // A missing entry is null through the wrapper and the empty value through the stub.
    const callS missing = callByName(mzIDispatchC(m_manager.get()), "GetHistoryEntry",
                                     arrayOf({KivoCadProxies::objectToVariant(m_root), "nothing"}));
    EXPECT_EQ(missing.m_status, 0U) << describe(missing.m_error);
    EXPECT_TRUE(missing.m_result.isEmpty());
    EXPECT_FALSE(KivoCadProxies::wrapScriptObject<cadExportHistoryEntryC>(mzIDispatchC()));
}

// The arguments differ only in the fourth place, so the outcome of a row depends on the meta
// object conversion alone.
TEST_F(exportManager, addHistoryEntryByScriptTakesOnlyMetaObjects) {
    const mzIDispatchC manager(m_manager.get());
    const mzComVariantC root = KivoCadProxies::objectToVariant(m_root);
    const mzIDispatchC meta = KivoCadXchg::getDispatchFromMetaObject(m_node.getNodeHandle(), 0);
    ASSERT_TRUE(meta.isValid());
    struct caseS {
        const char* m_label;
        mzComVariantC m_metaObject;
        bool m_taken;
    };
    // The accepted row has to stay last. The loop expects a count of 0 after a refused row and 1
    // after the accepted one, so a refused row placed behind it would find the entry already
    // stored and fail.
    const caseS cases[] = {
        {"an empty value", mzComVariantC(), false},
        {"a script object without a node",
         KivoCadProxies::dispatchToVariant(built(u"iface.cadcommandbase")), false},
        {"a number", mzComVariantC(5), false},
        {"a meta object", KivoCadProxies::dispatchToVariant(meta), true},
    };
    for (const caseS& c : cases) {
        const callS call =
            callByName(manager, "AddHistoryEntry",
                       arrayOf({root, "E", "Entry", c.m_metaObject, mzComVariantC()}));
        EXPECT_EQ(call.m_status == 0U, c.m_taken) << c.m_label << ": " << describe(call.m_error);
        if (!c.m_taken) {
            // Parameters are counted from 1 in the message: root is 1, "E" is 2, "Entry" is 3 and
            // the meta object is 4.
            EXPECT_NE(describe(call.m_error).find("|type mismatch on parameter 4"),
                      std::string::npos)
                << c.m_label << ": " << describe(call.m_error);
        }
        // Asks the service itself, which shows that a refused call stopped at the conversion and
        // stored nothing.
        EXPECT_EQ(m_manager->GetCountHistoryEntries(m_root), c.m_taken ? 1 : 0) << c.m_label;
    }
    // The other object arguments are never refused.
    const callS handler =
        callByName(manager, "AddCadExportHandler",
                   arrayOf({root, "STEP", "", "", "", "ExportStep", mzComVariantC(7)}));
    EXPECT_EQ(handler.m_status, 0U) << describe(handler.m_error);
    // Two empty values are accepted here although AddHistoryEntry refuses one for its meta object,
    // and the lower-case name still finds its row.
    const callS registered =
        callByName(manager, "registercadinstance", arrayOf({mzComVariantC(), mzComVariantC()}));
    EXPECT_EQ(registered.m_status, 0U) << describe(registered.m_error);
}

// Needs its own manager, because the one from SetUp was created while the service was still
// present.
TEST_F(exportManager, withoutTheServiceEveryCallFailsAsACallOnNothing) {
    // Must run before the constructor below, so that the new manager finds no service.
    kivocat::testctl::absent(u"iface.cadexportmanager");
    const ProxyPtrT<cadExportManagerC> unbound(new cadExportManagerVBST<cadExportManagerC>());
    try {
        (void)unbound->UnregisterCadInstance(m_root);
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        // Creating the manager raised nothing; the missing service shows up at the first call,
        // with this text.
        EXPECT_EQ(describe(error), "Invoke|Call on NULL object");
    }
    // Wrapping a null script object gives a null pointer, unlike the unbound manager above, which
    // exists and throws when called.
    EXPECT_FALSE(KivoCadProxies::wrapScriptObject<cadExportManagerC>(mzIDispatchC()));
}

} // namespace
} // namespace proxiesTest
