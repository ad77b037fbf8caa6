// What the checked NX C call and the public-function form cost with tracing off: a cheap NX call
// (UF_ask_codeset, answering 0) checked with UF_CALL_CARE and UF_CALL against the bare call, and
// a body run through the public-function form against the body alone. The difference is the
// threshold comparison.
#include <benchmark/benchmark.h>

#include "vormlib/ugtools.h"

#include "uf.h"

namespace {

// The threshold as the log service would have written it: tracing off.
void traceOff() {
    mzLogChannelCodetrack.level = kLogLevelTrace + 1;
}

void bareCall(benchmark::State& state) {
    traceOff();
    int codeset = 0;
    for (auto _ : state) {
        int code = UF_ask_codeset(&codeset);
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(bareCall);

void checkedCareCall(benchmark::State& state) {
    traceOff();
    int codeset = 0;
    for (auto _ : state) {
        int code = UF_CALL_CARE(UF_ask_codeset(&codeset));
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(checkedCareCall);

void checkedPlainCall(benchmark::State& state) {
    traceOff();
    int codeset = 0;
    for (auto _ : state) {
        int code = UF_CALL(UF_ask_codeset(&codeset));
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(checkedPlainCall);

[[gnu::noinline]] int32_t body(int32_t value) {
    return value + 1;
}

void bareBody(benchmark::State& state) {
    traceOff();
    int32_t value = 0;
    for (auto _ : state) {
        value = body(value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(bareBody);

void publicFunctionForm(benchmark::State& state) {
    traceOff();
    int32_t value = 0;
    for (auto _ : state) {
        value = UG_PUBLIC_FUNCTION("body(value)", body(value));
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(publicFunctionForm);

} // namespace
