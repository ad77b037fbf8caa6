// Tests of per-thread storage keys and their thread-exit hook.

#include "os/osThreadStorage.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

std::mutex s_mutex;
std::vector<void*> s_exited;

void recordExit(void* value) {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_exited.push_back(value);
}

} // namespace

TEST(osThreadStorage, keepsOneValuePerThreadAndHooksTheirExit) {
    uint32_t key = 0;
    ASSERT_TRUE(osTlsAlloc(&recordExit, &key));
    s_exited.clear();
    int mainValue = 0;
    int threadValue = 0;
    osTlsSetValue(key, &mainValue);
    std::thread setter([&] {
        EXPECT_EQ(osTlsGetValue(key), nullptr);
        osTlsSetValue(key, &threadValue);
        EXPECT_EQ(osTlsGetValue(key), &threadValue);
    });
    setter.join();
    std::thread idle([&] { EXPECT_EQ(osTlsGetValue(key), nullptr); });
    idle.join();
    EXPECT_EQ(osTlsGetValue(key), &mainValue);
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Only the thread that held a value was reported, with that value.
        EXPECT_EQ(s_exited, std::vector<void*>{&threadValue});
    }
    osTlsFree(key);
}
