// The implementation templates and shared invokers: a hook's cadExceptionC reaches the script and
// a native caller with its code, source and description through every shared invoker, other
// errors pass unchanged; the object template's constant type, ToString from its hooks, its
// filter defaults (flags and case-sensitive names) and AddAttribute defaults; the traced-hook
// convention; the end-of-server line of a root template still alive; the pointer conversions.

#include "proxies/KivoCadProxiesCPP.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComExceptionC.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frameTestObjects.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadExceptionC;
using KivoCadProxies::cadObjectC;
using KivoCadProxies::cadScriptingRootImplT;
using KivoCadProxies::endOfServerCheckC;
using KivoCadProxies::invokeAddAttributeHook4;
using KivoCadProxies::invokeAddAttributeHook5;
using KivoCadProxies::invokeBoolHookWithString;
using KivoCadProxies::invokeGetAttributesFilteredByFlagsHook;
using KivoCadProxies::invokeGetAttributesFilteredByNameHook;
using KivoCadProxies::invokeHookPlain;
using KivoCadProxies::invokeHookReturningObject;
using KivoCadProxies::invokeHookReturningString;
using KivoCadProxies::invokeHookReturningValue;
using KivoCadProxies::invokeHookReturningVariantArray;
using KivoCadProxies::invokeHookStringArgReturningObject;
using KivoCadProxies::invokeHookStringArgReturningValue;
using KivoCadProxies::nativeProxyPtr;
using KivoCadProxies::observingTemplateE;
using KivoCadProxies::proxyPtrFrom;
using KivoCadProxies::variantToObject;

using frameTemplates = proxiesFixtureC;

// Hooks of every shared invoker's shape, each throwing what m_throw throws.
struct shapesS {
    // Expected to throw on each call. It is copied from the case table, so one set of hooks serves
    // every kind of error.
    std::function<void()> m_throw;

    ProxyPtrT<cadObjectC> object() { return fail<ProxyPtrT<cadObjectC>>(); }
    int32_t value() { return fail<int32_t>(); }
    bool plain() { return fail<bool>(); }
    int32_t valueOfText(mzComStringC) { return fail<int32_t>(); }
    bool boolOfText(mzComStringC) { return fail<bool>(); }
    ProxyPtrT<cadObjectC> objectOfText(mzComStringC) { return fail<ProxyPtrT<cadObjectC>>(); }
    mzComStringC text() { return fail<mzComStringC>(); }
    mzComVariantArrayC array() { return fail<mzComVariantArrayC>(); }
    ProxyPtrT<cadAttributeC> add4(mzComStringC, int32_t, int32_t, mzComVariantC) {
        return fail<ProxyPtrT<cadAttributeC>>();
    }
    ProxyPtrT<cadAttributeC> add5(mzComStringC, int32_t, int32_t, mzComVariantC, mzIDispatchC) {
        return fail<ProxyPtrT<cadAttributeC>>();
    }
    mzComVariantArrayC byFlags(int32_t, int32_t, int32_t) { return fail<mzComVariantArrayC>(); }
    mzComVariantArrayC byName(mzComStringC) { return fail<mzComVariantArrayC>(); }

    // The return is there for the hook's result type and is reached only if m_throw comes back.
    // The invoker would then deliver a default value and thrownByCall would report "nothing",
    // which none of the cases expects.
    template <class R> R fail() {
        m_throw();
        return R{};
    }
};

// Each shared invoker once, over the hook of its shape.
void runEveryInvoker(shapesS& s, std::vector<std::string>* thrown) {
    const mzComStringC t(u"t");
    // The position in this table is the number a failure prints as "invoker", counted from 0:
    // invoker 0 is the object hook, 5 the object hook with a text argument, 11 the name filter.
    const std::function<void()> calls[] = {
        [&] { (void)invokeHookReturningObject(s, &shapesS::object); },
        [&] { (void)invokeHookReturningValue(s, &shapesS::value); },
        [&] { (void)invokeHookPlain(s, &shapesS::plain); },
        [&] { (void)invokeHookStringArgReturningValue(s, &shapesS::valueOfText, t); },
        [&] { (void)invokeBoolHookWithString(s, &shapesS::boolOfText, t); },
        [&] { (void)invokeHookStringArgReturningObject(s, &shapesS::objectOfText, t); },
        [&] { (void)invokeHookReturningString(s, &shapesS::text); },
        [&] { (void)invokeHookReturningVariantArray(s, &shapesS::array); },
        [&] { (void)invokeAddAttributeHook4(s, &shapesS::add4, t, 1, 2, mzComVariantC()); },
        [&] {
            (void)invokeAddAttributeHook5(s, &shapesS::add5, t, 1, 2, mzComVariantC(),
                                          mzIDispatchC());
        },
        [&] { (void)invokeGetAttributesFilteredByFlagsHook(s, &shapesS::byFlags, 1, 2, 3); },
        [&] { (void)invokeGetAttributesFilteredByNameHook(s, &shapesS::byName, t); },
    };
    // thrownByCall catches around each call separately, so an error from one invoker does not keep
    // the others from running.
    for (const std::function<void()>& call : calls) {
        thrown->push_back(thrownByCall(call));
    }
}

