// Script-backed wrappers: the failure rule of their calls, how their arguments travel, and the
// wraps that turn script objects into interface pointers (native objects themselves, model
// objects by their reported type, compared with case).

#include "proxies/cadAttributeVBST.h"
#include "proxies/cadCommandManagerVBST.h"
#include "proxies/cadCommandVBST.h"
#include "proxies/cadObjectVBST.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadAttributeVBST;
using KivoCadProxies::cadCommandManagerVBST;
using KivoCadProxies::cadCommandVBST;
using KivoCadProxies::cadObjectC;
using KivoCadProxies::cadObjectVBST;
using KivoCadProxies::wrapScriptObject;

using scriptWrappers = proxiesFixtureC;

// What a wrapper call threw: "source|description" of an error pointer or an execute error.
template <class F> std::string wrapperThrownBy(F&& call) {
    // An exception of any other type is not caught and reaches the test itself. For a
    // cadExceptionC the class name stands in place of the source, so the expected texts show which
    // kind of exception was thrown. An execute error also carries its code at the end.
    try {
        call();
    } catch (const mzComPtrT<mzIException>& error) {
        return describe(error);
    } catch (const proxyExecuteExceptionC& error) {
        return utf8(error.source()) + "|" + utf8(error.description()) + "|" +
               std::to_string(error.code());
    } catch (const KivoCadProxies::cadExceptionC& error) {
        return "cadExceptionC|" + utf8(error.getDescription());
    }
    return "nothing";
}

// A catalogue object with one method answering answer.
kivocat::objectRefC scriptAnswering(const char16_t* member, kivocat::variantC answer) {
    // The method accepts any number of arguments, so the same helper serves GetObjectType, asked
    // without any, and AddAttribute, whose wrapper is given five. The answer is held by the
    // handler and is the same for each call.
    kivocat::objectRefC object = kivocat::makeObject(kivocat::nextLabel(u"test.script"));
    object->method(
        member, [answer](kivocat::callS&) { return answer; }, kivocat::kAnyCount);
    return object;
}

TEST_F(scriptWrappers, failedCallsThrowByTheFailureRule) {
    const mzIDispatchC store = built(u"iface.cadcommandbase");
    const std::string label = labelOf(store);
    // Both answers are prepared by label on one store: Reset fails with an error of its own, and
    // AddParameterName succeeds but gives a text where the wrapper declares an integer. Only one
    // case calls Reset on this store, so the prepared failure is met there.
    kivocat::testctl::failNext(kivocat::fromUtf8(label), u"Reset", {7, u"Script", u"boom"});
    kivocat::testctl::answer(kivocat::fromUtf8(label), u"AddParameterName",
                             kivocat::variantC(u"x"));
    struct caseS {
        const char* m_label;
        mzIDispatchC m_script;
        // A plain function pointer suffices because the lambdas in the table capture nothing; a
        // case that needs a local variable would require another type here.
        int32_t (*m_call)(KivoCadProxies::cadCommandC& command);
        const char* m_thrown;
    };
    // The four cases separate where a failure arises: before the call, when there is no object; in
    // the script, whose source and description come through unchanged; in a call that fails
    // without leaving an error, where an execute error with code 1 is thrown; and after a
    // successful call, when the result cannot be converted.
    const caseS cases[] = {
        {"an empty script object", mzIDispatchC(),
         [](KivoCadProxies::cadCommandC& c) { return c.Reset(); }, "Invoke|Call on NULL object"},
        {"the script's own error", store, [](KivoCadProxies::cadCommandC& c) { return c.Reset(); },
         "Script|boom"},
        {"a failure that leaves no error", newSilentFailure(),
         [](KivoCadProxies::cadCommandC& c) { return c.Reset(); }, "Scripting|DSP Exception|1"},
        {"a text where an integer is declared", store,
         [](KivoCadProxies::cadCommandC& c) { return c.AddParameterName(mzComStringC(u"p")); },
         "Typeconversion|Error convert return value in method 'AddParameterName'"},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<KivoCadProxies::cadCommandC> command(
            new cadCommandVBST<KivoCadProxies::cadCommandC>(c.m_script));
        // The integer result is dropped because each case is expected to throw. If one returned
        // instead, the text would be "nothing" and the comparison would fail with the label of
        // that case.
        EXPECT_EQ(wrapperThrownBy([&] { (void)c.m_call(*command); }), c.m_thrown) << c.m_label;
    }
}

