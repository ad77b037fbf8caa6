// The window interfaces: the wrap by the script's window type (1 a document window, 2 an
// application window, anything else, a text or no answer a plain window), native windows taken
// themselves, the native casts, the document window's forwards and the rows a script reaches on
// each interface through its parent record.

#include "proxies/cadWindowC.h"
#include "proxies/cadWindowVBST.h"

#include <gtest/gtest.h>

#include <string>

#include "frameTestObjects.h"
#include "kivocat/ScriptObject.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadApplicationWindowC;
using KivoCadProxies::cadDocumentWindowC;
using KivoCadProxies::cadWindowC;

using windows = proxiesFixtureC;

// A native document window of size 640 x 480 with no document.
class nativeWindowC : public cadDocumentWindowC {
public:
    // The window is its own script object. This lets variantToWindow find the native object again
    // and lets callByName reach its rows.
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override { return {}; }
    bool IsValid() override { return true; }
    int32_t Close() override { return 1; }
    int32_t Raise() override { return 1; }
    int32_t GetWindowType() override { return 1; }
    int32_t GetX() override { return 0; }
    int32_t GetY() override { return 0; }
    // Read back as "640" by the test that calls getwidth by name, so the two must be changed
    // together.
    int32_t GetWidth() override { return 640; }
    int32_t GetHeight() override { return 480; }
    // An empty pointer here reaches a calling script as the empty value, which the row test
    // checks.
    ProxyPtrT<KivoCadProxies::cadDocumentC> GetDocument() override { return {}; }
    ProxyPtrT<KivoCadProxies::cadModelRepresentationC> GetActiveRepresentation() override {
        return {};
    }
    // Keeps what it was given, so a test can look at the wrapper that the call by name made from a
    // script's argument.
    int32_t SetActiveRepresentation(
        ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representation) override {
        m_representation = representation;
        return 1;
    }
    int32_t Activate() override { return 1; }

    ProxyPtrT<KivoCadProxies::cadModelRepresentationC> m_representation;
};

// What a wrapped window is: "document window", "application window" or "plain window".
std::string windowKindOf(const ProxyPtrT<cadWindowC>& window) {
    // dynamic_cast of a null pointer gives null, so a null window passes both tests and ends as
    // "null" on the last line instead of crashing.
    if (dynamic_cast<cadDocumentWindowC*>(window.get()) != nullptr) {
        return "document window";
    }
    if (dynamic_cast<cadApplicationWindowC*>(window.get()) != nullptr) {
        return "application window";
    }
    return window ? "plain window" : "null";
}

TEST_F(windows, scriptWindowsAreWrappedByTheirWindowType) {
    struct caseS {
        const char* m_label;
        // False leaves GetWindowType off the script object altogether, which is different from a
        // method that answers the empty value.
        bool m_answers;
        kivocat::variantC m_type;
        const char* m_kind;
    };
    const caseS cases[] = {
        {"type 1", true, kivocat::variantC(int32_t(1)), "document window"},
        {"type 2", true, kivocat::variantC(int32_t(2)), "application window"},
        {"type 0", true, kivocat::variantC(int32_t(0)), "plain window"},
        {"type 3", true, kivocat::variantC(int32_t(3)), "plain window"},
        {"type -1", true, kivocat::variantC(int32_t(-1)), "plain window"},
        {"the text 1", true, kivocat::variantC(u"1"), "plain window"},
        {"no GetWindowType", false, kivocat::variantC(), "plain window"},
    };
    for (const caseS& c : cases) {
        const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.window"));
        if (c.m_answers) {
            const kivocat::variantC type = c.m_type;
            script->method(
                u"GetWindowType", [type](kivocat::callS&) { return type; }, 0);
        }
        ProxyPtrT<cadWindowC> window;
        // A missing or unusable type must not stop the wrap. The text "1" is not read as the
        // number 1, and such windows still come out plain and without an exception.
        EXPECT_EQ(thrownByCall([&] {
                      window = KivoCadProxies::variantToWindow(
                          KivoCadProxies::dispatchToVariant(dispatchOf(script)));
                  }),
                  "nothing")
            << c.m_label;
        EXPECT_EQ(windowKindOf(window), c.m_kind) << c.m_label;
        // The kind is checked above first because windowKindOf copes with null; the next line
        // dereferences the pointer and needs this guard.
        ASSERT_TRUE(window) << c.m_label;
        EXPECT_EQ(window->getScriptObject().get(), dispatchOf(script).get()) << c.m_label;
    }
    // Without an object there is nothing to wrap, so the answer is null and not a plain window.
    EXPECT_FALSE(KivoCadProxies::variantToWindow(mzComVariantC()));
}

