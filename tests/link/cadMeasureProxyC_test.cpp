// The measuring object's base against the catalogue's callback handler: the handler a script
// sets (the second replaces the first), LockUI and UnlockUI traced as calls and made also without
// a handler, the progress update, the handler's properties, and the catalogue's progress objects.

#include "link/cadMeasureProxyC.h"
#include "link/progressObjects.h"
#include "link/typedCalls.h"

#include "runtime/com/mzComObjPtrT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivocat/Driver.h"
#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "kivocat/TestControl.h"
#include "linkFixture.h"

namespace linkTest {
namespace {

// The CAD side's part of a measuring object, which these tests do not reach.
class measuringC final : public KivoCadXchg::cadMeasureProxyC {
public:
    uint32_t measureDistanceChainStart(const mzComStringC&, int32_t, int32_t, int32_t) override {
        return 0;
    }
    uint32_t measureEnd(mzComVariantC&) override { return 0; }
    uint32_t measureAbort() override { return 0; }
};

class measuringObject : public linkFixtureC {
protected:
    // Wraps the object the way a script sees it, so that calls go by name through its dispatch
    // interface.
    mzIDispatchC script() const { return mzIDispatchC(static_cast<proxyObjectC*>(m_object.get())); }
    static mzIDispatchC dispatchOf(const kivocat::objectRefC& object) {
        return mzIDispatchC(static_cast<mzIDispatch*>(object.get()));
    }
    // The script method "MeasureCallbackHandlerSet" with the handler; its integer answer.
    int32_t setHandler(const kivocat::objectRefC& handler) const {
        // Starting from 0 makes an answer of 1 attributable to the call. The check below is an
        // EXPECT because the fatal form cannot be used in a function that returns a value.
        int32_t answer = 0;
        EXPECT_EQ(KivoCadComm::invoke(script(), mzComStringC(u"MeasureCallbackHandlerSet"),
                                      kDispatchMethod, &answer, dispatchOf(handler)),
                  0);
        return answer;
    }
    // Counts by the handler's label, so handlers can be counted apart only while their labels
    // differ.
    static size_t callCount(const kivocat::objectRefC& handler, const char16_t* member) {
        return callsOf(handler->label().c_str(), member).size();
    }

