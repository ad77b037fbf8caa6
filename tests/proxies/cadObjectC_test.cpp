// The object base: its rows found by name without case and by argument count (the two
// AddAttribute forms), a text refused for the flag filter in the strict pass, a stub asked without
// an object, the fifth AddAttribute argument taken as a script object or as none; and
// wrapAsObject by table: empty, native of this module, native of another module, each type name
// of the table, a name in other case and a failed type question.

#include "proxies/cadDocumentC.h"
#include "proxies/cadObjectC.h"
#include "proxies/cadObjectVBST.h"

#include "runtime/com/proxyAutoParaListC.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"

#include <gtest/gtest.h>

#include <string>

#include "frameTestObjects.h"
#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using KivoCadProxies::cadObjectC;
using KivoCadProxies::wrapAsObject;

using objectBase = proxiesFixtureC;

// The row of cadObjectC's own table at index.
const proxyMethodEntry& objectRow(int index) {
    // The index is not checked against the table. The callers stay within 0 to 10, where 10 is the
    // end row and has no stub to call.
    return cadObjectC::staticClassInfo()->m_methods[index];
}

// Pins the position of the rows, because other tests here reach them by number: 6 is the flag
// filter and 9 the AddAttribute with five arguments. Moving a row means changing those numbers as
// well.
TEST_F(objectBase, tableKeepsTheOrderWithFiveArgumentAddAttributeLast) {
    const char* const names[] = {"GetScriptingRoot",
                                 "ToString",
                                 "IsValid",
                                 "GetObjectType",
                                 "GetName",
                                 "GetAttributes",
                                 "GetAttributesFilteredByFlags",
                                 "GetAttributesFilteredByName",
                                 "AddAttribute",
                                 "AddAttribute"};
    // Read in parallel with names: entry i of both describes row i. The two AddAttribute rows
    // differ only here, 4 against 5, which is what lets a call choose between them.
    const int counts[] = {0, 0, 0, 0, 0, 0, 3, 1, 4, 5};
    for (int i = 0; i < 10; ++i) {
        EXPECT_STREQ(objectRow(i).m_name, names[i]) << i;
        EXPECT_EQ(objectRow(i).m_argumentCount, counts[i]) << names[i];
    }
    // The row behind the ten named ones must be the end mark, so an added row fails this check
    // until the lists are extended.
    EXPECT_TRUE(isEndRow(objectRow(10)));
}

// Runs calls through the complete lookup by name.
TEST_F(objectBase, callsReachTheirRowByNameWithoutCaseAndByCount) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    struct caseS {
        const char* m_label;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        const char* m_error; // "" for success; else the error's "source|description" start
        const char* m_answer;
    };
    // The two hooks fail with different texts, "Not Implemented!" and "Invalid Operation", and the
    // text shows which one was reached. Three and six arguments lie just outside the accepted
    // counts of 4 and 5.
    const caseS cases[] = {
        {"a lower-case name", "getname", arrayOf({}), "", "A"},
        {"four arguments reach the four-argument hook", "AddAttribute",
         arrayOf({"Mass", 1, 5, 2.5}), "Proxies|Not Implemented!", ""},
        {"five arguments reach the five-argument hook", "addattribute",
         arrayOf({"Mass", 1, 5, 2.5, mzComVariantC()}), "Proxies|Invalid Operation", ""},
        {"three arguments find no row", "AddAttribute", arrayOf({"Mass", 1, 5}), "", nullptr},
        {"six arguments find no row", "AddAttribute", arrayOf({"Mass", 1, 5, 2.5, 0, 0}), "",
         nullptr},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(object->getScriptObject(), c.m_name, c.m_arguments);
        const std::string error = describe(call.m_error);
        // A null m_answer marks the rows where no member is found. It has to be tested first:
        // their m_error is empty too, so they would otherwise be treated as successes and compared
        // with a null text.
        if (c.m_answer == nullptr) {
            EXPECT_NE(call.m_status, 0U) << c.m_label;
            EXPECT_NE(error.find("' is not member of object '"), std::string::npos)
                << c.m_label << ": " << error;
        } else if (*c.m_error != '\0') {
            EXPECT_NE(call.m_status, 0U) << c.m_label;
            EXPECT_EQ(error, c.m_error) << c.m_label;
        } else {
            EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << error;
            EXPECT_EQ(utf8(call.m_result.valueText()), c.m_answer) << c.m_label;
        }
    }
}

