// The method tables of the selection interfaces against their published form (name, argument
// count, result and argument kinds of every row, in table order, below proxyObjectC or the
// query-finished callback), their identities, and how a script finds (or misses) their rows.

#include "proxies/cadDistanceAnalysisC.h"
#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"
#include "selectionTestObjects.h"
#include "tableRows.h"

namespace proxiesTest {
namespace {

using selectionInterfaceTables = proxiesFixtureC;

// Three tests look at the same class records from different sides. The first compares the static
// records as text, without making an object; the second asks a live context for its interfaces and
// calls a row inherited from its parent record; the third calls rows by name with too few
// arguments. A change to an interface's rows has to be matched in the first test's lists, while
// the other two depend on how the runtime looks up a name together with its argument count.
TEST_F(selectionInterfaceTables, everyRowMatchesThePublishedTable) {
    struct caseS {
        const proxyClassInfo* m_record;
        const char* m_parent;
        // Each text reads name/count:result(arguments). "SetContext/1:int(variant)" is a row named
        // SetContext that takes one variant and gives an int.
        std::vector<std::string> m_rows;
    };
    // Objects and points appear as variant in these rows, even where the C++ operation takes a
    // typed pointer or a vec3d. The context is the one case with another parent than proxyObjectC;
    // its list leaves out OnQueryFinished, because that row stands in the parent's record.
    const caseS cases[] = {
        {kcp::cadSelectionC::staticClassInfo(),
         "proxyObjectC",
         {"IsValid/0:bool()", "GetObjectType/0:string()", "ToString/0:string()",
          "GetContext/0:variant()", "SetContext/1:int(variant)", "GetComponentPathList/0:array()",
          "GetComponentPath/0:string()", "SetComponentPathList/1:int(array)",
          "SetComponentPath/1:int(string)", "GetObject/0:variant()", "SetObject/1:int(variant)",
          "GetPoint/0:variant()", "SetPoint/1:int(variant)", "SetHighlight/1:int(bool)",
          "GetComponentPathMatrix/0:variant()"}},
        {kcp::cadSelectionManagerC::staticClassInfo(),
         "proxyObjectC",
         {"Reset/0:int()",
          "CreateSelection/0:variant()",
          "CreateSelectionContext/0:variant()",
          "RegisterSelectionContext/1:int(variant)",
          "UnregisterSelectionContext/1:int(variant)",
          "HasSelectionContext/1:bool(string)",
          "GetSelectionContext/1:variant(string)",
          "CreateSelectionQuery/0:variant()",
          "RegisterSelectionQuery/1:int(variant)",
          "UnregisterSelectionQuery/1:int(variant)",
          "HasSelectionQuery/1:bool(string)",
          "GetSelectionQuery/1:variant(string)",
          "CreateSelectionFilter/0:variant()",
          "RegisterSelectionFilter/1:int(variant)",
          "UnregisterSelectionFilter/1:int(variant)",
          "HasSelectionFilter/1:bool(string)",
          "GetSelectionFilter/1:variant(string)",
          "GetSelectionQueryCallback/1:variant(string)",
          "GetPreselections/0:array()",
          "ClearPreselections/0:int()",
          "AddPreselection/1:int(variant)",
          "RemovePreselection/1:int(variant)",
          "ResultSucceeded/0:string()",
          "ResultAborted/0:string()",
          "ResultFailed/0:string()"}},
        {kcp::cadSelectionFilterC::staticClassInfo(),
         "proxyObjectC",
         {"GetName/0:string()", "SetName/1:int(string)", "GetFilterCallback/0:variant()",
          "SetFilterCallback/1:int(variant)", "Accepts/3:bool(variant,variant,variant)"}},
        {kcp::cadSelectionFilterCallbackC::staticClassInfo(),
         "proxyObjectC",
         {"Accepts/3:bool(variant,variant,variant)"}},
        {kcp::cadDistanceAnalysisC::staticClassInfo(),
         "proxyObjectC",
         {"GetDistanceBetween/2:double(variant,variant)",
          "GetOrthogonalDistanceBetween/2:double(variant,variant)"}},
        {kcp::cadSelectionContextC::staticClassInfo(),
         "cadSelectionQueryFinishedC",
         {"GetName/0:string()",
          "SetName/1:int(string)",
          "GetFirstQueryName/0:string()",
          "SetFirstQueryName/1:int(string)",
          "GetWorkflowCallback/0:variant()",
          "SetWorkflowCallback/1:int(variant)",
          "GetContextFinishedCallback/0:variant()",
          "SetContextFinishedCallback/1:int(variant)",
          "GetCountSelectionQueries/0:int()",
          "GetSelectionQueryByName/1:variant(string)",
          "GetSelectionQueryByIndex/1:variant(int)",
          "AddSelectionQuery/1:int(variant)",
          "RemoveSelectionQuery/1:int(variant)",
          "ClearSelectionQueries/0:int()",
          "ClearSelections/0:int()",
          "GetCountSelectionsByQuery/1:int(variant)",
          "GetCountSelectionsByQueryName/1:int(string)",
          "GetSelectionsByQuery/1:array(variant)",
          "GetSelectionsByQueryName/1:array(string)",
          "GetSelectionByQueryAndIndex/2:variant(variant,int)",
          "GetSelectionByQueryNameAndIndex/2:variant(string,int)",
          "Execute/1:int(variant)"}},
        {kcp::cadSelectionContextFinishedC::staticClassInfo(),
         "proxyObjectC",
         {"OnContextFinished/3:int(variant,string,variant)"}},
        {kcp::cadSelectionQueryC::staticClassInfo(),
         "proxyObjectC",
         {"GetName/0:string()",
          "SetName/1:int(string)",
          "GetPromptText/0:string()",
          "SetPromptText/1:int(string)",
          "GetHelpText/0:string()",
          "SetHelpText/1:int(string)",
          "GetBaseType/0:string()",
          "SetBaseType/1:int(string)",
          "GetMinimumSelectionsRequired/0:int()",
          "SetMinimumSelectionsRequired/1:int(int)",
          "GetMaximumSelectionsRequired/0:int()",
          "SetMaximumSelectionsRequired/1:int(int)",
          "GetSelectionFilter/0:variant()",
          "SetSelectionFilter/1:int(variant)",
          "GetSelectionContext/0:variant()",
          "GetSelectionQueryCallback/0:variant()",
          "SetSelectionQueryCallback/1:int(variant)",
          "GetSelectionQueryFinishedCallback/0:variant()",
          "SetSelectionQueryFinishedCallback/1:int(variant)",
          "GetCountSelections/0:int()",
          "GetSelectionByIndex/1:variant(int)",
          "GetSelections/0:array()",
          "ClearSelections/0:int()",
          "AddSelection/1:int(variant)",
          "Execute/1:int(variant)",
          "OnQueryCallbackFinished/2:int(string,variant)"}},
        {kcp::cadSelectionQueryCallbackC::staticClassInfo(),
         "proxyObjectC",
         {"Execute/2:string(variant,variant)"}},
        {kcp::cadSelectionQueryFinishedC::staticClassInfo(),
         "proxyObjectC",
         {"OnQueryFinished/3:int(variant,string,variant)"}},
        {kcp::cadSelectionWorkflowC::staticClassInfo(),
         "proxyObjectC",
         {"EvaluateNextWorkflowItem/3:string(variant,string,variant)"}},
    };
    for (const caseS& c : cases) {
        const std::string name = c.m_record->m_className;
        // Compares whole vectors, so a row that moved fails just as a changed or missing one does.
        EXPECT_EQ(rowsOf(c.m_record), c.m_rows) << name;
        // An assertion rather than an expectation, since the next check reads through this
        // pointer.
        ASSERT_NE(c.m_record->m_parents[0], nullptr) << name;
        EXPECT_EQ(std::string(c.m_record->m_parents[0]->m_className), c.m_parent) << name;
        // A null in the second place ends the list, so the record has exactly one parent.
        EXPECT_EQ(c.m_record->m_parents[1], nullptr) << name;
        EXPECT_EQ(c.m_record->m_alias, nullptr) << name;
    }
}

// The parent relation is tested in two ways that do not depend on each other: by interface
// identity through QueryInterface, and by name through the script call.
TEST_F(selectionInterfaceTables, aContextIsAlsoAQueryFinishedCallback) {
    const ProxyPtrT<testContextC> context(new testContextC);
    const mzIDispatchC script = context->getScriptObject();
    // Both identities must lead to one and the same object, so the expected pointer does not
    // change between the passes.
    for (const mzIIDS* id : {&kcp::cadSelectionContextC::interfaceId(),
                             &kcp::cadSelectionQueryFinishedC::interfaceId()}) {
        mzComCellS cell;
        EXPECT_EQ(context->QueryInterface(*id, cell), 0U);
        // The expected address is reached through the script's dispatch pointer, which
        // getScriptObject made from the context itself.
        EXPECT_EQ(cell.pointer, static_cast<mzIUnknown*>(script.get()));
        mzComCellReset(cell);
    }
    // The counter-check: a context works with queries but is none, so this identity must be
    // refused. Without it, a QueryInterface that accepts everything would pass.
    mzComCellS other;
    EXPECT_NE(context->QueryInterface(kcp::cadSelectionQueryC::interfaceId(), other), 0U);

    // The name is in lower case while the row says "OnQueryFinished", so the lookup has to ignore
    // case. The three arguments are an empty query, the result text and a user value; the test
    // context records only the text.
    const callS finished =
        callByName(script, "onqueryfinished", arrayOf({mzComVariantC(), "end", 5}));
    ASSERT_EQ(finished.m_status, 0U) << describe(finished.m_error);
    EXPECT_EQ(context->m_calls, std::vector<std::string>{"OnQueryFinished(end)"})
        << "the parent record's row calls the context's own operation";
    // The 4 comes from testContextC::OnQueryFinished, whose other recorded setter returns 1, so it
    // shows that this operation's result came back through the stub.
    EXPECT_EQ(finished.m_result, mzComVariantC(4));
}

// The argument count is part of the match: a known name called with too few arguments is reported
// as if the object had no such member, not as a type mismatch.
TEST_F(selectionInterfaceTables, callsWithTheWrongCountAreNoMembers) {
    const ProxyPtrT<queryBaseC> query(new queryBaseC);
    const ProxyPtrT<workflowBaseC> workflow(new workflowBaseC);
    // Kept in a variable of its own because the checks after the loop read m_nulls from it.
    const ProxyPtrT<testDistanceAnalysisC> analysis(new testDistanceAnalysisC);
    struct caseS {
        mzIDispatchC m_object;
        const char* m_name;
        mzComVariantArrayC m_arguments;
        // The error names the class of the interface's record, for example cadSelectionQueryC, not
        // the test class queryBaseC that implements it.
        const char* m_class;
    };
    // Each call is one argument short: one instead of two, two instead of three, and one instead
    // of two.
    const caseS cases[] = {
        {query->getScriptObject(), "OnQueryCallbackFinished", arrayOf({"end"}),
         "cadSelectionQueryC"},
        {workflow->getScriptObject(), "EvaluateNextWorkflowItem",
         arrayOf({mzComVariantC(), "next"}), "cadSelectionWorkflowC"},
        {analysis->getScriptObject(), "GetDistanceBetween", arrayOf({mzComVariantC()}),
         "cadDistanceAnalysisC"},
    };
    for (const caseS& c : cases) {
        const callS call = callByName(c.m_object, c.m_name, c.m_arguments);
        EXPECT_EQ(call.m_status, 4U) << c.m_name;
        const std::string error = describe(call.m_error);
        // The fragment starts with the quote that closes the member's name, so the check covers
        // the wording and the class but not how the name is written.
        EXPECT_NE(error.find(std::string("' is not member of object '") + c.m_class + "'"),
                  std::string::npos)
            << error;
    }
    // Only GetDistanceBetween writes m_nulls. This has to be checked before the valid call below,
    // which fills it.
    EXPECT_EQ(analysis->m_nulls, "") << "the operation is not called";

    // The same method with the full count is found and runs, so the failure above came from the
    // count and not from the name or the empty values.
    const callS both = callByName(analysis->getScriptObject(), "GetDistanceBetween",
                                  arrayOf({mzComVariantC(), mzComVariantC()}));
    ASSERT_EQ(both.m_status, 0U) << describe(both.m_error);
    // Empty variants fit a selection argument and arrive as null pointers, so an implementation of
    // this interface must be ready for null.
    EXPECT_EQ(analysis->m_nulls, "null,null");
    // 2.5 is the fixed answer of the test class; it has a fraction, so a result cut to an integer
    // on the way would show.
    EXPECT_EQ(both.m_result, mzComVariantC(2.5));
}

} // namespace
} // namespace proxiesTest