    // A new object for each test, with no handler until setHandler is called; several tests rely
    // on that.
    mzComObjPtrT<measuringC> m_object{new measuringC};
};

TEST_F(measuringObject, aSecondHandlerReplacesTheFirst) {
    const kivocat::objectRefC first = kivocat::driver::makeMeasureHandler();
    const kivocat::objectRefC second = kivocat::driver::makeMeasureHandler();
    EXPECT_EQ(setHandler(first), 1);
    EXPECT_EQ(setHandler(second), 1);
    // Both sides go through the same conversion to mzIDispatch, so comparing the pointers compares
    // the objects.
    EXPECT_EQ(m_object->callbackHandler().get(), dispatchOf(second).get());
    EXPECT_EQ(m_object->LockUI(), 0U);
    EXPECT_EQ(m_object->UnlockUI(), 0U);
    // One lock and one unlock reach the second handler once each, and the first handler sees none,
    // so setting a handler replaces and does not add.
    EXPECT_EQ(callCount(second, u"LockUI"), 1U);
    EXPECT_EQ(callCount(second, u"UnlockUI"), 1U);
    EXPECT_EQ(callCount(first, u"LockUI"), 0U) << "the first handler is let go";
}

TEST_F(measuringObject, lockingIsTracedAsACallAndMadeAlsoWithoutAHandler) {
    markLog();
    EXPECT_EQ(m_object->LockUI(), 0U);
    mzComStringC error;
    // LockUI answers 0 without a handler, so its return value does not tell a caller that nothing
    // was locked; only the error left behind does.
    EXPECT_TRUE(mzIDispatchC::lastExceptionText(&error)) << "the null-object error stays";
    EXPECT_EQ(m_object->UnlockUI(), 0U);
    const std::vector<std::string> lines = linesAt(5000);
    for (const char* line : {"Enter Call LockUI()", "Leave Call LockUI() -> 0",
                             "Enter Call UnlockUI()", "Leave Call UnlockUI() -> 0"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        EXPECT_EQ(line.rfind("Enter Frame", 0), std::string::npos) << "no frame: " << line;
    }
}

TEST_F(measuringObject, theProgressUpdateAndTheHandlersProperties) {
    // In contrast to LockUI, an update without a handler is reported, with the answer 1.
    EXPECT_EQ(m_object->measureCallbackUpdate(mzComStringC(u"a"), mzComStringC(u"b")), 1U)
        << "no handler";
    const kivocat::objectRefC handler = kivocat::driver::makeMeasureHandler();
    ASSERT_EQ(setHandler(handler), 1);
    EXPECT_EQ(m_object->measureCallbackUpdate(mzComStringC(u"12.5"), mzComStringC(u"mm")), 0U);
    const std::vector<kivocat::variantC>& updates = handler->stored(u"Updates").elements();
    // One update stores two elements, the value and then its unit. The count must hold before both
    // are indexed.
    ASSERT_EQ(updates.size(), 2U);
    EXPECT_EQ(kivocat::toUtf8(updates[0].text()), "12.5");
    EXPECT_EQ(kivocat::toUtf8(updates[1].text()), "mm");
    // Only the next update is made to fail; the handler itself stays set, so the 1 below comes
    // from the failed call and not from a missing handler.
    kivocat::testctl::failNext(handler->label(), u"MeasureCallbackUpdate",
                               kivocat::testctl::injected(u"MeasureCallbackUpdate"));
    EXPECT_EQ(m_object->measureCallbackUpdate(mzComStringC(u"1"), mzComStringC(u"mm")), 1U)
        << "a failed update is shown and answers 1";

    // Writes the property and reads it back through the handler, so both directions have to use
    // the same name.
    EXPECT_EQ(m_object->setHandlerProperty(mzComStringC(u"Unit"), mzComVariantC(u"mm")), 0U);
    mzComVariantC unit;
    EXPECT_EQ(m_object->getHandlerProperty(mzComStringC(u"Unit"), unit), 0U);
    EXPECT_EQ(unit.valueText().toUtf8(), "mm");
}

// A failed property call answers its status, not 0, and leaves the value as it was; so does
// either call without a handler.
TEST_F(measuringObject, aFailedHandlerPropertyCallAnswersItsStatus) {
    // The text "kept" stands in for a caller's earlier value; a failed read must not clear or
    // overwrite it.
    mzComVariantC unit(u"kept");
    EXPECT_NE(m_object->getHandlerProperty(mzComStringC(u"Unit"), unit), 0U) << "no handler";
    EXPECT_NE(m_object->setHandlerProperty(mzComStringC(u"Unit"), mzComVariantC(u"mm")), 0U)
        << "no handler";
    const kivocat::objectRefC handler = kivocat::driver::makeMeasureHandler();
    ASSERT_EQ(setHandler(handler), 1);
    // Prepares one failure for each of the two members. The first read below uses up the one for
    // GetProperty and the write the one for SetProperty, so the final read goes through and can
    // show what the handler really holds.
    for (const char16_t* member : {u"GetProperty", u"SetProperty"}) {
        kivocat::testctl::failNext(handler->label(), member, kivocat::testctl::injected(member));
    }
    EXPECT_NE(m_object->getHandlerProperty(mzComStringC(u"Unit"), unit), 0U);
    EXPECT_EQ(unit.valueText().toUtf8(), "kept");
    mzComStringC error;
    EXPECT_TRUE(mzIDispatchC::lastExceptionText(&error)) << "the call's error stays";
    EXPECT_NE(m_object->setHandlerProperty(mzComStringC(u"Unit"), mzComVariantC(u"mm")), 0U);
    // This read has to succeed, otherwise the comparison after it would only see the old "kept"
    // and prove nothing about the failed write.
    EXPECT_EQ(m_object->getHandlerProperty(mzComStringC(u"Unit"), unit), 0U);
    EXPECT_NE(unit.valueText().toUtf8(), "mm") << "the failed set stored nothing";
}

TEST_F(measuringObject, theProgressObjectsAreTheCataloguesAndTakeTheirCalls) {
    // Remembers the journal's position so that only lines written from here on are collected.
    const uint64_t mark = kivocat::journal().mark();
    const mzIDispatchC progress = KivoCadXchg::createProgress(0.0, 100.0, 1.0, true);
    ASSERT_TRUE(progress.isValid());
    const mzIDispatchC marquee = KivoCadXchg::createMarquee();
    ASSERT_TRUE(marquee.isValid());
    // The form with one number and the form with two both have to arrive as SetRange, which is why
    // that name is expected twice below.
    KivoCadXchg::setProgressRange(progress, 50.0);
    KivoCadXchg::setProgressRange(progress, 10.0, 50.0);
    KivoCadXchg::setProgressText(progress, mzComStringC(u"Messen"));
    std::vector<std::string> members;
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        // Reduces each journal line to the member it calls and keeps the order of the lines. The
        // leading dot and the opening bracket make the whole member name match, not a part of a
        // longer one.
        for (const char* member :
             {".CreateProgress(", ".CreateMarquee(", ".SetRange(", ".SetText("}) {
            if (line.find(member) != std::string::npos) {
                members.push_back(member);
            }
        }
    }
    EXPECT_EQ(members, (std::vector<std::string>{".CreateProgress(", ".CreateMarquee(",
                                                 ".SetRange(", ".SetRange(", ".SetText("}));
    // Taken away only after the successful calls, since the objects above come from this factory.
    kivocat::testctl::absent(u"progress.factory");
    EXPECT_FALSE(KivoCadXchg::createProgress(0.0, 1.0, 1.0, false).isValid())
        << "no factory, no progress object";
    kivocat::testctl::present(u"progress.factory");
}

} // namespace
} // namespace linkTest