// Checks the refusal twice: at the stub itself, where it is a C++ exception, and through the call
// by name, where it becomes a status with a message.
TEST_F(objectBase, flagFilterRefusesATextInTheStrictPass) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    // The name is asserted right after, so a reordered table stops the test here instead of
    // calling another stub with unsuitable arguments.
    const proxyMethodEntry& row = objectRow(6);
    ASSERT_STREQ(row.m_name, "GetAttributesFilteredByFlags");
    proxyAutoParaListC arguments(arrayOf({"x", 0, 0}));
    proxyAutoTypeCastC holder;
    proxySignature signature = nullptr;
    EXPECT_THROW(
        row.m_stub(static_cast<proxyObjectC*>(object.get()), arguments, holder, &signature, false),
        proxyAutoTypeCastExceptionC);
    // The recording object has no entry, so the first argument was refused before the hook could
    // run.
    EXPECT_TRUE(object->m_calls.empty()) << "no hook ran";
    const callS call =
        callByName(object->getScriptObject(), "GetAttributesFilteredByFlags", arrayOf({"x", 0, 0}));
    EXPECT_NE(call.m_status, 0U);
    EXPECT_NE(describe(call.m_error).find("type mismatch on parameter 1"), std::string::npos)
        << describe(call.m_error);
}

// A stub called with a null object is a question about its signature. It must not read arguments,
// touch the result or use the object.
TEST_F(objectBase, stubWithoutObjectOnlyFillsItsSignature) {
    for (int i = 0; i < 10; ++i) {
        proxyAutoParaListC noArguments;
        // The holder starts with a known text, so that any write to the result would show. In the
        // same way, lastRead stays at -1 as long as no argument has been read.
        proxyAutoTypeCastC holder(mzComVariantC(u"before"));
        proxySignature signature = nullptr;
        objectRow(i).m_stub(nullptr, noArguments, holder, &signature, false);
        ASSERT_NE(signature, nullptr) << objectRow(i).m_name;
        EXPECT_EQ(utf8(holder.m_value.valueText()), "before") << objectRow(i).m_name;
        EXPECT_EQ(noArguments.lastRead(), -1) << objectRow(i).m_name;
    }
    proxyAutoParaListC noArguments;
    proxyAutoTypeCastC holder;
    proxySignature signature = nullptr;
    objectRow(9).m_stub(nullptr, noArguments, holder, &signature, false);
    // The member name is supplied by the caller; the result and parameter types come from the
    // signature. The fifth parameter appears as a variant, although the stub passes on only an
    // object or nothing, as the next test shows.
    EXPECT_EQ(utf8(proxySignatureText(signature, mzComStringC(u"AddAttribute"))),
              "mzComVariantC* AddAttribute(string,int,int,mzComVariantC*,mzComVariantC*)");
}

