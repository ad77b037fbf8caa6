// Tests of the component library's per-thread initialisation: the first initialisation of a
// thread answers 0, later ones 1, each thread counts for itself.

#include "os/osCom.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(osCom, firstInitialisationOfAThreadAnswersZeroAndLaterOnesOne) {
    const osComStatsS before = osComStats();
    std::thread([] {
        EXPECT_EQ(osCoInitialize(nullptr), 0);
        EXPECT_EQ(osCoInitialize(nullptr), 1);
        EXPECT_EQ(osComThreadCount(), 2);
        std::thread([] { EXPECT_EQ(osCoInitialize(nullptr), 0) << "another thread"; }).join();
        osCoUninitialize();
        osCoUninitialize();
        osCoUninitialize(); // one too many changes nothing
        EXPECT_EQ(osComThreadCount(), 0);
        EXPECT_EQ(osCoInitialize(nullptr), 0) << "initialised again after the last uninitialise";
        osCoUninitialize();
    }).join();
    const osComStatsS after = osComStats();
    EXPECT_EQ(after.m_initialisations - before.m_initialisations, 4U);
    EXPECT_EQ(after.m_uninitialisations - before.m_uninitialisations, 4U);
}

} // namespace
