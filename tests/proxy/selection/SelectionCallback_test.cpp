// The NX selection query callback against the catalogue's query store and NX's scripted picks:
// the masks of each base-type word, the single and the multiple dialog with their texts, the
// answers "abort" and "end" with the selections added, no work part, an NX error in the pick,
// and the UI lock put back also when the query fails.

#include "proxy/selection/SelectionCallback.h"

#include "proxy/selection/Selection.h"
#include "proxy/selection/SelectionManager.h"

#include "proxies/cadSelectionQueryC.h"

#include "NXOpen/UI.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "proxyTestObjects.h"
#include "selectionFixture.h"

namespace selectionTest {
namespace {

using KivoCadProxies::cadSelectionQueryC;
using KivoCadProxies::UGNX::Selection;
using KivoCadProxies::UGNX::SelectionCallback;
using KivoCadProxies::UGNX::SelectionManager;
using maskRowsT = std::vector<std::array<int, 3>>;

// The callback is always built for the word "face", yet the tests run it with queries of other
// base types. The masks they expect follow the query's own base type, so the constructor's word
// must not narrow what Execute offers.
class selectionCallbackNX : public selectionFixtureC {
protected:
    void SetUp() override {
        selectionFixtureC::SetUp();
        m_manager = ProxyPtrT<SelectionManager>(new SelectionManager);
        m_callback = ProxyPtrT<SelectionCallback>(new SelectionCallback(mzComStringC(u"face")));
    }
    void TearDown() override {
        // Both proxies are released before the base fixture tears down, so neither outlives the
        // session objects the base class set up.
        m_callback.release();
        m_manager.release();
        selectionFixtureC::TearDown();
    }

    // A query of the catalogue's store with these settings.
    ProxyPtrT<cadSelectionQueryC> query(const char16_t* baseType, int32_t maximum) {
        // The texts are the same for every query, so a test can compare them with the recorded
        // dialog; only the base type and the maximum vary.
        ProxyPtrT<cadSelectionQueryC> made = m_manager->CreateSelectionQuery();
        (void)made->SetBaseType(mzComStringC(baseType));
        (void)made->SetPromptText(mzComStringC(u"Pick it"));
        (void)made->SetHelpText(mzComStringC(u"Pick a thing in NX"));
        (void)made->SetMaximumSelectionsRequired(maximum);
        return made;
    }
    std::string execute(const ProxyPtrT<cadSelectionQueryC>& made) {
        return m_callback->Execute(made, mzComVariantC()).toUtf8();
    }
    static nxstandin::inspect::selectionInfoC lastPrompt() {
        // The recorded list grows over a test and the last entry is the latest dialog. When
        // Execute opened none, an older entry comes back, so a test about a missing dialog has to
        // compare the number of entries instead. With no entry at all, a default one avoids
        // calling back() on an empty vector.
        const auto prompts = nxstandin::inspect::selections();
        return prompts.empty() ? nxstandin::inspect::selectionInfoC() : prompts.back();
    }
    // The NX tags of the selections the query holds, in order.
    static std::vector<tag_t> pickedTags(cadSelectionQueryC& made) {
        std::vector<tag_t> tags;
        for (int32_t i = 0; i < made.GetCountSelections(); ++i) {
            // The raw pointer outlives the temporary smart pointer it came from, so it relies on
            // the query still holding the selection. A selection of another class gives NULL_TAG
            // in its place, which keeps the positions of the others.
            auto* selection = dynamic_cast<Selection*>(made.GetSelectionByIndex(i).get());
            tags.push_back(selection != nullptr ? tagBehind(selection->GetObject()) : NULL_TAG);
        }
        return tags;
    }