TEST_F(frameTemplates, everySharedInvokerTurnsOnlyTheModelErrorIntoTheExecuteError) {
    struct caseS {
        const char* m_label;
        std::function<void()> m_throw;
        const char* m_thrown;
    };
    // The texts differ by kind of error: an execute error reads source, description, code, as in
    // "Proxies|x|25"; a forwarded script error has no code; a standard error shows its type and
    // message. Only the first row is converted, from cadExceptionC to an execute error; the other
    // three must come out as they went in.
    const caseS cases[] = {
        {"a model error",
         [] { throw cadExceptionC(25, mzComStringC(u"Proxies"), mzComStringC(u"x")); },
         "Proxies|x|25"},
        {"a standard error", [] { throw std::runtime_error("boom"); }, "runtime_error|boom"},
        {"a script error forwarded",
         [] {
             throw mzComPtrT<mzIException>(
                 new mzComExceptionC(7, mzComTextC(u"Script"), mzComTextC(u"fails")));
         },
         "Script|fails"},
        {"an execute error of deeper code",
         [] { throwExecuteError(mzComStringC(u"deep"), mzComStringC(u"Deeper"), 3); },
         "Deeper|deep|3"},
    };
    for (const caseS& c : cases) {
        shapesS shapes{c.m_throw};
        std::vector<std::string> thrown;
        runEveryInvoker(shapes, &thrown);
        // One entry per invoker. A new row in runEveryInvoker needs this count raised too, and the
        // ASSERT stops a case whose table no longer matches.
        ASSERT_EQ(thrown.size(), 12U);
        for (size_t i = 0; i < thrown.size(); ++i) {
            EXPECT_EQ(thrown[i], c.m_thrown) << c.m_label << ", invoker " << i;
        }
    }
}

TEST_F(frameTemplates, hookErrorsReachTheScriptWithTheirCodeSourceAndDescription) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    // The hook's error is checked on two routes from one object: by name through the script
    // object, where source and description are compared, and by a direct native call, where the
    // code is compared as well.
    object->m_throw = [] { throw cadExceptionC(25, mzComStringC(u"Proxies"), mzComStringC(u"x")); };
    const callS call = callByName(object->getScriptObject(), "IsValid", arrayOf({}));
    ASSERT_NE(call.m_status, 0U);
    EXPECT_EQ(describe(call.m_error), "Proxies|x");
    // The execute error the runtime receives carries the code (the invoker table above shows
    // 25 for every invoker); the error object the runtime makes of it is the runtime's.
    EXPECT_EQ(thrownByCall([&] { (void)object->IsValid(); }), "Proxies|x|25");

    // Replaces the model error with one the invokers pass on unchanged. The script side then sees
    // a general text, of which only the part "unhandled exception" is checked.
    object->m_throw = [] { throw std::runtime_error("boom"); };
    const callS unknown = callByName(object->getScriptObject(), "IsValid", arrayOf({}));
    ASSERT_NE(unknown.m_status, 0U);
    EXPECT_NE(describe(unknown.m_error).find("unhandled exception"), std::string::npos)
        << describe(unknown.m_error);
}

TEST_F(frameTemplates, objectTemplateAnswersItsConstantTypeAndBuildsToStringFromItsHooks) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    EXPECT_EQ(utf8(object->GetObjectType()), "cadObjectC");
    // Checked before ToString runs, because ToString does call hooks and would fill the list.
    EXPECT_TRUE(object->m_calls.empty()) << "the type is no hook";
    EXPECT_EQ(utf8(object->ToString()), "cadObjectC{ Valid: 1, Name: A }");
    // The hooks run in the order name, then validity, although the text prints Valid first.
    // Swapping the two calls would leave the text the same and fail only here.
    EXPECT_EQ(object->m_calls, (std::vector<std::string>{"onGetName", "onIsValid"}));
    // The cast goes by way of proxyObjectC to name the mzIDispatch base that is meant; the
    // comparison is of addresses, so the path taken matters.
    EXPECT_EQ(object->getScriptObject().get(),
              static_cast<mzIDispatch*>(static_cast<proxyObjectC*>(object.get())))
        << "the object itself goes to scripts";
}

