// Tests of the per-thread trace toggle.

#include "runtime/com/mzTraceToggle.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Checks that the toggle is kept per thread: the outer thread flips once, lets a nested thread
// flip three times, then flips twice more, and both must read true, false, true as if each ran
// alone.
TEST(mzTraceToggle, eachThreadFlipsItsOwnToggleFromZero) {
    std::vector<bool> first;
    std::vector<bool> second;
    std::thread a([&] {
        first.push_back(mzTraceToggle());
        std::thread b([&] {
            for (int i = 0; i < 3; ++i) {
                second.push_back(mzTraceToggle());
            }
        });
        b.join();
        first.push_back(mzTraceToggle());
        first.push_back(mzTraceToggle());
    });
    a.join();
    EXPECT_EQ(first, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(second, (std::vector<bool>{true, false, true}))
        << "a new thread starts at 0 whatever other threads did";
}

} // namespace
