// Tests of the null logger: it answers its own interface, keeps channels unread and drops
// every line.

#include "runtime/com/mzILogServiceFallback.h"

#include <gtest/gtest.h>

namespace {

TEST(mzILogServiceFallback, dropsEverythingAndLeavesTheCellUnread) {
    mzILogService* logger = loggerFallback();
    mzLogChannelS channel{kLogLevelUnread, "test.null"};
    EXPECT_EQ(logger->readLevel(&channel), 0U);
    EXPECT_EQ(channel.level, kLogLevelUnread) << "the next message asks again";
    // The one argument is a null text handle, and the write must still answer 0.
    const mzStringHandle noText = 0;
    EXPECT_EQ(logger->writeMessage(&channel, 40000, "file", "void f()", 1, &noText), 0U);
    EXPECT_EQ(logger->detachChannel(&channel), 0U);

    mzComPtrT<mzIUnknown> asked;
    EXPECT_EQ(logger->QueryInterface(mzComIIDs::mzILogService, asked), 0U);
    EXPECT_EQ(static_cast<mzILogService*>(asked.get()), logger);
    // The cell still holds the logger from the query before, so this shows that a refused query
    // clears the cell and does not just skip writing it.
    EXPECT_EQ(logger->QueryInterface(mzComIIDs::mzIStringService, asked), 1U);
    EXPECT_FALSE(asked.isValid()) << "a refused query leaves the cell empty";
    EXPECT_EQ(logger->Release(), 0U) << "the one reference was the cell's";
}

} // namespace