TEST_F(scriptWrappers, emptyObjectsTravelAsObjectValuesAndNullPointersAsEmptyValues) {
    std::vector<std::string> kinds;
    const auto record = [&kinds](kivocat::callS& c) {
        for (const kivocat::variantC& argument : c.args) {
            // The order of the questions matters: emptiness is asked first, then whether the value
            // is an object at all, and only then whether it holds one. That keeps an empty value
            // apart from an object value whose pointer is null.
            kinds.push_back(argument.isEmpty()                       ? "empty"
                            : argument.kind() != kivocat::kindE::Obj ? "value"
                            : argument.object() == nullptr           ? "object holding none"
                                                                     : "object");
        }
        return kivocat::variantC(int32_t(1));
    };
    kivocat::objectRefC script = kivocat::makeObject(u"test.recorder");
    // One script object stands behind both wrappers, so all arguments land in one list in call
    // order. The methods are declared with one and two arguments, and the recorder answers 1,
    // which both wrappers must return as an integer.
    script->method(u"MergeOptions", record, 1);
    script->method(u"RegisterCommand", record, 2);
    const ProxyPtrT<KivoCadProxies::cadCommandC> command(
        new cadCommandVBST<KivoCadProxies::cadCommandC>(dispatchOf(script)));
    EXPECT_EQ(command->MergeOptions(mzIDispatchC()), 1);
    const ProxyPtrT<KivoCadProxies::cadCommandManagerC> manager(
        new cadCommandManagerVBST<KivoCadProxies::cadCommandManagerC>(dispatchOf(script)));
    EXPECT_EQ(manager->RegisterCommand(ProxyPtrT<cadScriptingRootC>(), command), 1);
    // The first entry comes from MergeOptions with an empty dispatch. The other two come from
    // RegisterCommand: the null root pointer arrives as an empty value, and the command wrapper as
    // an object.
    EXPECT_EQ(kinds, (std::vector<std::string>{"object holding none", "empty", "object"}));
}

TEST_F(scriptWrappers, nativeObjectsAreReturnedThemselves) {
    const ProxyPtrT<nativeAttributeC> attribute(new nativeAttributeC);
    const mzIDispatchC script = attribute->getScriptObject();
    // Equal addresses prove that no wrapper was put around a native object: going to its script
    // object and back gives the same instance, whether through the dispatch pointer or through a
    // variant.
    EXPECT_EQ(wrapScriptObject<cadAttributeC>(script).get(), attribute.get());
    EXPECT_EQ(KivoCadProxies::variantToObject(KivoCadProxies::dispatchToVariant(script)).get(),
              attribute.get());
    const ProxyPtrT<nativeCommandC> command(new nativeCommandC);
    EXPECT_EQ(KivoCadProxies::variantToCommand(
                  KivoCadProxies::dispatchToVariant(command->getScriptObject()))
                  .get(),
              command.get());
    // Having nothing to wrap is not an error: an empty dispatch gives a null pointer, and so does
    // a variant that holds a number. Callers therefore have to test the pointer before using it.
    EXPECT_FALSE(wrapScriptObject<cadAttributeC>(mzIDispatchC()));
    EXPECT_FALSE(KivoCadProxies::variantToObject(mzComVariantC(3)));
}

TEST_F(scriptWrappers, modelObjectsAreWrappedByTheirReportedTypeWithCase) {
    struct caseS {
        const char* m_label;
        const char16_t* m_type;
        const char* m_asObject; // what variantToObject makes
        const char* m_asAttribute;
    };
    // The two expected columns differ only for the plain object, which is good enough as a
    // cadObjectC but not as an attribute. The name in small letters is refused in both, although
    // interface identities are compared without case elsewhere.
    const caseS cases[] = {
        {"an attribute", u"cadAttributeC", "cadAttributeC", "cadAttributeC"},
        {"an attribute's name in other case", u"cadattributec",
         "cadExceptionC|Unknown Dispatch Type", "cadExceptionC|Unknown Dispatch Type"},
        {"a plain object", u"cadObjectC", "cadObjectC", "cadExceptionC|Unknown Dispatch Type"},
        {"an unknown type", u"cadDrawingC", "cadExceptionC|Unknown Dispatch Type",
         "cadExceptionC|Unknown Dispatch Type"},
    };
    for (const caseS& c : cases) {
        const kivocat::objectRefC script =
            scriptAnswering(u"GetObjectType", kivocat::variantC(c.m_type));
        const mzComVariantC value = KivoCadProxies::dispatchToVariant(dispatchOf(script));
        std::string asObject = "nothing";
        // The text is assigned only if wrapping and asking both succeed. On an exception it keeps
        // its first value, and the comparison below takes the thrown text instead, so a single
        // expected string covers both outcomes.
        const std::string thrownAsObject = wrapperThrownBy(
            [&] { asObject = utf8(KivoCadProxies::variantToObject(value)->GetObjectType()); });
        EXPECT_EQ(thrownAsObject == "nothing" ? asObject : thrownAsObject, c.m_asObject)
            << c.m_label;
        std::string asAttribute = "nothing";
        const std::string thrownAsAttribute = wrapperThrownBy([&] {
            // Here the target interface is fixed by the caller, so a type that is known but does
            // not fit must be refused as well as an unknown one.
            asAttribute =
                utf8(wrapScriptObject<cadAttributeC>(dispatchOf(script))->GetObjectType());
        });
        EXPECT_EQ(thrownAsAttribute == "nothing" ? asAttribute : thrownAsAttribute, c.m_asAttribute)
            << c.m_label;
    }
}