// Shows the lenient side of the conversions: a number or a text in the fifth place is no error but
// arrives as no object, the same as an empty value.
TEST_F(objectBase, fifthAddAttributeArgumentIsAScriptObjectOrNone) {
    const ProxyPtrT<frameObjectC> object(new frameObjectC);
    // Without this flag the five-argument hook fails with "Invalid Operation", as in the lookup
    // test above. With it, the hook records what arrived and the call succeeds.
    object->m_recordFifth = true;
    const kivocat::objectRefC script = kivocat::makeObject(kivocat::nextLabel(u"test.owner"));
    struct caseS {
        const char* m_label;
        mzComVariantC m_fifth;
        const char* m_arrived;
    };
    const caseS cases[] = {
        {"a number", mzComVariantC(7), "onAddAttribute5(empty)"},
        {"a text", mzComVariantC(u"seven"), "onAddAttribute5(empty)"},
        {"an empty value", mzComVariantC(), "onAddAttribute5(empty)"},
        {"a script object", KivoCadProxies::dispatchToVariant(dispatchOf(script)),
         "onAddAttribute5(object)"},
    };
    for (const caseS& c : cases) {
        // Cleared for every row, because the comparison below expects exactly one recorded call.
        object->m_calls.clear();
        const callS call = callByName(object->getScriptObject(), "AddAttribute",
                                      arrayOf({"Mass", 1, 5, 2.5, c.m_fifth}));
        EXPECT_EQ(call.m_status, 0U) << c.m_label << ": " << describe(call.m_error);
        EXPECT_EQ(object->m_calls, std::vector<std::string>{c.m_arrived}) << c.m_label;
        // The hook returns no attribute, and the script receives that as an empty value, not as an
        // error.
        EXPECT_TRUE(call.m_result.isEmpty()) << c.m_label << ": no attribute came back";
    }
}

// A catalogue object answering "GetObjectType" with type (a failure for nullptr), "IsValid" 1
// and "GetName" "A".
kivocat::objectRefC typedScript(const char16_t* type) {
    kivocat::objectRefC object = kivocat::makeObject(kivocat::nextLabel(u"test.typed"));
    // Leaving the method out makes the type question itself fail, which is a different case from
    // an answer with an unknown name. The lambda keeps the pointer and not a copy of the text, so
    // type must outlive the object; the callers pass literals.
    if (type != nullptr) {
        object->method(
            u"GetObjectType", [type](kivocat::callS&) { return kivocat::variantC(type); }, 0);
    }
    object->method(
        u"IsValid", [](kivocat::callS&) { return kivocat::variantC::ofBool(true); }, 0);
    object->method(
        u"GetName", [](kivocat::callS&) { return kivocat::variantC(u"A"); }, 0);
    object->method(
        u"ToString", [](kivocat::callS&) { return kivocat::variantC(u"script text"); }, 0);
    // The kind questions of the feature and geometry-item wraps.
    object->method(
        u"GetFeatureType",
        [](kivocat::callS&) { return kivocat::variantC(u"cadUnknownFeatureDefinitionC"); }, 0);
    object->method(
        u"GetGeometryItemType", [](kivocat::callS&) { return kivocat::variantC(u"cadVertexC"); },
        0);
    return object;
}

// Checks the choice of the wrapper class through what the result reports as its type. Names are
// compared with their case, so "cadobjectc" counts as unknown although member names are found in
// any case.
TEST_F(objectBase, wrapAsObjectChoosesByTheReportedTypeWithCase) {
    struct caseS {
        const char* m_label;
        const char16_t* m_type; // nullptr: the object has no "GetObjectType"
        const char* m_outcome;  // the wrap's GetObjectType, or what it threw
    };
    // The last three rows, a name in the wrong case, an unlisted name and a failed question, all
    // have to end in the same exception, so a caller cannot tell them apart.
    const caseS cases[] = {
        {"a plain object", u"cadObjectC", "cadObjectC"},
        {"an attribute", u"cadAttributeC", "cadAttributeC"},
        {"a document", u"cadDocumentC", "cadDocumentC"},
        {"a model definition", u"cadModelDefinitionC", "cadModelDefinitionC"},
        {"a model representation", u"cadModelRepresentationC", "cadModelRepresentationC"},
        {"a feature definition", u"cadFeatureDefinitionC", "cadFeatureDefinitionC"},
        {"a geometry collection", u"cadGeometryC", "cadGeometryC"},
        {"a geometry item", u"cadGeometryItemC", "cadGeometryItemC"},
        {"the plain name in lower case", u"cadobjectc", "cadExceptionC|Unknown Dispatch Type"},
        {"a type no row names", u"cadWindowC", "cadExceptionC|Unknown Dispatch Type"},
        {"a failing type question", nullptr, "cadExceptionC|Unknown Dispatch Type"},
    };
    for (const caseS& c : cases) {
        const kivocat::objectRefC script = typedScript(c.m_type);
        std::string outcome;
        // thrownByCall returns "nothing" when the lambda completes, and otherwise the text of what
        // was thrown. The lambda fills outcome on success, and the comparison below picks
        // whichever of the two applies.
        const std::string thrown = thrownByCall([&] {
            const ProxyPtrT<cadObjectC> wrapped = wrapAsObject(dispatchOf(script));
            outcome = wrapped ? utf8(wrapped->GetObjectType()) : "null";
        });
        EXPECT_EQ(thrown == "nothing" ? outcome : thrown, c.m_outcome) << c.m_label;
    }
}

