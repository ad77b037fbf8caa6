// Wrappers of script selections, managers, contexts and analyses: the names and arguments they
// send (lower-case result texts, objects as their script objects, the name form of a count as
// "GetCountSelectionsByQuery"), the answers they take leniently (objects, points, matrices that
// are none) or strictly (numbers), and wraps that never ask a type.

#include "proxies/cadDistanceAnalysisVBST.h"
#include "proxies/cadSelectionContextVBST.h"
#include "proxies/cadSelectionManagerVBST.h"
#include "proxies/cadSelectionVBST.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"
#include "scriptDouble.h"
#include "scriptErrors.h"
#include "scriptJournal.h"
#include "selectionTestObjects.h"

namespace proxiesTest {
namespace {

using testSupport::scriptDoubleC;
using selectionWrappers = proxiesFixtureC;

// Puts script doubles behind the proxy wrappers and checks each call in both directions: the
// member name and arguments that reach the script, and what the wrapper makes of the answer.
// valueOf packs a double's object into a variant, the form the wrapping functions take, and the
// tests then call the wrapper as C++ code would. Doubles that share one scriptJournalC write their
// calls into one list, so the order across several objects is checked as well. The answers are set
// up before the wrapper's methods are called.
mzComVariantC valueOf(const scriptDoubleC& script) {
    return kcp::dispatchToVariant(mzIDispatchC(script.object()));
}

TEST_F(selectionWrappers, theManagerSendsResultNamesInLowerCaseAndObjectsAsThemselves) {
    scriptJournalC journal;
    scriptDoubleC manager;
    scriptDoubleC context;
    // Each of the three members answers with its own name, so a mix-up between them shows in the
    // returned text as well as in the journal.
    for (const char16_t* member : {u"resultSucceeded", u"resultAborted", u"resultFailed"}) {
        journal.answer(manager, "manager", member, kivocat::variantC(member));
    }
    // Two ways to answer without an object, an empty variant and the number 3. Both have to come
    // out below as a null pointer.
    journal.answer(manager, "manager", u"CreateSelection", kivocat::variantC());
    journal.answer(manager, "manager", u"GetSelectionQueryCallback", kivocat::variantC(3));
    journal.answer(manager, "manager", u"RegisterSelectionContext", kivocat::variantC(1));
    journal.answer(manager, "manager", u"AddPreselection", kivocat::variantC(1));
    // GetName has an answer but must not be used: the context is passed on as the object it is,
    // and a stray question would show in context.calls().
    journal.answer(context, "context", u"GetName", kivocat::variantC(u"C"));
    const ProxyPtrT<kcp::cadSelectionManagerC> wrapper =
        kcp::variantToSelectionManager(valueOf(manager));
    ASSERT_TRUE(wrapper);

    EXPECT_EQ(utf8(wrapper->ResultSucceeded()), "resultSucceeded");
    EXPECT_EQ(utf8(wrapper->ResultAborted()), "resultAborted");
    EXPECT_EQ(utf8(wrapper->ResultFailed()), "resultFailed");
    EXPECT_FALSE(wrapper->CreateSelection()) << "no answer is no selection";
    EXPECT_FALSE(wrapper->GetSelectionQueryCallback(mzComStringC(u"face")))
        << "a number is no callback";
    EXPECT_EQ(wrapper->RegisterSelectionContext(kcp::variantToSelectionContext(valueOf(context))),
              1);
    // A null wrapper does not stop the call. It goes out as an empty argument, and the script's 1
    // comes back.
    EXPECT_EQ(wrapper->AddPreselection(ProxyPtrT<kcp::cadSelectionC>()), 1);
    // The whole list is compared, so an extra call or a changed order fails just as a wrong
    // argument does.
    EXPECT_EQ(journal.m_lines,
              (std::vector<std::string>{"manager.resultSucceeded()", "manager.resultAborted()",
                                        "manager.resultFailed()", "manager.CreateSelection()",
                                        "manager.GetSelectionQueryCallback(\"face\")",
                                        "manager.RegisterSelectionContext(context)",
                                        "manager.AddPreselection(<empty>)"}));
    EXPECT_EQ(context.calls(), 0) << "no type question";
}

// Identity lies in the script object and not in the wrapper, so comparing two wrapper pointers
// does not tell whether they stand for the same object.
TEST_F(selectionWrappers, aScriptContextWrappedTwiceIsTwoWrappersOfOneScriptObject) {
    scriptDoubleC context;
    const ProxyPtrT<kcp::cadSelectionContextC> first =
        kcp::variantToSelectionContext(valueOf(context));
    const ProxyPtrT<kcp::cadSelectionContextC> second =
        kcp::variantToSelectionContext(valueOf(context));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    // The way back must give the very pointer the double was made with, not a new script object
    // built around the wrapper.
    for (const auto& wrapper : {first, second}) {
        EXPECT_EQ(kcp::variantToDispatch(kcp::objectToVariant(wrapper)).get(), context.object())
            << "handed back as the script object itself";
    }
    EXPECT_EQ(context.calls(), 0) << "no type question";

    // A native context passed through a variant comes back as itself.
    const ProxyPtrT<testContextC> native(new testContextC);
    EXPECT_EQ(kcp::variantToSelectionContext(kcp::objectToVariant(native)).get(), native.get());
}

TEST_F(selectionWrappers, bothCountFormsReachTheScriptAsGetCountSelectionsByQuery) {
    scriptJournalC journal;
    scriptDoubleC context;
    scriptDoubleC query;
    journal.answer(context, "context", u"GetCountSelectionsByQuery", kivocat::variantC(3));
    // A decoy with another number: if the name form were sent under this member, the first count
    // would be 9 instead of 3.
    journal.answer(context, "context", u"GetCountSelectionsByQueryName", kivocat::variantC(9));
    // The query could give its name, Q1, but has to travel as an object. The second journal line
    // therefore shows query without quotes, and no query.GetName() line stands before it.
    journal.answer(query, "query", u"GetName", kivocat::variantC(u"Q1"));
    const auto wrapper = kcp::variantToSelectionContext(valueOf(context));
    EXPECT_EQ(wrapper->GetCountSelectionsByQuery(mzComStringC(u"Q1")), 3);
    EXPECT_EQ(wrapper->GetCountSelectionsByQuery(kcp::variantToSelectionQuery(valueOf(query))), 3);
    EXPECT_EQ(journal.m_lines,
              (std::vector<std::string>{"context.GetCountSelectionsByQuery(\"Q1\")",
                                        "context.GetCountSelectionsByQuery(query)"}));
    EXPECT_EQ(context.callsOf(u"GetCountSelectionsByQueryName"), 0);
}

TEST_F(selectionWrappers, answersThatHoldNoObjectPointOrMatrixAreNoErrors) {
    scriptDoubleC selection;
    // Each answer is of the wrong kind for its member: a number or nothing for an object, a text
    // for a point, a number for a matrix, a text for a truth value.
    selection.reply(u"GetContext", 5)
        .reply(u"GetObject", kivocat::variantC())
        .reply(u"GetPoint", u"here")
        .reply(u"GetComponentPathMatrix", 12)
        .reply(u"IsValid", u"perhaps");
    const auto wrapper = kcp::variantToSelection(valueOf(selection));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(thrownBy([&] { EXPECT_FALSE(wrapper->GetContext()); }), "nothing");
    EXPECT_EQ(thrownBy([&] { EXPECT_FALSE(wrapper->GetObject()); }), "nothing");
    // The point and the matrix fall back to their default values, so a caller cannot tell from the
    // value alone whether the script answered with the default or with something unusable.
    EXPECT_EQ(wrapper->GetPoint(), vec3d());
    EXPECT_EQ(wrapper->GetComponentPathMatrix(), mat4x4d());
    EXPECT_EQ(thrownBy([&] { (void)wrapper->IsValid(); }),
              "Typeconversion|Error convert return value in method 'IsValid'");

    scriptDoubleC analysis;
    // Strict means convertible and not already a number: the text 2.5 is taken as 2.5, while abc
    // cannot be read as a number and throws.
    analysis.reply(u"GetDistanceBetween", u"abc").reply(u"GetOrthogonalDistanceBetween", u"2.5");
    const auto distances = kcp::variantToDistanceAnalysis(valueOf(analysis));
    EXPECT_EQ(thrownBy([&] { (void)distances->GetDistanceBetween(wrapper, wrapper); }),
              "Typeconversion|Error convert return value in method 'GetDistanceBetween'");
    EXPECT_EQ(distances->GetOrthogonalDistanceBetween(wrapper, {}), 2.5);
}

TEST_F(selectionWrappers, aSelectionSendsItsHighlightAsAnIntegerAndItsContextAsItself) {
    scriptJournalC journal;
    scriptDoubleC selection;
    scriptDoubleC representation;
    // The C++ side passes a bool, but the script gets an i4 value, 1 for true and 0 for false.
    journal.answer(selection, "selection", u"SetHighlight", kivocat::variantC(1));
    journal.answer(selection, "selection", u"SetContext", kivocat::variantC(1));
    // The representation is asked for its type before the selection receives it, so its line
    // stands between the highlight calls and SetContext. The null context that follows adds no
    // such question.
    journal.answer(representation, "representation", u"GetObjectType",
                   kivocat::variantC(u"cadModelRepresentationC"));
    const auto wrapper = kcp::variantToSelection(valueOf(selection));
    (void)wrapper->SetHighlight(true);
    (void)wrapper->SetHighlight(false);
    (void)wrapper->SetContext(kcp::variantToModelRepresentation(valueOf(representation)));
    (void)wrapper->SetContext({});
    EXPECT_EQ(journal.m_lines, (std::vector<std::string>{"selection.SetHighlight(<i4 1>)",
                                                         "selection.SetHighlight(<i4 0>)",
                                                         "representation.GetObjectType()",
                                                         "selection.SetContext(representation)",
                                                         "selection.SetContext(<empty>)"}));
}

} // namespace
} // namespace proxiesTest
