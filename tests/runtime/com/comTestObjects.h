// Component objects for the tests of the component runtime: they count their lives and
// final releases into a record the test owns, so tests can check counts around a scope.
#pragma once

#include <cstdint>
#include <functional>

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
