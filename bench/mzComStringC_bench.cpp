// Benchmarks of the string service as the text values use it: the local service against the
// core library stand-in, for the operations every message and name goes through.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/base/KivoStartupLoader.h"
#include "runtime/com/mzComObjPtrT.h"
#include "runtime/com/mzIByteReceiverImpl.h"
#include "runtime/com/stringFallbackImplC.h"

namespace {

// Answers the local service for 0 and the core library's for any other value. The statics are set
// up on the first request and kept until the process ends, so later runs reuse them and callers
// must not release the result.
mzIStringService* serviceOf(int64_t which) {
    if (which == 0) {
        static mzIStringService* const local = stringFallbackImplC::createReferenced();
        return local;
    }
    static const std::string folder = VORMNX_PRODUCT_BIN_DIR;
    // Each byte of the folder becomes one UTF-16 unit, which keeps the path intact as long as it
    // is ASCII.
    static KivoStartupLoader* const loader =
        new KivoStartupLoader(std::u16string(folder.begin(), folder.end()));
    static coreServiceT<mzIStringService> core(u"KivoCore", "getStringService");
    return core.get(nullptr, loader);
}

void label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "local" : "core library");
}

void literalToText(benchmark::State& state) {
    mzIStringService* s = serviceOf(state.range(0));
    for (auto _ : state) {
        mzStringHandle text = 0;
        (void)s->fromLatin1("Fehler beim Laden der Datei", -1, &text);
        (void)s->destroy(&text);
    }
    label(state);
}

void compareExact(benchmark::State& state) {
    mzIStringService* s = serviceOf(state.range(0));
    // The two texts have the same length and differ only in their last letter, so a comparison has
    // to go through to the end.
    mzStringHandle a = 0, b = 0;
    (void)s->fromLatin1("ANNOTATIONSETCUSTOMDIM", -1, &a);
    (void)s->fromLatin1("ANNOTATIONSETCUSTOMDIX", -1, &b);
    for (auto _ : state) {
        int32_t order = 0;
        (void)s->compare(a, b, 1, &order);
        benchmark::DoNotOptimize(order);
    }
    (void)s->destroy(&a);
    (void)s->destroy(&b);
    label(state);
}

void fillPlaceholder(benchmark::State& state) {
    mzIStringService* s = serviceOf(state.range(0));
    mzStringHandle format = 0;
    (void)s->fromLatin1("QTR_%1", -1, &format);
    // The format is made once and reused, while each round gets a new text in out that it must
    // destroy itself.
    for (auto _ : state) {
        mzStringHandle out = 0;
        (void)s->arg(format, uint32_t{891568578}, 10, 10, u'0', &out);
        (void)s->destroy(&out);
    }
    (void)s->destroy(&format);
    label(state);
}

void exportUtf8(benchmark::State& state) {
    mzIStringService* s = serviceOf(state.range(0));
    mzStringHandle text = 0;
    (void)s->fromUtf16(u"M\u00f6chten Sie das Muster mit Instanzen f\u00fcllen?", -1, &text);
    for (auto _ : state) {
        // A new receiver for each round keeps the bytes of earlier rounds out of the result; its
        // allocation and release are therefore timed too.
        mzComObjPtrT<mzIByteReceiverImpl> receiver(new mzIByteReceiverImpl);
        (void)s->toUtf8(text, receiver.get());
        benchmark::DoNotOptimize(receiver->data());
    }
    (void)s->destroy(&text);
    label(state);
}

// The argument is the service number that serviceOf and label both read: 0 is local, 1 the core
// library.
BENCHMARK(literalToText)->Arg(0)->Arg(1);
BENCHMARK(compareExact)->Arg(0)->Arg(1);
BENCHMARK(fillPlaceholder)->Arg(0)->Arg(1);
BENCHMARK(exportUtf8)->Arg(0)->Arg(1);

} // namespace
