// Benchmarks of what logging costs code that runs below the trace level: a suppressed line,
// a trace frame that stays closed and a traced operation that runs its body directly.
#include <benchmark/benchmark.h>

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

namespace {

// The threshold as the service would have written it: tracing off.
void traceOff() {
    mzLogChannelCodetrack.level = kLogLevelTrace + 1;
}

void suppressedLine(benchmark::State& state) {
    traceOff();
    for (auto _ : state) {
        MZ_LOG_TRACE("never built");
    }
}
BENCHMARK(suppressedLine);

void closedFrame(benchmark::State& state) {
    traceOff();
    for (auto _ : state) {
        MZ_TRACE_FRAME("block");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(closedFrame);

int32_t body(int32_t value) {
    return value + 1;
}

void untracedOperation(benchmark::State& state) {
    traceOff();
    int32_t value = 0;
    for (auto _ : state) {
        value = MZ_TRACED("body(value)", body(value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(untracedOperation);

} // namespace
