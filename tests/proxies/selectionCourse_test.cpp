// One selection task run end to end through the wrappers and the native stubs, with script
// doubles for the manager, the context, the query, the workflow and the finished callback and a
// native query callback that picks three selections: the journal shows each step in order with
// the task's user data, and the picks come back from the context in order.

#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"
#include "scriptDouble.h"
#include "scriptJournal.h"
#include "selectionTestObjects.h"

namespace proxiesTest {
namespace {

using testSupport::scriptDoubleC;
using selectionCourse = proxiesFixtureC;

// The test drives native wrappers whose script side is a set of doubles, so a call goes from a
// wrapper to the double behind it and leaves a line in the one shared journal. Picks travel the
// other way round: the native callback adds them to the query, the query's double stores them in
// m_picked, and the context's double hands that list back. The script side must therefore be set
// up before the first wrapper is made, and the picks added before the context is asked for them.
kivocat::variantC objectOf(proxyObjectC* native) {
    // The inner cast picks the mzIDispatch base first, so the mzIUnknown pointer taken is the one
    // below it.
    return kivocat::variantC(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(native)));
}

// The script side of the task: the manager creates the context and the query and gives the
// native callback; the query keeps what is added to it; the context answers its workflow, its
// finished callback and the query's selections.
struct scriptSideS {
    // Shared by the five doubles, which is what makes the order of calls across different objects
    // comparable.
    scriptJournalC m_journal;
    scriptDoubleC m_manager;
    scriptDoubleC m_context;
    scriptDoubleC m_query;
    scriptDoubleC m_workflow;
    scriptDoubleC m_finished;
    // Filled by the query's "AddSelection" and read by the context's "GetSelectionsByQuery"; the
    // order of adding is kept.
    std::vector<kivocat::variantC> m_picked;

    explicit scriptSideS(proxyObjectC* callback) {
        scriptJournalC& j = m_journal;
        j.answer(m_manager, "manager", u"CreateSelectionContext", m_context.value());
        j.answer(m_manager, "manager", u"CreateSelectionQuery", m_query.value());
        j.answer(m_manager, "manager", u"RegisterSelectionQuery", 1);
        // The answer is the native callback itself rather than a double, so its own calls leave no
        // line in the journal.
        j.answer(m_manager, "manager", u"GetSelectionQueryCallback", objectOf(callback));
        j.answer(m_context, "context", u"AddSelectionQuery", 1);
        j.answer(m_context, "context", u"OnQueryFinished", 1);
        j.answer(m_context, "context", u"GetWorkflowCallback", m_workflow.value());
        j.answer(m_context, "context", u"GetContextFinishedCallback", m_finished.value());
        // The list is read when the call comes, not here where it is still empty. The lambda holds
        // this, so the struct must stay where it was built while the journal can still answer.
        j.answerWith(m_context, "context", u"GetSelectionsByQuery",
                     [this](kivocat::callS&) { return kivocat::variantC(m_picked); });
        j.answer(m_query, "query", u"SetSelectionQueryCallback", 1);
        j.answer(m_query, "query", u"SetSelectionQueryFinishedCallback", 1);
        // The query names the context as its finished callback, which is why the later
        // OnQueryFinished call is journaled under "context".
        j.answer(m_query, "query", u"GetSelectionQueryFinishedCallback", m_context.value());
        j.answerWith(m_query, "query", u"AddSelection", [this](kivocat::callS& call) {
            m_picked.push_back(call.args.at(0));
            return kivocat::variantC(1);
        });
        j.answer(m_query, "query", u"OnQueryCallbackFinished", 1);
        j.answer(m_workflow, "workflow", u"EvaluateNextWorkflowItem", u"");
        j.answer(m_finished, "finished", u"OnContextFinished", 1);
    }
};

TEST_F(selectionCourse, aTaskRunsFromTheContextToItsEndWithTheUserDataUnchanged) {
    // Held here for the whole test, since the script side is given only the raw pointer and the
    // checks at the end read its fields.
    const ProxyPtrT<threePicksCallbackC> picker(new threePicksCallbackC);
    scriptSideS script(picker.get());
    const mzComVariantC userData(u"task 7");

    // The double enters the native side as a variant, as a script object would; the context and
    // the query are then reached through this manager.
    const auto manager = kcp::variantToSelectionManager(
        kcp::dispatchToVariant(mzIDispatchC(script.m_manager.object())));
    const ProxyPtrT<kcp::cadSelectionContextC> context = manager->CreateSelectionContext();
    const ProxyPtrT<kcp::cadSelectionQueryC> query = manager->CreateSelectionQuery();
    ASSERT_TRUE(context);
    ASSERT_TRUE(query);
    EXPECT_EQ(manager->RegisterSelectionQuery(query), 1);
    EXPECT_EQ(context->AddSelectionQuery(query), 1);
    const auto callback = manager->GetSelectionQueryCallback(mzComStringC(u"face"));
    EXPECT_EQ(callback.get(), picker.get()) << "a native callback comes back as itself";
    (void)query->SetSelectionQueryCallback(callback);
    (void)query->SetSelectionQueryFinishedCallback(context);

    // The script runs the query through its callback; the native callback adds its picks.
    const callS picked = callByName(picker->getScriptObject(), "Execute",
                                    arrayOf({kcp::objectToVariant(query), userData}));
    // Stops here on failure, because the result text and the picks checked below exist only if
    // Execute ran.
    ASSERT_EQ(picked.m_status, 0U) << describe(picked.m_error);
    EXPECT_EQ(utf8(picked.m_result.valueText()), "end");
    EXPECT_EQ(query->OnQueryCallbackFinished(mzComStringC(u"end"), userData), 1);
    const auto queryFinished = query->GetSelectionQueryFinishedCallback();
    ASSERT_TRUE(queryFinished);
    // Called on what the query gave back, not on the context variable, so the journal line proves
    // that the answer leads to the context's double.
    EXPECT_EQ(queryFinished->OnQueryFinished(query, mzComStringC(u"end"), userData), 1);
    const auto workflow = context->GetWorkflowCallback();
    ASSERT_TRUE(workflow);
    EXPECT_EQ(utf8(workflow->EvaluateNextWorkflowItem(query, mzComStringC(u"end"), userData)), "");
    const auto finished = context->GetContextFinishedCallback();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->OnContextFinished(context, mzComStringC(), userData), 1);
    const mzComVariantArrayC selections = context->GetSelectionsByQuery(query);

