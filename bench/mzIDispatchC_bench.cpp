// Benchmarks of variants and calls by name on the core library stand-in (QUENTAR must name the
// build's product folder, for example
// QUENTAR=$PWD/build/default/quentar build/default/bin/mzIDispatchC_bench): a variant made and
// read, an argument array built, a method call on the engine's test object, a default value
// followed through two objects, and a text argument read in both passes.
#include <benchmark/benchmark.h>

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyAutoTypeCastC.h"

namespace {

void makeAndReadAVariant(benchmark::State& state) {
    for (auto _ : state) {
        const mzComVariantC variant(42);
        int32_t value = 0;
        benchmark::DoNotOptimize(variant.getInt(&value));
        benchmark::DoNotOptimize(value);
    }
}

void buildThreeArguments(benchmark::State& state) {
    const mzComStringC text(u"flange_DN50");
    for (auto _ : state) {
        mzComVariantArrayC arguments;
        appendArgument(appendArgument(appendArgument(arguments, 1), 2.5), text);
        benchmark::DoNotOptimize(arguments.handle());
    }
}

void callAMethodByName(benchmark::State& state) {
    const mzIDispatchC object = mzIDispatchC::createObject("KIVOTEST.Dispatch");
    const mzComStringC name(u"Add");
    mzComVariantArrayC arguments;
    appendArgument(appendArgument(arguments, 2), 3);
    if (!object.isValid()) {
        state.SkipWithError("no test object: QUENTAR must name the build's product folder");
        return;
    }
    for (auto _ : state) {
        const mzComVariantC sum = object._invoke(name, arguments);
        benchmark::DoNotOptimize(sum.handle());
    }
}

void followADefaultValue(benchmark::State& state) {
    const mzIDispatchC outer = mzIDispatchC::createObject("KIVOTEST.Dispatch");
    const mzIDispatchC inner = mzIDispatchC::createObject("KIVOTEST.Dispatch");
    if (!outer.isValid() || !inner.isValid()) {
        state.SkipWithError("no test object: QUENTAR must name the build's product folder");
        return;
    }
    (void)inner.setProperty(mzComStringC(u"Value"), mzComVariantC(u"nested"));
    (void)outer.setProperty(mzComStringC(u"Value"),
                            mzComVariantC(static_cast<const mzComPtrT<mzIDispatch>&>(inner)));
    for (auto _ : state) {
        const mzComVariantC value = mzIDispatchC::defaultValue(outer);
        benchmark::DoNotOptimize(value.handle());
    }
}

void readATextArgument(benchmark::State& state) {
    proxyAutoTypeCastC argument;
    argument.m_value = mzComVariantC(u"flange_DN50");
    const bool strict = state.range(0) != 0;
    for (auto _ : state) {
        mzComStringC text;
        benchmark::DoNotOptimize(variantArgToString(argument, &text, strict).handle());
    }
    state.SetLabel(strict ? "strict pass" : "converting pass");
}

} // namespace

BENCHMARK(makeAndReadAVariant);
BENCHMARK(buildThreeArguments);
BENCHMARK(callAMethodByName);
BENCHMARK(followADefaultValue);
BENCHMARK(readATextArgument)->Arg(1)->Arg(0);
