// Benchmarks of the base runtime's hot paths: a thread's slot cell once its cells exist, a
// singleton getter once built, and the uncontended locks.

#include "runtime/base/mzCriticalSectionC.h"
#include "runtime/base/mzSingletonT.h"
#include "runtime/base/mzTlsGlobal.h"
#include "runtime/base/spinRWLock.h"

#include <benchmark/benchmark.h>

namespace {

// Does nothing with the value, since the benchmark stores none in its slot.
void noDestructor(uint64_t) {}

class benchSingletonC : public mzSingletonT<benchSingletonC, 0> {};

void slotValueOfAThreadWithCells(benchmark::State& state) {
    int32_t slot = tlsSlotAlloc(&noDestructor);
    // The first access happens before the loop, so whatever it sets up for this thread is not
    // timed.
    tlsSlotValue(slot);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tlsSlotValue(slot));
    }
    tlsSlotRelease(slot);
}
BENCHMARK(slotValueOfAThreadWithCells);

void singletonGetterOnceBuilt(benchmark::State& state) {
    // The first call builds the instance, so the loop times only the getter's path for one that
    // already exists.
    benchSingletonC::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(benchSingletonC::instance());
    }
}
BENCHMARK(singletonGetterOnceBuilt);

void criticalSectionEnterLeave(benchmark::State& state) {
    // Static, so repeated runs of the benchmark use the same lock; each enter is paired with a
    // leave before the next.
    static mzCriticalSectionC lock;
    for (auto _ : state) {
        criticalSectionEnter(&lock);
        criticalSectionLeave(&lock);
    }
}
BENCHMARK(criticalSectionEnterLeave);

void spinRWLockSharedGuard(benchmark::State& state) {
    static spinRWLock lock;
    for (auto _ : state) {
        // The guard lives for one iteration, so each pass times both taking and releasing the
        // shared lock.
        spinRWLockGuardC guard(&lock, spinRWLockModeE::Shared);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(spinRWLockSharedGuard);

} // namespace
