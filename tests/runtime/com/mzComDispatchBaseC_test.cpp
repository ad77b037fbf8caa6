// Tests of component objects with a dispatch part: the part's identity and counting, calls by
// name reaching the derived class, and aggregation.

#include "runtime/com/mzComDispatchBaseC.h"

#include <gtest/gtest.h>

#include "comTestObjects.h"
#include "dispatchTestSupport.h"
#include "runtime/com/mzIDispatchC.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::intOf;

// Answers "Count" with how many calls it had; every other name fails with 4.
class countingDispatchC final : public mzComDispatchBaseC {
public:
    // The life count goes up here and down in the destructor, so m_alive is 0 again once every
    // object of a test is destroyed.
    explicit countingDispatchC(lifeCountsS& counts) : m_counts(counts) { ++m_counts.m_alive; }
    ~countingDispatchC() override { --m_counts.m_alive; }

    uint32_t invokeByName(const mzComStringC& name, uint32_t /*flags*/,
                          const mzComVariantArrayC& /*arguments*/, mzComVariantC& result,
                          mzComCellS& /*error*/) override {
        // Counted before the name is checked, so a refused name uses up a number too. The first
        // call of all answers 1.
        ++m_calls;
        // The 0 asks for a comparison without regard to case: a call for "count" is expected to
        // succeed below.
        if (name.compare(mzComStringC("Count"), 0) != 0) {
            return 4;
        }
        result = m_calls;
        return 0;
    }

private:
    // A reference, so the record must outlive the object, whose destructor still writes to it.
    lifeCountsS& m_counts;
    int32_t m_calls = 0;
};

TEST(mzComDispatchBaseC, dispatchPartIsAnInterfaceOfTheSameObject) {
    lifeCountsS counts;
    {
        auto* object = new countingDispatchC(counts);
        const mzComPtrT<mzIUnknown> main(static_cast<mzComBaseC*>(object));
        // Built from the main pointer by a query for the dispatch interface; it ends up on the
        // part, not on the main object.
        const mzIDispatchC dispatch(main);
        ASSERT_TRUE(dispatch.isValid());
        EXPECT_EQ(dispatch.get(), object->dispatchPart());
        EXPECT_EQ(object->currentCount(), 2) << "both pointers count on the one object";

        const mzComPtrT<mzIUnknown> back(dispatch);
        EXPECT_EQ(back.get(), static_cast<mzIUnknown*>(static_cast<mzComBaseC*>(object)))
            << "the part answers mzIUnknown with the main object";
        EXPECT_EQ(intOf(dispatch.invoke(mzComStringC("count"), arrayOf({}))), 1);
        // The code 4 from invokeByName comes back to the caller unchanged.
        EXPECT_EQ(dispatch.invokeMethod(mzComStringC("Other"), arrayOf({}), nullptr), 4);
        mzComPtrT<mzIUnknown> refused;
        EXPECT_EQ(dispatch->QueryInterface(mzIIDS("mzIOther"), refused), 1U);
    }
    EXPECT_EQ(counts.m_alive, 0);
}

TEST(mzComDispatchBaseC, aggregatedObjectKeepsItsDispatchPart) {
    lifeCountsS counts;
    lifeCountsS outerCounts;
    auto* outer = new countedObjectC(outerCounts);
    const mzComPtrT<mzIUnknown> outerPointer(static_cast<mzIUnknown*>(outer));
    auto* inner = new countingDispatchC(counts);
    // From here on references to the inner object count on the outer one, so the test itself has
    // to delete it.
    ASSERT_TRUE(inner->setOuter(outerPointer.get()));

    mzComPtrT<mzIUnknown> answer;
    // Asked on the inner object directly: this identity is answered locally and not sent on to the
    // outer object.
    ASSERT_EQ(inner->QueryInterface(mzComIIDs::mzIDispatch, answer), 0U);
    EXPECT_EQ(answer.get(), inner->dispatchPart()) << "mzIDispatch is answered by the part";
    mzComPtrT<mzIUnknown> unknown;
    ASSERT_EQ(inner->dispatchPart()->QueryInterface(mzComIIDs::mzIUnknown, unknown), 0U);
    EXPECT_EQ(unknown.get(), outerPointer.get()) << "mzIUnknown goes to the outer object";
    // outerPointer, answer and unknown make three, although answer points at the inner object's
    // part.
    EXPECT_EQ(outer->currentCount(), 3) << "the part's references count on the outer object";

    // answer points into the inner object, so it has to let go before the delete below; afterwards
    // its release would go through a destroyed part.
    answer.reset();
    unknown.reset();
    delete static_cast<mzComBaseC*>(inner);
    EXPECT_EQ(counts.m_alive, 0);
}

} // namespace
