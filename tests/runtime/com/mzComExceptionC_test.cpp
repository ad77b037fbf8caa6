// Tests of error objects: the rendering of a chain, attaching at the innermost error, refused
// attachments (null, not an error, a cycle) and what an error object answers.
#include "runtime/com/mzComExceptionC.h"

#include <gtest/gtest.h>

#include "comTestObjects.h"

namespace {

// Builds small chains of error objects and compares how they render, so that a lost, repeated or
// misplaced link shows up as a changed string. Chains are joined through the constructor, through
// makeException or through setInner, and the walk from an error to its inner ones is then checked
// by rendering or by getInner. The last test brings in a hand-written error whose inner error is
// itself, a loop that no attachment check had a chance to refuse.
mzComPtrT<mzIException> makeError(const char16_t* source, const char16_t* description) {
    mzComPtrT<mzIException> error;
    makeException(error, source, description);
    return error;
}

// The separator stands before each source and each description, so a single error already renders
// with a leading bar, as in "|s3|d3".
mzComTextC render(const mzComPtrT<mzIException>& error) {
    return mzComExceptionToString(error, u"|");
}

TEST(mzComExceptionToString, rendersAChainOutermostFirst) {
    const auto innermost = makeError(u"s3", u"d3");
    mzComPtrT<mzIException> middle;
    // Here the inner error goes in through the constructor, while the outer error below receives
    // its inner one through makeException, so both ways of chaining are rendered together.
    middle = static_cast<mzIException*>(new mzComExceptionC(u"s2", u"d2", innermost));
    mzComPtrT<mzIException> outer;
    makeException(outer, u"s1", u"d1", middle);

    EXPECT_EQ(render(outer), u"|s1|d1|s2|d2|s3|d3");
    EXPECT_EQ(render(innermost), u"|s3|d3");
    EXPECT_EQ(render(mzComPtrT<mzIException>()), u"") << "an empty cell";
}

TEST(mzComExceptionC, setInnerAttachesAtTheInnermostError) {
    const auto first = makeError(u"s1", u"d1");
    const auto second = makeError(u"s2", u"d2");
    const auto third = makeError(u"s3", u"d3");
    EXPECT_EQ(first->setInner(second.get()), 0U);
    // First already holds second, so third has to travel down the chain and land on second.
    // Replacing first's inner error instead would render "|s1|d1|s3|d3".
    EXPECT_EQ(first->setInner(third.get()), 0U);
    EXPECT_EQ(render(first), u"|s1|d1|s2|d2|s3|d3");

    mzComPtrT<mzIException> inner;
    // Asking second itself shows that the chain links the very objects that were passed in, not
    // copies of them.
    EXPECT_EQ(second->getInner(inner), 0U);
    EXPECT_EQ(inner.get(), third.get());
}

TEST(mzComExceptionC, refusedAttachmentsLeaveTheChainAsItWas) {
    lifeCountsS counts;
    const auto outer = makeError(u"s1", u"d1");
    const auto inner = makeError(u"s2", u"d2");
    ASSERT_EQ(outer->setInner(inner.get()), 0U);
    const mzComPtrT<mzIUnknown> notAnError(new countedObjectC(counts));

    struct caseS {
        const char* m_label;
        mzIException* m_target;
        mzIUnknown* m_attached;
    };
    // The rows hold raw pointers; the cells declared above own the objects and outlive the table.
    const caseS cases[] = {
        {"a null error", outer.get(), nullptr},
        {"an object that is not an error", outer.get(), notAnError.get()},
        {"the error itself", outer.get(), outer.get()},
        {"an error already in the chain", outer.get(), inner.get()},
        {"an error whose chain leads back", inner.get(), outer.get()},
    };
    for (const caseS& c : cases) {
        // A refused attachment still returns 0, so only the rendering can reveal a change. The
        // rows share one chain, and each relies on the previous row having left it intact.
        EXPECT_EQ(c.m_target->setInner(c.m_attached), 0U) << c.m_label;
        EXPECT_EQ(render(outer), u"|s1|d1|s2|d2") << c.m_label;
    }
}

TEST(mzComExceptionC, answersItsTextsCodeAndIdentities) {
    mzComPtrT<mzIException> error;
    error = static_cast<mzIException*>(new mzComExceptionC(42, u"Invoke", u"Call failed"));
    mzComTextC text;
    int32_t code = 0;
    EXPECT_EQ(error->source(text), 0U);
    EXPECT_EQ(text, u"Invoke");
    EXPECT_EQ(error->description(text), 0U);
    EXPECT_EQ(text, u"Call failed");
    EXPECT_EQ(error->code(code), 0U);
    EXPECT_EQ(code, 42);
    // The variable still holds 42 here, so a call that left its output untouched would be caught.
    EXPECT_EQ(makeError(u"s", u"d")->code(code), 0U);
    EXPECT_EQ(code, 1) << "the code is 1 unless given";

    // The cell is filled beforehand so that its being empty after the failed query proves it was
    // cleared.
    mzComPtrT<mzIUnknown> cell(error);
    ASSERT_TRUE(cell.isValid());
    EXPECT_EQ(error->QueryInterface(mzIIDS("mzIDispatch"), cell), 1U);
    EXPECT_FALSE(cell.isValid()) << "the wrapper empties the cell before it answers";
    EXPECT_EQ(error->QueryInterface(mzComIIDs::mzIException, cell), 0U);
    EXPECT_EQ(static_cast<mzIUnknown*>(error.get()), cell.get());
}

/// An error object made elsewhere whose chain returns to itself.
class selfInnerErrorC : public defMZCOMWrapperNewT<selfInnerErrorC, mzIException> {
public:
    uint32_t source(mzComTextC& out) override {
        out = u"loop";
        return 0;
    }
    uint32_t description(mzComTextC& out) override {
        out = u"again";
        return 0;
    }
    // Each call answers this same object, so a walk that did not remember where it had been would
    // never end.
    uint32_t getInner(mzComCellS& out) override {
        mzComCellAssign(out, static_cast<mzIException*>(this));
        return 0;
    }
    uint32_t setInner(mzIUnknown* /*error*/) override { return 0; }
    uint32_t code(int32_t& out) override {
        out = 1;
        return 0;
    }
};

TEST(mzComExceptionToString, endsOnAForeignChainThatReturnsToAnEarlierError) {
    mzComPtrT<mzIException> foreign(new selfInnerErrorC);
    EXPECT_EQ(render(foreign), u"|loop|again");
    const auto ours = makeError(u"s1", u"d1");
    // The attachment is accepted although the foreign chain loops. The loop begins at the second
    // error, so a walk that compared only with s1 would miss the return and keep going.
    EXPECT_EQ(ours->setInner(foreign.get()), 0U);
    EXPECT_EQ(render(ours), u"|s1|d1|loop|again");
}

} // namespace
