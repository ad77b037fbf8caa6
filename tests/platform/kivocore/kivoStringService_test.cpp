// Tests of the core library stand-in's own side of the string service: the getter, the
// identities it answers, and how it treats handles that are no (longer a) text.

#include <gtest/gtest.h>

#include <cstring>

#include "kivoCoreTestAccess.h"

namespace {

using kivoCoreTestAccess::stringService;
using kivoCoreTestAccess::stringStats;

// Checks the string service through reference counts, status codes and the counters of
// stringStats(). An operation that works answers 0; one that is refused answers 1 and leaves its
// out cells as they were, so the tests fill those cells with marker values first. The service is
// shared by the whole process, so counts are compared with an earlier reading and not with fixed
// numbers.
TEST(kivoStringService, getterHandsOutOneCountedReference) {
    auto getter =
        reinterpret_cast<getStringServiceFn>(kivoCoreTestAccess::symbol("getStringService"));
    ASSERT_NE(getter, nullptr);
    mzIStringService* first = nullptr;
    mzIStringService* second = nullptr;
    getter(&first);
    getter(&second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "one service per process";
    const uint32_t count = first->AddRef();
    // Only the difference is checked, because others may hold references too: if AddRef answers 4,
    // this must answer 3. The two releases after it pay back the two getter calls.
    EXPECT_EQ(first->Release(), count - 1);
    first->Release();
    second->Release();
}

TEST(kivoStringService, answersItsIdentityAndTheRootOnly) {
    struct caseS {
        const char* m_identity;
        uint32_t m_result;
    };
    const caseS cases[] = {{"mzIStringService", 0}, {"mzIUnknown", 0}, {"mzIByteReceiver", 1}};
    for (const caseS& c : cases) {
        mzComCellS cell;
        EXPECT_EQ(stringService()->QueryInterface(mzIIDS(c.m_identity), cell), c.m_result)
            << c.m_identity;
        // The cell starts with a null pointer, and a refused identity must leave it so; an
        // accepted one hands over a reference to release.
        EXPECT_EQ(cell.pointer != nullptr, c.m_result == 0) << c.m_identity;
        if (cell.pointer != nullptr) {
            cell.pointer->Release();
        }
    }
}

TEST(kivoStringService, recognisesHandlesThatAreNoText) {
    mzIStringService* s = stringService();
    mzStringHandle text = 0;
    ASSERT_EQ(s->fromLatin1("abc", -1, &text), 0U);
    const mzStringHandle stale = text;
    ASSERT_EQ(s->destroy(&text), 0U);
    EXPECT_EQ(text, 0U) << "destroy clears the cell";

    // Read after the text was destroyed, so live must not move below, while misuses rises by four:
    // length, append and destroy on the stale handle, and length on the invented one.
    const kivoStringStatsS before = stringStats();
    int32_t length = 7;
    // destroy works on a cell, so the stale value needs a writable copy.
    mzStringHandle again = stale;
    EXPECT_EQ(s->length(stale, &length), 1U);
    EXPECT_EQ(length, 7) << "nothing is written for a stale handle";
    EXPECT_EQ(s->append(stale, 0), 1U);
    EXPECT_EQ(s->destroy(&again), 1U) << "a second destroy";
    EXPECT_EQ(s->length(12345, &length), 1U) << "an invented handle";
    EXPECT_EQ(stringStats().misuses - before.misuses, 4U);
    EXPECT_EQ(stringStats().live, before.live);
}

TEST(kivoStringService, failureSwitchMakesOperationsAnswerOneAndWriteNothing) {
    mzIStringService* s = stringService();
    mzStringHandle text = 0;
    ASSERT_EQ(s->fromLatin1("abc", -1, &text), 0U);
    {
        // Operations fail only while this guard is in scope; text is made before it and must
        // survive it unharmed.
        kivoCoreTestAccess::stringFailureGuardC failing;
        mzStringHandle out = 0;
        int32_t order = 5;
        EXPECT_EQ(s->copy(text, &out), 1U);
        EXPECT_EQ(out, 0U);
        EXPECT_EQ(s->compare(text, text, 1, &order), 1U);
        EXPECT_EQ(order, 5);
    }
    int32_t length = 0;
    EXPECT_EQ(s->length(text, &length), 0U) << "the switch is off again";
    EXPECT_EQ(length, 3);
    EXPECT_EQ(s->destroy(&text), 0U);
}

} // namespace