    ProxyPtrT<SelectionManager> m_manager;
    ProxyPtrT<SelectionCallback> m_callback;
};

TEST_F(selectionCallbackNX, eachBaseTypeWordGivesItsMasks) {
    struct caseS {
        const char16_t* m_baseType;
        maskRowsT m_masks;
    };
    // The rows are compared in order. A combined word gives the rows of its parts one after the
    // other: "faceedge" is the "face" row and then the "edge" row. "Component" does not share the
    // 63 row of "part" and "model".
    const caseS cases[] = {
        {u"face", {{70, 2, 20}}},
        {u"edge", {{70, 3, 1}}},
        {u"faceedge", {{70, 2, 20}, {70, 3, 1}}},
        {u"part", {{63, -1, 0}}},
        {u"model", {{63, -1, 0}}},
        {u"body", {{70, 0, 0}}},
        {u"point", {{2, 0, 0}}},
        {u"partbody", {{63, -1, 0}, {70, 0, 0}}},
        {u"Component", {{-1, -1, 0}}},
        {u"", {{-1, -1, 0}}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(mzComStringC(c.m_baseType).toUtf8());
        // No pick is scripted, so the answer is "abort", but the dialog was still opened and its
        // masks were recorded.
        EXPECT_EQ(execute(query(c.m_baseType, 1)), "abort") << "nothing picked";
        EXPECT_EQ(lastPrompt().masks, c.m_masks);
    }
}

TEST_F(selectionCallbackNX, theMaximumChoosesTheDialogAndTheQueryGivesItsTexts) {
    // The step from the single to the multiple dialog lies between 1 and 2; a maximum of 0 also
    // takes the single one.
    for (const auto& [maximum, call] :
         {std::pair{0, "SelectTaggedObject"}, std::pair{1, "SelectTaggedObject"},
          std::pair{2, "SelectTaggedObjects"}, std::pair{3, "SelectTaggedObjects"}}) {
        SCOPED_TRACE(maximum);
        (void)execute(query(u"face", maximum));
        const nxstandin::inspect::selectionInfoC prompt = lastPrompt();
        EXPECT_EQ(prompt.call, call);
        // The two texts are easily swapped: the query's help text becomes the dialog's message and
        // its prompt text the title.
        EXPECT_EQ(prompt.message, "Pick a thing in NX");
        EXPECT_EQ(prompt.title, "Pick it");
        EXPECT_EQ(prompt.scope, 0);
        EXPECT_EQ(prompt.action, 3);
        EXPECT_FALSE(prompt.includeFeatures);
        EXPECT_FALSE(prompt.keepHighlighted);
    }
}

TEST_F(selectionCallbackNX, aCancelAbortsAndAPickAddsOneSelectionPerObject) {
    const ProxyPtrT<cadSelectionQueryC> cancelled = query(u"faceedge", 3);
    // The scripted response 2 comes with a face, yet the query stays empty: the response decides,
    // not the list of objects.
    nxstandin::script::selectTagged(2, {m_face});
    EXPECT_EQ(execute(cancelled), "abort");
    EXPECT_EQ(cancelled->GetCountSelections(), 0);

    const ProxyPtrT<cadSelectionQueryC> picked = query(u"faceedge", 3);
    // The masks name faces first while the pick names the edge first, so the result shows that the
    // order of the pick is kept.
    nxstandin::script::selectTagged(5, {m_edge, m_face});
    EXPECT_EQ(execute(picked), "end");
    EXPECT_EQ(pickedTags(*picked), (std::vector<tag_t>{m_edge, m_face})) << "in NX's order";

    const ProxyPtrT<cadSelectionQueryC> single = query(u"face", 1);
    nxstandin::script::selectTagged(5, {m_face});
    EXPECT_EQ(execute(single), "end");
    EXPECT_EQ(pickedTags(*single), (std::vector<tag_t>{m_face}));
}

TEST_F(selectionCallbackNX, withoutAWorkPartItAbortsWithoutAskingTheQuery) {
    const ProxyPtrT<cadSelectionQueryC> made = query(u"face", 1);
    // The label has to be read before the session is reset; it marks the journal lines of calls
    // made on this query.
    const std::string label = proxiesTest::labelOf(made->getScriptObject());
    nxstandin::testctl::resetSession(); // a session without parts has no work part
    // The mark is set after the query was filled, so the setter calls do not count as questions
    // from the callback.
    const uint64_t mark = kivocat::journal().mark();
    const size_t prompts = nxstandin::inspect::selections().size();
    EXPECT_EQ(execute(made), "abort");
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        // A search from position 0 backwards matches only at the start of the line, and the dot
        // keeps a longer label with the same beginning from matching.
        EXPECT_EQ(line.rfind(label + ".", 0), std::string::npos) << line;
    }
    EXPECT_EQ(nxstandin::inspect::selections().size(), prompts) << "no dialog";
    EXPECT_TRUE(loggedAt(5000, "DisplayMessage:"));
}

TEST_F(selectionCallbackNX, aMissingQueryIsRefused) {
    EXPECT_EQ(thrownBy([&] { (void)m_callback->Execute({}, mzComVariantC()); }),
              "Proxies|No selection query given|-1");
}

TEST_F(selectionCallbackNX, anNXErrorInThePickIsAWarningAndAnAbort) {
    // The failure is tied to the call's name, so the query below needs a maximum of 1: with 2 the
    // callback would use SelectTaggedObjects and miss it.
    nxstandin::testctl::failNext("Selection::SelectTaggedObject", 990001);
    EXPECT_EQ(execute(query(u"face", 1)), "abort");
    EXPECT_TRUE(loggedAt(5000, "Source=Selection Proxy"));
}

TEST_F(selectionCallbackNX, theLockStateIsPutBackAlsoWhenTheQueryFails) {
    NXOpen::UI* ui = NXOpen::UI::GetUI();
    const ProxyPtrT<cadSelectionQueryC> failing = query(u"face", 1);
    const std::u16string label =
        mzComStringC::fromUtf8(proxiesTest::labelOf(failing->getScriptObject()).c_str())
            .toStdWString();
    // Something takes the lock while the query answers, and then the query fails.
    kivocat::testctl::answerWith(label, u"GetBaseType", [](kivocat::callS&) {
        // Without this the lock would be unchanged at the failure, and the test would pass even if
        // nothing were put back.
        NXOpen::UI::GetUI()->LockAccess();
        return kivocat::variantC(u"face");
    });
    kivocat::testctl::failNext(label, u"GetPromptText",
                               kivocat::testctl::injected(u"GetPromptText"));
    nxstandin::testctl::setLock(false, false);
    EXPECT_NE(thrownBy([&] { (void)execute(failing); }), "nothing");
    EXPECT_EQ(ui->AskLockStatus(), NXOpen::UI::LockStatusUnlocked) << "found unlocked, left so";

    // The second query is a new object with its own label, so the answer and the failure set for
    // the first do not reach it.
    nxstandin::testctl::setLock(true, false);
    (void)execute(query(u"face", 1));
    EXPECT_EQ(ui->AskLockStatus(), NXOpen::UI::LockStatusLocked) << "found locked, left so";
    // The lock belongs to the whole session, so it is opened again at the end.
    nxstandin::testctl::setLock(false, false);
}

} // namespace
} // namespace selectionTest