// The script object would answer ToString with "script text", so the expected text proves that the
// wrapper composes its own.
TEST_F(objectBase, plainWrapperToStringAsksNeitherToStringNorTheType) {
    const kivocat::objectRefC script = typedScript(u"cadObjectC");
    const ProxyPtrT<cadObjectC> object = wrapAsObject(dispatchOf(script));
    ASSERT_TRUE(object);
    // wrapAsObject has already asked for the type; without this, that call would be counted below.
    kivocat::journal().clear();
    EXPECT_EQ(utf8(object->ToString()), "cadObjectC{ Valid: 1, Name: A }");
    const std::vector<std::string> calls = callsOf(dispatchOf(script));
    // Exactly two questions are allowed. The name is fetched before the validity, although the
    // text shows them the other way round.
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_NE(calls[0].find(".GetName("), std::string::npos) << calls[0];
    EXPECT_NE(calls[1].find(".IsValid("), std::string::npos) << calls[1];
}

// Covers the three kinds of input that differ before any type name matters: null gives null, a
// native object of this module gives itself, and another module's object gets a wrapper.
TEST_F(objectBase, wrapAsObjectTakesOnlyThisModulesNativeObjectsAsThemselves) {
    EXPECT_FALSE(wrapAsObject(mzIDispatchC()));
    const ProxyPtrT<frameObjectC> native(new frameObjectC);
    EXPECT_EQ(wrapAsObject(native->getScriptObject()).get(), native.get());
    EXPECT_TRUE(native->m_calls.empty()) << "a native object is asked nothing";

    std::vector<std::string> calls;
    // The foreign object writes the questions it receives into calls, which therefore has to exist
    // before it. One GetObjectType is the whole conversation during wrapping.
    const mzIDispatchC foreign = newForeignObject(u"cadObjectC", &calls);
    const ProxyPtrT<cadObjectC> wrapped = wrapAsObject(foreign);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(calls, std::vector<std::string>{"GetObjectType"});
    // The two pointers have unrelated types, so they are compared as plain addresses.
    EXPECT_NE(static_cast<void*>(wrapped.get()), static_cast<void*>(foreign.get()));
    EXPECT_EQ(wrapped->getScriptObject().get(), foreign.get()) << "a wrapper over the object";
}

// The script would name itself a document, so it is the injected failure that decides the result.
// The caller sees the exception for an unknown type, not the injected error.
TEST_F(objectBase, typedWrapsBuildNothingForAFailingTypeQuestion) {
    const kivocat::objectRefC script = typedScript(u"cadDocumentC");
    kivocat::testctl::failNext(script->label(), u"GetObjectType", kivocat::testctl::injected(u"x"),
                               -1);
    EXPECT_EQ(thrownByCall([&] {
                  (void)KivoCadProxies::variantToDocument(
                      KivoCadProxies::dispatchToVariant(dispatchOf(script)));
              }),
              "cadExceptionC|Unknown Dispatch Type");
    // Here the question succeeds but answers with the integer 3. An answer that is no text is
    // treated like an unknown type name.
    const kivocat::objectRefC numbered = kivocat::makeObject(kivocat::nextLabel(u"test.typed"));
    numbered->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(int32_t(3)); }, 0);
    EXPECT_EQ(thrownByCall([&] { (void)wrapAsObject(dispatchOf(numbered)); }),
              "cadExceptionC|Unknown Dispatch Type");
}

} // namespace
} // namespace proxiesTest
