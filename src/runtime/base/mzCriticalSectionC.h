// The runtime's lock record: a recursive lock that needs no constructor. A zero-filled record
// (a static, a value-initialised member) is a valid lock that initialises itself on first enter.
#pragma once

#include "os/osCriticalSection.h"

#include <cstdint>
#include <type_traits>

// A recursive lock valid when zero-filled. It is initialised exactly while its three check
// words hold its own address minus 64, its address and its address plus 64, so a byte copy
// at another address counts as never entered. The first enter initialises it, also when two
// threads make that first enter at once; leave and delete of a record never entered do
// nothing, so an owner that never locked may be destroyed without harm. Owners that go away
// call criticalSectionDelete. Declare members and locals value-initialised:
// `mzCriticalSectionC m_lock{};`. Any thread may use a record; enter is recursive.
class mzCriticalSectionC {
public:
    friend void criticalSectionEnter(mzCriticalSectionC* lock);
    friend void criticalSectionLeave(mzCriticalSectionC* lock);
    friend void criticalSectionDelete(mzCriticalSectionC* lock);
    friend bool criticalSectionIsInitialised(const mzCriticalSectionC* lock);
    friend void criticalSectionClearMarks(mzCriticalSectionC* lock);
    friend void criticalSectionStampMarks(mzCriticalSectionC* lock);

private:
    osCriticalSectionS m_section;
    uint64_t m_checkA;
    uint64_t m_checkB;
    uint64_t m_checkC;
    // The record's own address while a thread initialises it, anything else otherwise.
    uint64_t m_initialising;
};

static_assert(std::is_trivially_default_constructible_v<mzCriticalSectionC> &&
                  std::is_trivially_destructible_v<mzCriticalSectionC>,
              "a lock record must work without constructor and destructor");

// Initialises the record when it is not initialised, then enters it (blocking).
void criticalSectionEnter(mzCriticalSectionC* lock);
// Leaves the record when it is initialised; otherwise does nothing.
void criticalSectionLeave(mzCriticalSectionC* lock);
// Deletes the platform lock and clears the check words when initialised; otherwise nothing.
void criticalSectionDelete(mzCriticalSectionC* lock);
// True when all three check words hold their expected values.
bool criticalSectionIsInitialised(const mzCriticalSectionC* lock);
// Sets the three check words to zero; the record is then not initialised.
void criticalSectionClearMarks(mzCriticalSectionC* lock);
// Writes the three check words without touching the platform lock.
void criticalSectionStampMarks(mzCriticalSectionC* lock);

// Holds a lock record for a scope. Entering sets the hold count to 1; release leaves the lock
// when the count drops from 1 to 0, so a guard released early and again at scope end leaves
// it once. Used by one thread; not copyable.
class mzCriticalSectionGuardC {
public:
    explicit mzCriticalSectionGuardC(mzCriticalSectionC* lock);
    ~mzCriticalSectionGuardC() { release(); }
    mzCriticalSectionGuardC(const mzCriticalSectionGuardC&) = delete;
    mzCriticalSectionGuardC& operator=(const mzCriticalSectionGuardC&) = delete;

    void release();

private:
    mzCriticalSectionC* m_lock;
    int32_t m_holdCount;
};