TEST_F(scriptWrappers, plainObjectWrapperAnswersItsTypeWithoutACall) {
    const kivocat::objectRefC script = scriptAnswering(u"GetName", kivocat::variantC(u"part"));
    const ProxyPtrT<cadObjectC> object(new cadObjectVBST<cadObjectC>(dispatchOf(script)));
    EXPECT_EQ(utf8(object->GetObjectType()), "cadObjectC");
    // This check must stay before ToString, which asks the script for its validity and name. At
    // this point an empty call list shows that the wrapper gave the type from its own knowledge.
    EXPECT_TRUE(callsOf(dispatchOf(script)).empty());
    // The script was made with GetName alone, so IsValid is given an answer before ToString needs
    // it. The boolean true appears as 1 in the text.
    kivocat::testctl::answer(script->label(), u"IsValid", kivocat::variantC::ofBool(true));
    EXPECT_EQ(utf8(object->ToString()), "cadObjectC{ Valid: 1, Name: part }");
}

TEST_F(scriptWrappers, nativeAttributeAnswersTheObjectRowsOfItsParent) {
    const ProxyPtrT<nativeAttributeC> attribute(new nativeAttributeC);
    const callS name = callByName(attribute->getScriptObject(), "GetName", arrayOf({}));
    EXPECT_EQ(name.m_status, 0U) << describe(name.m_error);
    EXPECT_EQ(utf8(name.m_result.valueText()), "native attribute");
    // The method is reached through the parent's rows, yet the text begins with cadAttributeC, the
    // type of the object itself.
    const callS text = callByName(attribute->getScriptObject(), "ToString", arrayOf({}));
    EXPECT_EQ(utf8(text.m_result.valueText()), "cadAttributeC{ Valid: 1, Name: native attribute }");
}

TEST_F(scriptWrappers, addAttributeHandsOutOnlyAttributes) {
    const ProxyPtrT<nativeAttributeC> native(new nativeAttributeC);
    const kivocat::objectRefC scriptAttribute =
        scriptAnswering(u"GetObjectType", kivocat::variantC(u"cadAttributeC"));
    const kivocat::objectRefC scriptObject =
        scriptAnswering(u"GetObjectType", kivocat::variantC(u"cadObjectC"));
    struct caseS {
        const char* m_label;
        kivocat::variantC m_answer;
        const char* m_outcome;
    };
    // The native attribute is turned into mzIDispatch first and then into mzIUnknown, which fixes
    // the base through which the pointer is taken. It is created outside the table so that the
    // loop can compare the returned pointer with it.
    const caseS cases[] = {
        {"no attribute", kivocat::variantC(), "null"},
        {"a native attribute",
         kivocat::variantC(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(native.get()))),
         "the native attribute"},
        {"a script attribute", kivocat::variantC(scriptAttribute), "a wrapper"},
        {"an object that is no attribute", kivocat::variantC(scriptObject),
         "cadExceptionC|Unknown Dispatch Type"},
    };
    for (const caseS& c : cases) {
        const kivocat::objectRefC owner = scriptAnswering(u"AddAttribute", c.m_answer);
        const ProxyPtrT<cadObjectC> object(new cadObjectVBST<cadObjectC>(dispatchOf(owner)));
        std::string outcome;
        const std::string thrown = wrapperThrownBy([&] {
            const ProxyPtrT<cadAttributeC> added = object->AddAttribute(
                mzComStringC(u"Mass"), 1, 5, mzComVariantC(2.5), mzIDispatchC());
            // Null is tested first, since a missing attribute is a valid answer and not an error.
            // What is neither null nor the native object must be a new wrapper around the script
            // attribute. If AddAttribute throws, this line is not reached and the thrown text is
            // compared instead.
            outcome = !added                        ? "null"
                      : added.get() == native.get() ? "the native attribute"
                                                    : "a wrapper";
        });
        EXPECT_EQ(thrown == "nothing" ? outcome : thrown, c.m_outcome) << c.m_label;
    }
}

} // namespace
} // namespace proxiesTest
