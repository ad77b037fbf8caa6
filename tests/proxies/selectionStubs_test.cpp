// Stubs of the selection interfaces as scripts call them on native objects: points that are
// none, highlights as integers, object arguments and results that are none, the context's null
// finished callback, arguments that fit no row, and errors of the implementation reaching the
// script with their code, source and description.

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionManagerC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"
#include "scriptDouble.h"
#include "selectionTestObjects.h"

namespace proxiesTest {
namespace {

using selectionStubs = proxiesFixtureC;

// Scripts' calls by name reach native test objects through the stubs, and the tests read the
// fields those objects recorded to see which value arrived. Arguments are converted on the way in
// and results on the way out, and each test takes values at the edge of such a conversion: wrong
// kinds, empty values, null pointers. Where a call must fail, the recorded calls show whether the
// operation ran. The last test also calls a stub directly, to see the exception before the runtime
// turns it into a script error.
TEST_F(selectionStubs, pointsThatAreNoneAndHighlightsAsIntegers) {
    const ProxyPtrT<testSelectionC> selection(new testSelectionC);
    const mzIDispatchC script = selection->getScriptObject();
    const callS point = callByName(script, "SetPoint", arrayOf({"x"}));
    ASSERT_EQ(point.m_status, 0U) << describe(point.m_error);
    // m_point starts as vec3d{-1.0}, so finding the default point here means that SetPoint stored
    // it.
    EXPECT_EQ(selection->m_point, vec3d()) << "a text is no point: the origin";
    EXPECT_EQ(point.m_result, mzComVariantC(1)) << "the operation ran";

    struct caseS {
        mzComVariantC m_argument;
        bool m_highlight;
    };
    // Any integer but zero means true, so 2 and -1 both switch the highlight on and 0 switches it
    // off. The text "3" is converted to a number first and then counts as true.
    for (const caseS& c : {caseS{2, true}, caseS{0, false}, caseS{-1, true}, caseS{u"3", true}}) {
        // Starts from the opposite value, so a call that never reached the setter cannot pass by
        // chance.
        selection->m_highlight = !c.m_highlight;
        const callS call = callByName(script, "SetHighlight", arrayOf({c.m_argument}));
        ASSERT_EQ(call.m_status, 0U) << describe(call.m_error);
        EXPECT_EQ(selection->m_highlight, c.m_highlight) << utf8(c.m_argument.valueText());
    }
    // Unlike "3", this text cannot be converted to a number, so the call itself fails; compare
    // SetPoint, which accepts an unsuitable text.
    const callS noNumber = callByName(script, "SetHighlight", arrayOf({"on"}));
    EXPECT_NE(noNumber.m_status, 0U) << "a text that is no number fits neither pass";
}

TEST_F(selectionStubs, objectsThatAreNoneAreNullBothWays) {
    const ProxyPtrT<testSelectionC> selection(new testSelectionC);
    const callS context = callByName(selection->getScriptObject(), "GetContext", arrayOf({}));
    ASSERT_EQ(context.m_status, 0U) << describe(context.m_error);
    EXPECT_TRUE(context.m_result.isEmpty()) << "no context: an empty value";
    // The conversion gives null both for an empty variant and for one of the wrong kind; the
    // caller cannot tell the two apart.
    EXPECT_FALSE(kcp::variantToSelection(mzComVariantC()));
    EXPECT_FALSE(kcp::variantToSelection(mzComVariantC(5)));

    // A real context is set first, as the field is null by default and clearing it would otherwise
    // show nothing.
    selection->m_context = ProxyPtrT<kcp::cadModelRepresentationC>(new representationBaseC);
    const callS cleared =
        callByName(selection->getScriptObject(), "SetContext", arrayOf({mzComVariantC()}));
    ASSERT_EQ(cleared.m_status, 0U) << describe(cleared.m_error);
    EXPECT_FALSE(selection->m_context) << "an empty argument sets a null context";

    const ProxyPtrT<testSelectionManagerC> manager(new testSelectionManagerC);
    manager->m_preselection = ProxyPtrT<kcp::cadSelectionC>(new testSelectionC);
    const callS added =
        callByName(manager->getScriptObject(), "AddPreselection", arrayOf({mzComVariantC()}));
    ASSERT_EQ(added.m_status, 0U) << describe(added.m_error);
    // The operation ran once with a null selection: the stub does not hold back an empty argument.
    EXPECT_EQ(manager->m_added, 1);
    EXPECT_FALSE(manager->m_preselection);
}

TEST_F(selectionStubs, aContextsCallbacksThatAreNone) {
    const ProxyPtrT<testContextC> context(new testContextC);
    const mzIDispatchC script = context->getScriptObject();
    const callS workflow = callByName(script, "SetWorkflowCallback", arrayOf({mzComVariantC()}));
    ASSERT_EQ(workflow.m_status, 0U) << describe(workflow.m_error);
    // m_workflow is null before the call too, so only this entry proves that the setter ran.
    EXPECT_EQ(context->m_calls, std::vector<std::string>{"SetWorkflowCallback"});
    EXPECT_FALSE(context->m_workflow);

    // Differs from GetContext on a selection, where a null result reaches the script as an empty
    // value. Code that tests this result with isEmpty alone would take the null for an object.
    const callS none = callByName(script, "GetContextFinishedCallback", arrayOf({}));
    ASSERT_EQ(none.m_status, 0U) << describe(none.m_error);
    EXPECT_FALSE(none.m_result.isEmpty()) << "a variant holding a null object, not empty";
    EXPECT_EQ(none.m_result.kind(), int32_t(mzVariantKindE::Object));
    mzComPtrT<mzIUnknown> object;
    // Reading the object succeeds although there is none, so the pointer has to be checked as well
    // as the status.
    EXPECT_EQ(none.m_result.getObject(&object), 0U);
    EXPECT_FALSE(object.isValid());

    // Stays alive to the end of the test, because its address is compared below.
    const testSupport::scriptDoubleC finishedScript;
    context->m_finished = kcp::variantToSelectionContextFinished(
        kcp::dispatchToVariant(mzIDispatchC(finishedScript.object())));
    const callS some = callByName(script, "GetContextFinishedCallback", arrayOf({}));
    ASSERT_EQ(some.m_status, 0U) << describe(some.m_error);
    EXPECT_EQ(kcp::variantToDispatch(some.m_result).get(), finishedScript.object())
        << "a wrapped callback reaches the script as its script object";
}

TEST_F(selectionStubs, anIndexThatFitsNeitherPassIsAMismatchOfItsPosition) {
    const ProxyPtrT<testContextC> context(new testContextC);
    // Parameters are counted from one in the error: "Q1" fits as parameter 1, "x" is no index and
    // is reported as parameter 2.
    const callS call = callByName(context->getScriptObject(), "GetSelectionByQueryNameAndIndex",
                                  arrayOf({"Q1", "x"}));
    EXPECT_NE(call.m_status, 0U);
    EXPECT_NE(describe(call.m_error).find("type mismatch on parameter 2"), std::string::npos)
        << describe(call.m_error);
    EXPECT_TRUE(context->m_calls.empty()) << "not called";

    const callS converted = callByName(context->getScriptObject(),
                                       "GetSelectionByQueryNameAndIndex", arrayOf({"Q1", "2"}));
    ASSERT_EQ(converted.m_status, 0U) << describe(converted.m_error);
    // The text "2" became the index 2. The list has just this entry, since the refused call before
    // it left none.
    EXPECT_EQ(context->m_calls, std::vector<std::string>{"GetSelectionByQueryNameAndIndex(Q1,2)"});
}

// The stub hands the runtime the error's code with its texts (the runtime's call entry then
// reports the texts to the script under its own status).
TEST_F(selectionStubs, errorsOfFiltersAndTheirCallbacksReachTheScriptWhole) {
    const ProxyPtrT<throwingFilterC> filter(new throwingFilterC);
    const ProxyPtrT<throwingFilterCallbackC> callback(new throwingFilterCallbackC);
    struct caseS {
        const char* m_which;
        proxyObjectC* m_object;
        const proxyMethodEntry* m_row; // "Accepts", the last row of both tables
    };
    // In the filter's table four rows for the name and the callback come first, so "Accepts" is at
    // offset 4; the callback's table begins with it.
    const caseS cases[] = {
        {"filter", filter.get(), kcp::cadSelectionFilterC::methodTable() + 4},
        {"callback", callback.get(), kcp::cadSelectionFilterCallbackC::methodTable()},
    };
    for (const caseS& c : cases) {
        // Guards the fixed offsets: if a row is added or moved, the test stops here instead of
        // calling another stub.
        ASSERT_EQ(std::string(c.m_row->m_name), "Accepts") << c.m_which;
        const callS call = callByName(mzIDispatchC(c.m_object), "Accepts",
                                      arrayOf({mzComVariantC(), mzComVariantC(), 1}));
        EXPECT_NE(call.m_status, 0U) << c.m_which;
        // The text holds the source "S" and the description "d"; the code 7 is not in it, which is
        // why the stub is also called directly below.
        EXPECT_EQ(describe(call.m_error), "S|d") << c.m_which;

        proxyAutoParaListC arguments(arrayOf({mzComVariantC(), mzComVariantC(), 1}));
        proxyAutoTypeCastC result;
        proxySignature signature = nullptr;
        try {
            // Bypasses the runtime's call entry, so the exception arrives here with its code.
            c.m_row->m_stub(c.m_object, arguments, result, &signature, false);
            ADD_FAILURE() << c.m_which << ": the stub returned";
        } catch (const proxyExecuteExceptionC& error) {
            // The implementation threw cadExceptionC; the stub passes it on as
            // proxyExecuteExceptionC with all three parts unchanged.
            EXPECT_EQ(error.code(), 7) << c.m_which;
            EXPECT_EQ(utf8(error.source()), "S") << c.m_which;
            EXPECT_EQ(utf8(error.description()), "d") << c.m_which;
        }
    }
}

} // namespace
} // namespace proxiesTest
