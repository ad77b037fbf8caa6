// Cost of the part-family builder: a generated parametric document of N members, each with four
// cylinder features (one model, four features shared by every member, one feature instance per
// member and feature), made into a saved family template by nxParametricDocument::Create on the
// NX and catalogue stand-ins. Reports the time per member; it stays flat as N grows unless a walk
// over all rows or columns runs for every cell. Run by hand in the optimised build.
#include "geomcore/parametric/buildnxparam.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComEngine.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "kivocat/TestControl.h"
#include "nxstandin/TestControl.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "kivoCoreTestAccess.h"
#include "metaBenchSupport.h"

namespace {

namespace fs = std::filesystem;
using clockT = std::chrono::steady_clock;

constexpr int kFeatures = 4;

// The folder of the seed and the pool, one per process.
fs::path benchFolder() {
    static const fs::path folder =
        fs::temp_directory_path() / ("parametric_family_bench_" + std::to_string(::getpid()));
    return folder;
}

std::string setting(const char* key, const std::string& value) {
    return std::string("CREAOPTSET(KEY(\"") + key + "\") VAL(\"" + value + "\")) ";
}

// N members "M-<i>", each with the four cylinders F0 ... F3 side by side, their radius and
// height varying with the member.
std::string documentText(int members, const fs::path& pool, const fs::path& seed) {
    std::ostringstream instances, memberRefs, featureInstances, vectors, features, locations;
    for (int f = 0; f < kFeatures; ++f) {
        features << "PFEAT(NAME(\"F" << f << "\") TYPE(\"Cylinder\") PFEATIREFS(";
        for (int m = 0; m < members; ++m) {
            features << m * kFeatures + f << " ";
        }
        features << ")) ";
        locations << "PLOC(TYPE(2) PLOCVALS(" << f * 40 << " 0 0)) ";
    }
    for (int m = 0; m < members; ++m) {
        memberRefs << m << " ";
        instances << "PPARTI(NAME(\"M-" << m << "\") PMODELREF(0) PFEATIREFS(";
        for (int f = 0; f < kFeatures; ++f) {
            const int use = m * kFeatures + f;
            instances << use << " ";
            featureInstances << "PFEATI(PFEATUREREF(" << f << ") PFEATUREVECTORREF(" << use
                             << ") PLOCATIONREF(" << f << ")) ";
            vectors << "PFEATVEC(TYPE(\"Cylinder\") PDELS(" << 5 + (m % 7) << " " << 10 + (m % 11)
                    << ") PLELS(0)) ";
        }
        instances << ")) ";
    }
    std::ostringstream text;
    text << "PDOC(PDOCPREFS(UNITBASE(1.0) ROOTMODEL(\"M\") SELECTEDINSTANCE(\"M-0\"))"
         << " CREAOPTS(CREAOPTSETS(" << setting("POOLPATH", pool.string())
         << setting("FILENAME", "family.prt") << setting("TEMPLATENAME", seed.string()) << "))"
         << " PMODELS(PPART(NAME(\"M\") PMODELIREFS(" << memberRefs.str() << ")))"
         << " PMODELIS(" << instances.str() << ")"
         << " PFEATS(" << features.str() << ")"
         << " PFEATIS(" << featureInstances.str() << ")"
         << " PFEATVECS(" << vectors.str() << ")"
         << " PFEATVECDESCS(PFEATVECDESC(TYPE(\"Cylinder\") PFEATELDESCSL(\"Negative\")))"
         << " PLOCS(" << locations.str() << "))";
    return text.str();
}

// A fresh session with the empty metric seed part saved and closed.
void freshSession(const fs::path& seed) {
    nxstandin::testctl::resetSession();
    fs::remove(seed);
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* part = parts->NewBase(seed.string(), NXOpen::BasePart::UnitsMillimeters);
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    if (status != nullptr) {
        status->Dispose();
    }
    parts->CloseAll(true);
}

// The program's channel at the error level before anything reads its threshold, so the trace
// lines do not count; then the tree service bound.
bool quietServiceBound() {
    ::setenv("QUENTAR", VORMNX_QUENTAR_DIR, 0);
    ::setenv("QUENTAR_NOSTARTENV", "1", 0);
    static const kivoCoreTestAccess::logLevelGuardC quiet("quentar.codetrack", 40000);
    return metaBenchSupport::serviceIsBound();
}

// The catalogue the builder asks for its creation options, installed once.
bool catalogueStarted() {
    static const bool started = [] {
        return kivocat::testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}).empty() &&
               mzComStartEngine(0) == 0U;
    }();
    return started;
}

void BM_ParametricFamily(benchmark::State& state) {
    if (!quietServiceBound() || !catalogueStarted()) {
        state.SkipWithError("the tree service or the catalogue is not available");
        return;
    }
    const int members = static_cast<int>(state.range(0));
    const fs::path pool = benchFolder() / "pool";
    const fs::path seed = benchFolder() / "seed.prt";
    fs::create_directories(pool);
    const mzComStringC text = metaBenchSupport::text(documentText(members, pool, seed));
    double total = 0.0;
    for (auto _ : state) {
        freshSession(seed);
        fs::remove(pool / "family.prt");
        metaObjectC tree = metaObjectC::loadFromString(text, 1, 0);
        nxCreation3dS ctrl;
        const clockT::time_point start = clockT::now();
        try {
            benchmark::DoNotOptimize(nxParametricDocument::Create(ctrl, tree));
        } catch (...) {
            state.SkipWithError("Create failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(clockT::now() - start).count();
        total += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ms_per_member"] =
        1e3 * total / members / static_cast<double>(state.iterations());
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_ParametricFamily)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
