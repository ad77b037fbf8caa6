// Tests of the data receivers: what they collect, what they refuse, and which identities they
// answer, used the way an export uses them.
#include "runtime/com/mzIByteReceiverImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/com/mzComObjPtrT.h"

namespace {

TEST(mzIByteReceiverImpl, collectsWhatItIsGiven) {
    mzComObjPtrT<mzIByteReceiverImpl> receiver(new mzIByteReceiverImpl);
    mzIByteReceiver* sink = receiver.get();
    EXPECT_EQ(sink->append("abc", 3), 0U);
    EXPECT_EQ(sink->append("", 0), 0U);
    EXPECT_EQ(sink->append(nullptr, 0), 0U);
    EXPECT_EQ(sink->append("de\0f", 4), 0U);
    EXPECT_EQ(sink->append("x", -1), 1U) << "a negative length is refused";
    EXPECT_EQ(receiver->data(), std::string("abcde\0f", 7));

    mzComObjPtrT<mzIWCharReceiverImpl> text(new mzIWCharReceiverImpl);
    EXPECT_EQ(text->append(u"Stra", 4), 0U);
    EXPECT_EQ(text->append(u"\u00dfe", 2), 0U);
    EXPECT_EQ(text->data(), u"Stra\u00dfe");
}

TEST(mzIByteReceiverImpl, answersItsOwnIdentityOnly) {
    struct caseS {
        const char* m_identity;
        uint32_t m_result;
    };
    const caseS cases[] = {
        {"mzIByteReceiver", 0},
        {"mzIUnknown", 0},
        {"mzIWCharReceiver", 1},
    };
    mzComObjPtrT<mzIByteReceiverImpl> receiver(new mzIByteReceiverImpl);
    for (const caseS& c : cases) {
        mzComPtrT<mzIUnknown> cell(static_cast<mzComBaseC*>(receiver.get()));
        const int32_t before = receiver->currentCount();
        EXPECT_EQ(receiver->QueryInterface(mzIIDS(c.m_identity), cell), c.m_result) << c.m_identity;
        EXPECT_EQ(cell.isValid(), c.m_result == 0) << c.m_identity;
        EXPECT_EQ(receiver->currentCount(), before - (c.m_result == 0 ? 0 : 1))
            << c.m_identity << ": one reference in the cell, or none";
    }
    mzComPtrT<mzIByteReceiver> typed;
    ASSERT_EQ(receiver->QueryInterface(mzComIIDs::mzIByteReceiver, typed), 0U);
    EXPECT_EQ(typed.get(), static_cast<mzIByteReceiver*>(receiver.get()));
}

} // namespace
