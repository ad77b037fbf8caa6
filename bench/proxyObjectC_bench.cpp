// Benchmarks of the call entry of script objects on the core library stand-in (QUENTAR must
// name the build's product folder, for example
// QUENTAR=$PWD/build/default/quentar build/default/bin/proxyObjectC_bench): invokeByName of a
// method without arguments and of one with two, from the object's creator thread, against a
// direct virtual call of the same method, a call under a longer name, what one argument
// costs the value services, and the two calls by name taken in turns with the ratio of their
// times (the figure a call with two arguments is judged by: at most 2).
#include <benchmark/benchmark.h>

#include <time.h>

#include <utility>

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/proxyObjectC.h"

// The benchmarked class has external linkage, so the compiler cannot know every override of
// its methods and the direct calls below stay virtual.
namespace proxyObjectCBench {

class benchObjectC : public proxyObjectC {
public:
    static const proxyClassInfo* staticClassInfo() {
        using C = benchObjectC;
        static const proxyMethodEntry kMethods[] = {
            proxyMethod<&C::count>("Count", kProxyCall | kProxyGet),
            proxyMethod<&C::count>("NumberOfAttributes", kProxyCall | kProxyGet),
            proxyMethod<&C::add>("Add"),
            proxyMethodEnd(),
        };
        static const proxyClassInfo record =
            proxyClassRecord("benchObjectC", proxyParents<proxyObjectC>(), kMethods);
        return &record;
    }
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    virtual int32_t count() { return m_count; }
    virtual int32_t add(int32_t a, int32_t b) { return m_count = a + b; }

private:
    int32_t m_count = 0;
};

} // namespace proxyObjectCBench

namespace {

using proxyObjectCBench::benchObjectC;

// The object, or null (with the benchmark marked failed) when the core library is missing.
mzIDispatchC makeObject(benchmark::State& state) {
    mzComVariantC probe(1);
    if (probe.isEmpty()) {
        state.SkipWithError("no variants: QUENTAR must name the build's product folder");
        return mzIDispatchC();
    }
    return mzIDispatchC(new benchObjectC);
}

// A method without arguments, called by name: a short one, and one of a length most method
// names have (beyond a short text's own room).
void invokeWithoutArguments(benchmark::State& state, const char16_t* method) {
    const mzIDispatchC object = makeObject(state);
    if (!object.isValid()) {
        return;
    }
    const mzComStringC name(method);
    const mzComVariantArrayC none;
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->invokeByName(name, kProxyCall, none, result, error));
    }
}

void invokeWithTwoArguments(benchmark::State& state) {
    const mzIDispatchC object = makeObject(state);
    if (!object.isValid()) {
        return;
    }
    const mzComStringC name(u"Add");
    mzComVariantArrayC arguments;
    appendArgument(appendArgument(arguments, 2), 3);
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->invokeByName(name, kProxyCall, arguments, result, error));
    }
}

// The calling thread's CPU time in ns (time the thread was not running, on a shared machine,
// does not count).
double threadCpuNs() {
    timespec now{};
    (void)clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The call without arguments and the call with two, in alternating blocks so that both see the
// same load of a shared machine; counters: each call's mean CPU time of the calling thread (ns)
// and the ratio of the call with two arguments to the call without.
void twoArgumentsAgainstNone(benchmark::State& state) {
    const mzIDispatchC object = makeObject(state);
    if (!object.isValid()) {
        return;
    }
    const mzComStringC none(u"Count");
    const mzComStringC add(u"Add");
    const mzComVariantArrayC noArguments;
    mzComVariantArrayC twoArguments;
    appendArgument(appendArgument(twoArguments, 2), 3);
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    constexpr int kBlock = 1024;
    double withoutNs = 0;
    double withTwoNs = 0;
    for (auto _ : state) {
        const double start = threadCpuNs();
        for (int i = 0; i < kBlock; ++i) {
            benchmark::DoNotOptimize(
                object->invokeByName(none, kProxyCall, noArguments, result, error));
        }
        const double middle = threadCpuNs();
        for (int i = 0; i < kBlock; ++i) {
            benchmark::DoNotOptimize(
                object->invokeByName(add, kProxyCall, twoArguments, result, error));
        }
        const double end = threadCpuNs();
        withoutNs += middle - start;
        withTwoNs += end - middle;
    }
    const double calls = double(state.iterations()) * kBlock;
    state.counters["noArgumentsNs"] = withoutNs / calls;
    state.counters["twoArgumentsNs"] = withTwoNs / calls;
    state.counters["ratio"] = withoutNs > 0 ? withTwoNs / withoutNs : 0;
}

// What one integer argument costs the core library's value services at least: the copy of
// the element the argument list holds, the read of its value and the release of the copy.
void argumentServiceCalls(benchmark::State& state) {
    if (!makeObject(state).isValid()) {
        return;
    }
    mzComVariantArrayC arguments;
    appendArgument(arguments, 2);
    for (auto _ : state) {
        const mzComVariantC element = std::as_const(arguments)[0];
        int32_t value = 0;
        benchmark::DoNotOptimize(element.getInt(&value));
        benchmark::DoNotOptimize(value);
    }
}

// The same methods called directly through the object's virtual table: without arguments and
// with two.
void directVirtualCallWithoutArguments(benchmark::State& state) {
    benchObjectC* object = new benchObjectC;
    const mzIDispatchC hold(object);
    for (auto _ : state) {
        benchObjectC* through = object;
        benchmark::DoNotOptimize(through); // the object's type is not known at the call
        benchmark::DoNotOptimize(through->count());
    }
}

void directVirtualCallWithTwoArguments(benchmark::State& state) {
    benchObjectC* object = new benchObjectC;
    const mzIDispatchC hold(object);
    for (auto _ : state) {
        benchObjectC* through = object;
        benchmark::DoNotOptimize(through);
        benchmark::DoNotOptimize(through->add(2, 3));
    }
}

} // namespace

BENCHMARK_CAPTURE(invokeWithoutArguments, shortName, u"Count");
BENCHMARK_CAPTURE(invokeWithoutArguments, longName, u"NumberOfAttributes");
BENCHMARK(invokeWithTwoArguments);
BENCHMARK(twoArgumentsAgainstNone);
BENCHMARK(argumentServiceCalls);
BENCHMARK(directVirtualCallWithoutArguments);
BENCHMARK(directVirtualCallWithTwoArguments);