TEST_F(frameTemplates, flagFilterKeepsTheAttributesWhoseClassBitsFit) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    std::vector<ProxyPtrT<cadAttributeC>> attributes;
    // The class bits become the last character of the name, so 6 gives "class6". This works only
    // for values from 0 to 9.
    for (int32_t bits : {1, 2, 3, 4, 6}) {
        const std::u16string name = u"class" + std::u16string(1, char16_t(u'0' + bits));
        attributes.emplace_back(new classedAttributeC(mzComStringC(name.c_str()), bits));
    }
    object->m_attributes = attributesOf(attributes);
    struct caseS {
        // Bits an attribute must have. With 2, the classes 2, 3 and 6 stay, since each contains
        // bit 2, while 1 and 4 drop out.
        int32_t m_required;
        // Bits an attribute must not have. With 4, the classes 4 and 6 drop out, although 6 also
        // has another bit.
        int32_t m_excluded;
        // Bits of which one is enough. With 5, which is 4 and 1, class 2 alone is dropped, because
        // 2 & 5 is 0. As in the other two columns, 0 sets no condition, so the first row keeps
        // everything.
        int32_t m_atLeastOne;
        std::vector<std::string> m_kept;
    };
    const caseS cases[] = {
        {0, 0, 0, {"class1", "class2", "class3", "class4", "class6"}},
        {2, 0, 0, {"class2", "class3", "class6"}},
        {0, 4, 0, {"class1", "class2", "class3"}},
        {0, 0, 5, {"class1", "class3", "class4", "class6"}}, // 6 & 5 is 4: shares a bit
    };
    for (const caseS& c : cases) {
        const mzComVariantArrayC kept =
            object->GetAttributesFilteredByFlags(c.m_required, c.m_excluded, c.m_atLeastOne);
        std::vector<std::string> names;
        for (int32_t i = 0; i < kept.count(); ++i) {
            // The filter returns variants, so each one is turned back into an object to read its
            // name. The names are compared as a list, which also pins that the kept attributes
            // stay in their original order.
            names.push_back(utf8(variantToObject(kept[i])->GetName()));
        }
        EXPECT_EQ(names, c.m_kept) << c.m_required << "," << c.m_excluded << "," << c.m_atLeastOne;
    }
}

TEST_F(frameTemplates, nameFilterComparesWithCase) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    const ProxyPtrT<cadAttributeC> upper(new classedAttributeC(mzComStringC(u"NAME"), 1));
    const ProxyPtrT<cadAttributeC> exact(new classedAttributeC(mzComStringC(u"Name"), 2));
    // The same attribute is listed twice on purpose of the count below: the filter returns each
    // match, so "NAME" gives 2 and duplicates are not merged.
    object->m_attributes = attributesOf({upper, exact, upper});
    const mzComVariantArrayC kept = object->GetAttributesFilteredByName(mzComStringC(u"Name"));
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(variantToObject(kept[0]).get(), static_cast<cadObjectC*>(exact.get()));
    EXPECT_EQ(object->GetAttributesFilteredByName(mzComStringC(u"NAME")).count(), 2);
    // A name that differs only in case matches nothing, and no match is an empty array rather than
    // an error.
    EXPECT_EQ(object->GetAttributesFilteredByName(mzComStringC(u"name")).count(), 0);
}

TEST_F(frameTemplates, addAttributeDefaultsFailWithTheirTexts) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    // The two overloads fail with different texts: with the trailing dispatch argument it is
    // "Invalid Operation", without it "Not Implemented!". Both carry the code -1, so the text
    // alone tells them apart.
    EXPECT_EQ(thrownByCall([&] {
                  (void)object->AddAttribute(mzComStringC(u"n"), 1, 2, mzComVariantC(),
                                             mzIDispatchC());
              }),
              "Proxies|Invalid Operation|-1");
    EXPECT_EQ(thrownByCall(
                  [&] { (void)object->AddAttribute(mzComStringC(u"n"), 1, 2, mzComVariantC()); }),
              "Proxies|Not Implemented!|-1");
}

// A foreign error with a message, as NX's exception has.
struct foreignErrorS {
    // The type has no base class, so a handler for standard exceptions does not catch it. The
    // turning macro is given the type by name, and this text must turn up in the resulting
    // cadExceptionC.
    const char* Message() const { return "NX says no"; }
};

