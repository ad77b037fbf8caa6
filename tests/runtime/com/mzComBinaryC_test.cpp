// Tests of binary and data-stream values over the core library stand-in.

#include "runtime/com/mzComBinaryC.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kivoCoreTestAccess.h"

namespace {

// Values are copied and then one side is changed or read, to show that the two share nothing. For
// binaries this is the bytes and their size, for streams the read position and the good state.
TEST(mzComBinaryC, holdsItsOwnCopyOfTheBytes) {
    // The zero byte in the middle shows that the length comes from the given size, 4, and not from
    // a terminator, which would give 2.
    const char bytes[] = {'a', 'b', '\0', 'c'};
    mzComBinaryC binary(bytes, sizeof bytes);
    ASSERT_EQ(binary.size(), 4U);
    EXPECT_EQ(std::memcmp(binary.data(), bytes, sizeof bytes), 0);

    mzComBinaryC copy(binary);
    EXPECT_EQ(copy.setData("xy", 2), 0U);
    EXPECT_EQ(binary.size(), 4U) << "the copy changed alone";
    binary = copy;
    EXPECT_EQ(binary.size(), 2U);
    EXPECT_EQ(std::memcmp(binary.data(), "xy", 2), 0);
    EXPECT_EQ(mzComBinaryC().size(), 0U);
}

TEST(mzComDataStreamC, readsValuesInTheOrderWritten) {
    // The count of live streams belongs to the whole process, so the test compares with its value
    // at the start instead of with 0.
    const uint64_t live = kivoCoreTestAccess::variantStats().liveStreams;
    {
        mzComDataStreamC stream;
        stream << 1.25 << -2.5;
        // Copied before the first read, so its position is still at 1.25 when the original has run
        // out.
        mzComDataStreamC copy(stream);
        double first = 0;
        double second = 0;
        stream >> first >> second;
        EXPECT_EQ(first, 1.25);
        EXPECT_EQ(second, -2.5);
        EXPECT_TRUE(stream.atEnd());

        double third = 7;
        stream >> third;
        EXPECT_EQ(third, 7) << "a read beyond the end leaves its target";
        EXPECT_FALSE(stream.isGood());
        EXPECT_TRUE(copy.isGood()) << "the copy has its own read position and state";
        copy >> first;
        EXPECT_EQ(first, 1.25);
    }
    EXPECT_EQ(kivoCoreTestAccess::variantStats().liveStreams, live);
}

} // namespace
