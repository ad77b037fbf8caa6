// The dialog interfaces over the catalogue's assistant dialog manager: dialogs are created as
// new wrappers (or null without an object), results are read strictly except the property
// values, and the callback takes its two objects strictly.

#include "proxies/cadDialogCallbackVBST.h"
#include "proxies/cadDialogManagerVBST.h"
#include "proxies/cadDialogVBST.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadDialogC;
using KivoCadProxies::cadDialogCallbackC;
using KivoCadProxies::cadDialogCallbackVBST;
using KivoCadProxies::cadDialogManagerC;
using KivoCadProxies::cadDialogManagerVBST;

using dialogs = proxiesFixtureC;

// The wrapper is built without being handed an object and looks up the catalogue's manager itself.
// Tests that remove that manager must therefore do so before calling this.
ProxyPtrT<cadDialogManagerC> catalogueDialogManager() {
    return ProxyPtrT<cadDialogManagerC>(new cadDialogManagerVBST<cadDialogManagerC>());
}

TEST_F(dialogs, catalogueDialogIsCreatedConfiguredAndShown) {
    const ProxyPtrT<cadDialogManagerC> manager = catalogueDialogManager();
    EXPECT_EQ(manager->GetCountDialogs(), 1);
    EXPECT_EQ(textsOf(manager->GetDialogNames()), (std::vector<std::string>{"ConfirmUI"}));
    EXPECT_TRUE(manager->HasDialog(mzComStringC(u"ConfirmUI")));
    const ProxyPtrT<cadDialogC> dialog = manager->CreateDialog(mzComStringC(u"ConfirmUI"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->CanShowModal());
    EXPECT_FALSE(dialog->IsConfiguring());
    EXPECT_EQ(dialog->SetProperty(mzComStringC(u"title"), mzComVariantC(u"Kivoworks")), 1);
    EXPECT_EQ(utf8(dialog->GetProperty(mzComStringC(u"title")).valueText()), "Kivoworks");
    // Property values are passed on as they are, so a property that was never set reads as an
    // empty value and not as a conversion error.
    EXPECT_TRUE(dialog->GetProperty(mzComStringC(u"text")).isEmpty()) << "any value, none too";
    EXPECT_EQ(dialog->ShowModal(), 1);
}

// Whatever CreateDialog answers, the call succeeds. An answer without an object becomes a null
// dialog, which callers must test for, and any object is put in a new wrapper.
TEST_F(dialogs, createdDialogsAreNewWrappersOrNullWithoutAnObject) {
    const ProxyPtrT<nativeCommandC> native(new nativeCommandC);
    struct caseS {
        const char* m_label;
        kivocat::variantC m_answer;
        bool m_dialog;
    };
    // The native object is a command and no dialog, which shows that creation does not check the
    // kind of object it wraps.
    const caseS cases[] = {
        {"an empty answer", kivocat::variantC(), false},
        {"a number", kivocat::variantC(int32_t(4)), false},
        {"a native object",
         kivocat::variantC(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(native.get()))),
         true},
    };
    for (const caseS& c : cases) {
        kivocat::testctl::answer(u"iface.cadassistdlgmgr", u"CreateDialog", c.m_answer);
        const ProxyPtrT<cadDialogManagerC> manager = catalogueDialogManager();
        const ProxyPtrT<cadDialogC> dialog = manager->CreateDialog(mzComStringC(u"ConfirmUI"));
        ASSERT_EQ(bool(dialog), c.m_dialog) << c.m_label;
        if (dialog) {
            // The pointers are compared as void because the two types differ. The wrapper must be
            // another object than the native one, while the script object behind both is the same.
            EXPECT_NE(static_cast<void*>(dialog.get()), static_cast<void*>(native.get()))
                << "a native object is wrapped too";
            EXPECT_EQ(dialog->getScriptObject().get(), native->getScriptObject().get());
        }
        // Through the stub, a null dialog is an empty value.
        const callS call =
            callByName(mzIDispatchC(manager.get()), "createdialog", arrayOf({"ConfirmUI"}));
        EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
        EXPECT_EQ(call.m_result.isEmpty(), !c.m_dialog) << c.m_label;
    }
}

