// Benchmarks of the path value on the process's path service: the local service, or the core
// library stand-in when QUENTAR names the build's product folder (for example
// QUENTAR=build/default/quentar build/default/bin/mzComPathC_bench). Every operation that may
// release or copy a handle first asks the service for its extended interface.
#include <benchmark/benchmark.h>

#include "runtime/com/mzComPathC.h"
#include "runtime/com/pathFallbackImplC.h"

namespace {

void label(benchmark::State& state) {
    const bool local = dynamic_cast<pathFallbackImplC*>(getPathService()) != nullptr;
    state.SetLabel(local ? "local" : "core library");
}

void makeAndRelease(benchmark::State& state) {
    const mzComStringC text(u"C:\\temp\\parts\\flange_DN50.prt");
    for (auto _ : state) {
        mzComPathC path(text);
        benchmark::DoNotOptimize(path.handle());
    }
    label(state);
}

void copyValue(benchmark::State& state) {
    const mzComPathC path(mzComStringC(u"C:\\temp\\parts\\flange_DN50.prt"));
    for (auto _ : state) {
        mzComPathC copy(path);
        benchmark::DoNotOptimize(copy.handle());
    }
    label(state);
}

void fileNameOfPath(benchmark::State& state) {
    const mzComPathC path(mzComStringC(u"C:\\temp\\parts\\flange_DN50.prt"));
    for (auto _ : state) {
        const mzComStringC name = path.fileName();
        benchmark::DoNotOptimize(name.handle());
    }
    label(state);
}

void appendComponent(benchmark::State& state) {
    const mzComPathC folder(mzComStringC(u"/tmp/quentar/pool"));
    const mzComStringC component(u"flange_DN50.prt");
    for (auto _ : state) {
        const mzComPathC joined = folder.appended(component);
        benchmark::DoNotOptimize(joined.handle());
    }
    label(state);
}

void askWhetherAFileExists(benchmark::State& state) {
    const mzComPathC path(mzComStringC(u"/tmp"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.exists() && path.isFile());
    }
    label(state);
}

BENCHMARK(makeAndRelease);
BENCHMARK(copyValue);
BENCHMARK(fileNameOfPath);
BENCHMARK(appendComponent);
BENCHMARK(askWhetherAFileExists);

} // namespace
