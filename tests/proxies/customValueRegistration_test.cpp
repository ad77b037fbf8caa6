// The first conversions of points and matrices in a process register their value types with the
// variant service exactly once, also when eight threads convert at the same moment; every
// thread then uses the same ids. Runs in a process of its own (nothing registered before).

#include "proxies/matrixValue.h"
#include "proxies/vectorValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

using customValueRegistration = proxiesFixtureC;

TEST_F(customValueRegistration, racingFirstConversionsRegisterEachTypeOnce) {
    ASSERT_EQ(KivoCadProxies::vectorValueTypeT::record()->typeId, 0U) << "run in its own process";
    ASSERT_EQ(KivoCadProxies::matrixValueType::record()->typeId, 0U);
    const uint64_t before = kivoCoreTestAccess::variantStats().typeRegistrations;
    constexpr int kThreads = 8;
    std::atomic<int> waiting{kThreads};
    std::vector<vec3d> points(kThreads);
    std::vector<mat4x4d> matrices(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
                std::this_thread::yield(); // start the conversions together
            }
            const vec3d point(t, -2.5, 1e300);
            points[size_t(t)] =
                KivoCadProxies::variantToVector(KivoCadProxies::vectorToVariant(point));
            mat4x4d matrix = mat4x4d::identity();
            matrix.m[3][0] = t;
            matrices[size_t(t)] =
                KivoCadProxies::variantToMatrix(KivoCadProxies::matrixToVariant(matrix));
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(kivoCoreTestAccess::variantStats().typeRegistrations - before, 2U);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(points[size_t(t)], vec3d(t, -2.5, 1e300)) << t;
        EXPECT_EQ(matrices[size_t(t)].m[3][0], t) << t;
    }
    const uint32_t id = KivoCadProxies::vectorTypeId();
    (void)KivoCadProxies::vectorToVariant(vec3d());
    EXPECT_EQ(KivoCadProxies::vectorTypeId(), id);
    EXPECT_EQ(kivoCoreTestAccess::variantStats().typeRegistrations - before, 2U)
        << "later conversions reuse the ids";
}

} // namespace
} // namespace proxiesTest
