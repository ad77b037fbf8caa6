// Component objects for the tests of the component runtime: they count their lives and
// final releases into a record the test owns, so tests can check counts around a scope.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzIIDS.h"

/// What happened to the objects that report into it.
struct lifeCountsS {
    int32_t m_alive = 0;
    int32_t m_destroyed = 0;
    int32_t m_finalReleases = 0;
};

/// A heap component object that reports into counts and answers one extra identity (when
/// given) with itself.
class countedObjectC : public mzComBaseC {
public:
    explicit countedObjectC(lifeCountsS& counts, const char* extraIdentity = nullptr)
        : m_counts(counts), m_extraIdentity(extraIdentity) {
        ++m_counts.m_alive;
    }
    ~countedObjectC() override {
        --m_counts.m_alive;
        ++m_counts.m_destroyed;
    }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (m_extraIdentity != nullptr && iid == mzIIDS(m_extraIdentity)) {
            mzComCellAssign(out, static_cast<mzIUnknown*>(this));
            return 0;
        }
        return mzComBaseC::QueryInterface(iid, out);
    }

    void finalRelease() override {
        ++m_counts.m_finalReleases;
        if (m_onFinalRelease) {
            m_onFinalRelease(*this);
        }
    }

    /// Runs inside finalRelease (for tests of what tear-down may do).
    std::function<void(countedObjectC&)> m_onFinalRelease;

private:
    lifeCountsS& m_counts;
    const char* m_extraIdentity;
};

/// Four threads take turns on one shared pointer for 5000 steps each: every fourth step
/// empties it, the others assign one of objectCount objects (assign gets the object's index).
inline void raceOnOnePointer(size_t objectCount, const std::function<void(size_t)>& assign,
                             const std::function<void()>& empty) {
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (size_t step = 0; step < 5000; ++step) {
                if (step % 4 == 3) {
                    empty();
                } else {
                    assign((t + step) % objectCount);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}