// Counts in runs how often the body was executed; fails chooses between the normal return and the
// foreign error.
int32_t tracedBody(int* runs, bool fails) {
    // The lambda is called within the macro's argument. A macro that evaluated that argument twice
    // would run the body twice, and the count in runs would show it.
    return KV_TRACED_HOOK("onProbe(x)", [&]() -> int32_t {
        ++*runs;
        if (fails) {
            throw foreignErrorS{};
        }
        return 42;
    }());
}

int32_t tracedTurningBody(int* runs) {
    // Same shape as tracedBody, but the macro also gets the error type to turn. The body always
    // throws; its declared result type gives the macro a value type to work with.
    return KV_TRACED_HOOK_TURNING(foreignErrorS, "onTurned()", [&]() -> int32_t {
        ++*runs;
        throw foreignErrorS{};
    }());
}

TEST_F(frameTemplates, tracedHookRunsItsBodyOnceBetweenItsLinesAndReportsWhatLeavesIt) {
    int runs = 0;
    EXPECT_EQ(tracedBody(&runs, false), 42);
    EXPECT_EQ(runs, 1);
    const std::vector<std::string> traced = linesAt(5000);
    // The lines are searched for, not compared as a whole list, so other lines at the same level
    // do no harm. The Leave line must also carry the result, 42.
    EXPECT_NE(std::find(traced.begin(), traced.end(), "Enter Call onProbe(x)"), traced.end());
    EXPECT_NE(std::find(traced.begin(), traced.end(), "Leave Call onProbe(x) -> 42"), traced.end());

    // Reset before each failing call, so that the 1 expected afterwards belongs to that call
    // alone.
    runs = 0;
    EXPECT_THROW((void)tracedBody(&runs, true), foreignErrorS) << "passes unchanged";
    EXPECT_EQ(runs, 1);
    runs = 0;
    // The turned error arrives as a cadExceptionC with the foreign message, where the plain macro
    // let foreignErrorS itself through. Both variants must still write their "Exception in" line,
    // as checked below.
    EXPECT_EQ(thrownByCall([&] { (void)tracedTurningBody(&runs); }), "cadExceptionC|NX says no");
    EXPECT_EQ(runs, 1);
    const std::vector<std::string> errors = linesAt(40000);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Exception in onProbe(x)"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Exception in onTurned()"), errors.end());
}

// A root over the root template, all of whose hooks but the defaults fail.
class templateRootC : public nativeRootC {};

TEST_F(frameTemplates, rootTemplateAliveAtServerStopWritesItsLine) {
    const char* const text =
        "Bad thing will happen soon: C++ CadScriptingRoot not destructed before KivoCadCommTerm";
    { const ProxyPtrT<templateRootC> gone(new templateRootC); }
    // This root has to stay alive across the stop, while the one before it was released at the end
    // of its block. Exactly one line therefore means that a destroyed root no longer reports.
    const ProxyPtrT<templateRootC> root(new templateRootC);
    ASSERT_EQ(mzComStopEngine(), 0U);
    // The test has stopped the engine itself, so the fixture's flag is brought into line by hand.
    m_started = false;
    const std::vector<std::string> traced = linesAt(5000);
    EXPECT_EQ(std::count(traced.begin(), traced.end(), text), 1) << "only the live root";
    // Becomes true only when one single log line has the text, the source file and the signature
    // together; matches spread over several lines do not count.
    bool fromTheTemplate = false;
    for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
        fromTheTemplate =
            fromTheTemplate ||
            (line.m_text == text && line.m_sourceFile == "KivoCadProxiesCPP" &&
             line.m_signature == "unsigned int __cdecl KivoCadProxies::cadScriptingRootImplT<class "
                                 "KivoCadProxies::cadScriptingRootC>::"
                                 "serverDone(void)");
    }
    EXPECT_TRUE(fromTheTemplate);
    // The text can be asked for by kind, without a check object of that kind being alive.
    EXPECT_STREQ(endOfServerCheckC::warningText(observingTemplateE::Selection),
                 "Bad thing will happen soon: C++ CadSelection not destructed before "
                 "KivoCadCommTerm");
    // The root still answers calls after the stop: its hook runs and fails with its own text, not
    // with an error about the engine.
    EXPECT_EQ(thrownByCall([&] { (void)root->GetCadName(); }), "Proxies|Not built: GetCadName|-1");
}