    // The whole list is compared, so a missing, extra or swapped call fails. Doubles appear under
    // their names; the native callback and the three picks have none and appear as <obj>.
    EXPECT_EQ(script.m_journal.m_lines,
              (std::vector<std::string>{
                  "manager.CreateSelectionContext()",
                  "manager.CreateSelectionQuery()",
                  "manager.RegisterSelectionQuery(query)",
                  "context.AddSelectionQuery(query)",
                  "manager.GetSelectionQueryCallback(\"face\")",
                  "query.SetSelectionQueryCallback(<obj>)",
                  "query.SetSelectionQueryFinishedCallback(context)",
                  "query.AddSelection(<obj>)",
                  "query.AddSelection(<obj>)",
                  "query.AddSelection(<obj>)",
                  "query.OnQueryCallbackFinished(\"end\",\"task 7\")",
                  "query.GetSelectionQueryFinishedCallback()",
                  "context.OnQueryFinished(query,\"end\",\"task 7\")",
                  "context.GetWorkflowCallback()",
                  "workflow.EvaluateNextWorkflowItem(query,\"end\",\"task 7\")",
                  "context.GetContextFinishedCallback()",
                  "finished.OnContextFinished(context,\"\",\"task 7\")",
                  "context.GetSelectionsByQuery(query)",
              }));
    EXPECT_EQ(picker->m_userData, userData);
    // Both counts are asserted first because the loop indexes the two lists with the same i.
    ASSERT_EQ(selections.count(), 3);
    ASSERT_EQ(picker->m_picks.size(), 3U);
    for (int32_t i = 0; i < 3; ++i) {
        const ProxyPtrT<kcp::cadSelectionC> selection = kcp::variantToSelection(selections[i]);
        // Compares addresses: a pick that went out as a variant and came back must be the same
        // native object, not a new wrapper around it.
        EXPECT_EQ(selection.get(), picker->m_picks[size_t(i)].get()) << i;
    }
    // Index 2 is the third label added, which ties the order to the labels as well as to the
    // pointers.
    EXPECT_EQ(utf8(kcp::variantToSelection(selections[2])->ToString()), "third");
}

} // namespace
} // namespace proxiesTest
