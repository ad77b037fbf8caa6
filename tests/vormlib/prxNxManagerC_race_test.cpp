// The module's last Teamcenter error under script calls from several threads: writers and
// readers at once never see a torn or mixed text.
#include "vormlib/teamcenter/prxNxManagerC.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(prxNxManagerCRace, theLastErrorIsWrittenAndReadFromSeveralThreads) {
    // Holds both texts the threads write and the empty text the error starts with, so a value
    // outside this set can only be a damaged one.
    const std::set<std::string> written = {"", "first failure", "second, longer failure text"};
    prxNxManagerC::setLastTeamcenterError(mzComStringC());
    std::vector<std::thread> threads;
    // One int for each thread, and a thread writes just its own element, so the flags need no
    // lock. A vector of bool would pack them into shared bytes and race by itself.
    std::vector<int> allKnown(4, 1);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &written, &allKnown] {
            // The two texts differ in length and in characters, so the length of one with the
            // characters of the other matches neither.
            const mzComStringC mine(t % 2 == 0 ? "first failure" : "second, longer failure text");
            for (int i = 0; i < 500; ++i) {
                prxNxManagerC::setLastTeamcenterError(mine);
                if (written.count(prxNxManagerC::lastTeamcenterError().toUtf8()) == 0) {
                    allKnown[static_cast<size_t>(t)] = 0;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t t = 0; t < allKnown.size(); ++t) {
        EXPECT_EQ(allKnown[t], 1) << "thread " << t << " read a text nobody wrote";
    }
    EXPECT_EQ(written.count(prxNxManagerC::lastTeamcenterError().toUtf8()), 1u);
    prxNxManagerC::setLastTeamcenterError(mzComStringC());
}

} // namespace