TEST_F(dialogs, resultsOfTheWrongKindAndUnboundManagersFail) {
    // The integer 1 would pass as true in a loose conversion, but HasDialog takes only a real
    // boolean and reports the method by name. The empty list set next is of the right kind, so it
    // reads as zero names without an error.
    kivocat::testctl::answer(u"iface.cadassistdlgmgr", u"HasDialog", kivocat::variantC(int32_t(1)));
    kivocat::testctl::answer(u"iface.cadassistdlgmgr", u"GetDialogNames",
                             kivocat::variantC(std::vector<kivocat::variantC>{}));
    const ProxyPtrT<cadDialogManagerC> manager = catalogueDialogManager();
    EXPECT_TRUE(manager->GetDialogNames().count() == 0);
    try {
        (void)manager->HasDialog(mzComStringC(u"ConfirmUI"));
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error),
                  "Typeconversion|Error convert return value in method 'HasDialog'");
    }
    // The manager must be gone before the next wrapper is built, so that the wrapper has no object
    // to call.
    kivocat::testctl::absent(u"iface.cadassistdlgmgr");
    const ProxyPtrT<cadDialogManagerC> unbound = catalogueDialogManager();
    try {
        (void)unbound->GetCountDialogs();
        ADD_FAILURE() << "no error";
    } catch (const mzComPtrT<mzIException>& error) {
        EXPECT_EQ(describe(error), "Invoke|Call on NULL object");
    }
    // Converting an empty dispatch gives a null manager and throws nothing.
    EXPECT_FALSE(KivoCadProxies::dispatchToDialogManager(mzIDispatchC()));
}

// Strictness belongs to calls by name: a value that is no object is refused before the script
// runs. A typed call skips that conversion, so a null object gets through and the script sees an
// object holding none.
TEST_F(dialogs, callbackTakesBothObjectsStrictly) {
    std::vector<std::string> seen;
    kivocat::objectRefC script = kivocat::makeObject(u"test.callback");
    script->method(
        u"OnNotify",
        [&seen](kivocat::callS& c) {
            for (const kivocat::variantC& argument : c.args) {
                // Three outcomes are kept apart: an argument that is no object at all, one of
                // object kind with a null pointer, and a real object.
                seen.push_back(argument.kind() != kivocat::kindE::Obj ? "value"
                               : argument.object() == nullptr         ? "object holding none"
                                                                      : "object");
            }
            return kivocat::variantC(int32_t(3));
        },
        2);
    const ProxyPtrT<cadDialogCallbackC> callback =
        KivoCadProxies::wrapScriptObject<cadDialogCallbackC>(dispatchOf(script));
    ASSERT_TRUE(callback);
    const mzComVariantC object = KivoCadProxies::dispatchToVariant(dispatchOf(script));
    const mzIDispatchC native(callback.get());
    // The wrong argument stands first in one call and second in the other, so both positions are
    // shown to be checked.
    EXPECT_NE(callByName(native, "OnNotify", arrayOf({mzComVariantC(), object})).m_status, 0U);
    EXPECT_NE(callByName(native, "OnNotify", arrayOf({object, mzComVariantC(2)})).m_status, 0U);
    EXPECT_TRUE(seen.empty()) << "refused before the operation";
    const callS call = callByName(native, "OnNotify", arrayOf({object, object}));
    EXPECT_EQ(call.m_status, 0U) << describe(call.m_error);
    EXPECT_EQ(utf8(call.m_result.valueText()), "3");
    EXPECT_EQ(callback->OnNotify(mzIDispatchC(), dispatchOf(script)), 3);
    // Two calls reached the script with two arguments each, which makes four entries; the refused
    // calls added none.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"object", "object", "object holding none", "object"}));
    // Wrapping the callback's own dispatch gives back the same callback, so passing an object back
    // and forth does not pile up wrappers.
    EXPECT_EQ(KivoCadProxies::wrapScriptObject<cadDialogCallbackC>(native).get(), callback.get());
}

} // namespace
} // namespace proxiesTest