TEST_F(frameTemplates, everyObservingTemplateWritesItsOwnLineAtServerStop) {
    struct caseS {
        observingTemplateE m_kind;
        const char* m_signature;
        const char* m_text;
        int32_t m_line; // the header's line named; 0: none of its own
    };
    // Each row pairs a kind with the signature and text its line must carry. Only OptionCallback
    // also pins a line number, 2440; a 0 accepts whatever number was logged.
    const caseS cases[] = {
        {observingTemplateE::ScriptingRoot,
         "unsigned int __cdecl KivoCadProxies::cadScriptingRootImplT<class "
         "KivoCadProxies::cadScriptingRootC>::"
         "serverDone(void)",
         "Bad thing will happen soon: C++ CadScriptingRoot not destructed before KivoCadCommTerm",
         0},
        {observingTemplateE::Command,
         "unsigned int __cdecl KivoCadProxies::cadCommandImplT<class KivoCadProxies::cadCommandC>::"
         "serverDone(void)",
         "Bad thing will happen soon: C++ CadCommand not destructed before KivoCadCommTerm", 0},
        {observingTemplateE::OptionCallback,
         "unsigned int __cdecl KivoCadProxies::cadOptionCallbackImplT<class "
         "KivoCadProxies::cadOptionCallbackC>::"
         "serverDone(void)",
         "Bad thing will happen soon: C++ CadOptionCallback not destructed before "
         "KivoCadCommTerm",
         2440},
        {observingTemplateE::Event,
         "unsigned int __cdecl KivoCadProxies::cadEventImplT<class KivoCadProxies::cadEventC>::"
         "serverDone(void)",
         "Bad thing will happen soon: C++ CadEvent not destructed before KivoCadCommTerm", 0},
        {observingTemplateE::Selection,
         "unsigned int __cdecl KivoCadProxies::cadSelectionImplT<class "
         "KivoCadProxies::cadSelectionC>::"
         "serverDone(void)",
         "Bad thing will happen soon: C++ CadSelection not destructed before KivoCadCommTerm", 0},
    };
    // Owns one check per kind until the test ends. The checks must outlive the engine stop, since
    // only those alive at that moment write their line.
    std::vector<std::unique_ptr<endOfServerCheckC>> alive;
    for (const caseS& c : cases) {
        { const endOfServerCheckC gone(c.m_kind); }
        // Made after a check of the same kind has already gone out of scope, so each kind has one
        // dead and one live check when the engine stops.
        alive.push_back(std::make_unique<endOfServerCheckC>(c.m_kind));
    }
    ASSERT_EQ(mzComStopEngine(), 0U);
    m_started = false;
    for (const caseS& c : cases) {
        int written = 0;
        for (const kivoCoreTestAccess::logLineS& line : m_log.lines()) {
            // Adds 1 for a line that matches in all respects. A total of 0 means the live check
            // stayed silent, 2 that the destroyed one, or a second call, wrote as well.
            written += line.m_text == c.m_text && line.m_sourceFile == "KivoCadProxiesCPP" &&
                               line.m_signature == c.m_signature &&
                               (c.m_line == 0 || line.m_line == c.m_line)
                           ? 1
                           : 0;
        }
        EXPECT_EQ(written, 1) << c.m_signature << ": once, for the one still alive";
    }
}

TEST_F(frameTemplates, pointerConversionsTakeOnlyNativeObjectsOfTheInterface) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    const ProxyPtrT<cadAttributeC> attribute(new classedAttributeC(mzComStringC(u"a"), 1));
    // The converted pointer must refer to the same object, so it is compared with a plain upcast
    // of the original.
    EXPECT_EQ(nativeProxyPtr<cadObjectC>(object).get(), static_cast<cadObjectC*>(object.get()));
    EXPECT_FALSE(nativeProxyPtr<cadAttributeC>(object)) << "not of that interface";
    // An attribute also counts as a cadObjectC, so this direction succeeds; the frame object above
    // is no attribute and gives an empty pointer.
    EXPECT_EQ(nativeProxyPtr<cadObjectC>(attribute).get(),
              static_cast<cadObjectC*>(attribute.get()));
    // An empty pointer converts to an empty pointer and does not throw.
    EXPECT_FALSE(nativeProxyPtr<cadObjectC>(ProxyPtrT<cadAttributeC>()));
    // Starting from the raw pointer must lead back to the same object, while object still holds
    // it.
    EXPECT_EQ(proxyPtrFrom(object.get()).get(), object.get());
}

} // namespace
} // namespace proxiesTest