TEST_F(windows, nativeWindowIsTakenItselfWithoutAQuestion) {
    const ProxyPtrT<nativeWindowC> native(new nativeWindowC);
    // The native window makes the trip into a variant and back and comes out as the same object,
    // so its own methods are called without a wrapper between.
    const ProxyPtrT<cadWindowC> window = KivoCadProxies::variantToWindow(
        KivoCadProxies::dispatchToVariant(native->getScriptObject()));
    // The cast brings both sides to the same base class, so that the addresses can be compared.
    EXPECT_EQ(window.get(), static_cast<cadWindowC*>(native.get()));
    EXPECT_EQ(KivoCadProxies::toNativeDocumentWindow(native->getScriptObject()).get(),
              static_cast<cadDocumentWindowC*>(native.get()));
    // The native window is a document window, and the cast to its sibling class answers null
    // instead of throwing.
    EXPECT_FALSE(KivoCadProxies::toNativeApplicationWindow(native->getScriptObject()))
        << "a native object of another class";
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.window"));
    // The native casts never wrap. A script object gives null here, where variantToWindow would
    // build a wrapper for it.
    EXPECT_FALSE(KivoCadProxies::toNativeWindow(dispatchOf(script))) << "a script object";
    EXPECT_FALSE(KivoCadProxies::toNativeWindow(mzIDispatchC()));
}

TEST_F(windows, documentWindowWrapperForwardsItsOwnOperations) {
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.window"));
    // This answer makes the wrap choose the document window class. Without it the result would be
    // a plain window and the cast below would fail.
    script->method(
        u"GetWindowType", [](kivocat::callS&) { return kivocat::variantC(int32_t(1)); }, 0);
    script->method(
        u"GetDocument", [](kivocat::callS&) { return kivocat::variantC(); }, 0);
    // 7 is not the usual 1, so the check shows that the script's answer is passed on and not
    // replaced by a fixed success value.
    script->method(
        u"Activate", [](kivocat::callS&) { return kivocat::variantC(int32_t(7)); }, 0);
    script->method(
        u"GetWidth", [](kivocat::callS&) { return kivocat::variantC(u"wide"); }, 0);
    const ProxyPtrT<cadWindowC> window =
        KivoCadProxies::wrapScriptObject<cadWindowC>(dispatchOf(script));
    auto* document = dynamic_cast<cadDocumentWindowC*>(window.get());
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(document->GetDocument()) << "an empty answer is no document";
    EXPECT_EQ(document->Activate(), 7);
    // GetWidth belongs to the base interface and is called through it. It refuses a text just as
    // strictly as the wrappers of other classes do.
    EXPECT_EQ(thrownByCall([&] { (void)window->GetWidth(); }),
              "Typeconversion|Error convert return value in method 'GetWidth'");
}

TEST_F(windows, scriptsReachTheWindowRowsThroughTheParentRecord) {
    const ProxyPtrT<nativeWindowC> native(new nativeWindowC);
    // GetWidth has no row in the document window's own table. The lookup goes on to the parent
    // record, again without regard to the case of the name.
    const callS width = callByName(native->getScriptObject(), "getwidth", arrayOf({}));
    EXPECT_EQ(width.m_status, 0U) << describe(width.m_error);
    EXPECT_EQ(utf8(width.m_result.valueText()), "640");
    const callS document = callByName(native->getScriptObject(), "GetDocument", arrayOf({}));
    EXPECT_EQ(document.m_status, 0U) << describe(document.m_error);
    EXPECT_TRUE(document.m_result.isEmpty());
    const kivocat::objectRefC representation =
        kivocat::makeObject(kivocat::nextLabel(u"test.representation"));
    representation->method(
        u"GetObjectType",
        [](kivocat::callS&) { return kivocat::variantC(u"cadModelRepresentationC"); }, 0);
    // The script passes a plain object, and the native method receives a representation pointer,
    // so the argument is wrapped before the call.
    const callS set =
        callByName(native->getScriptObject(), "SetActiveRepresentation",
                   arrayOf({KivoCadProxies::dispatchToVariant(dispatchOf(representation))}));
    EXPECT_EQ(set.m_status, 0U) << describe(set.m_error);
    ASSERT_TRUE(native->m_representation) << "a script representation is wrapped";
    EXPECT_EQ(native->m_representation->getScriptObject().get(), dispatchOf(representation).get());
    struct tableS {
        const proxyClassInfo* m_record;
        const char* m_parent;
        int m_rows;
    };
    // The counts cover a class's own rows only. The 9 window rows are not repeated in the 4 of the
    // document window, and the application window adds none, so it relies entirely on its parent.
    const tableS tables[] = {
        {cadWindowC::staticClassInfo(), "proxyObjectC", 9},
        {cadDocumentWindowC::staticClassInfo(), "cadWindowC", 4},
        {cadApplicationWindowC::staticClassInfo(), "cadWindowC", 0},
    };
    for (const tableS& t : tables) {
        EXPECT_STREQ(t.m_record->m_parents[0]->m_className, t.m_parent) << t.m_record->m_className;
        int rows = 0;
        for (const proxyMethodEntry* row = t.m_record->m_methods; !isEndRow(*row); ++row) {
            // The comparison on the right yields true or false and counts as 1 or 0:
            // SetActiveRepresentation must take one argument and every other row none.
            EXPECT_EQ(row->m_argumentCount, row->m_name == std::string("SetActiveRepresentation"))
                << row->m_name;
            ++rows;
        }
        EXPECT_EQ(rows, t.m_rows) << t.m_record->m_className;
    }
}

} // namespace
} // namespace proxiesTest
