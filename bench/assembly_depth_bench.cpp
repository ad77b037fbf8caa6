// An assembly nested levels deep against the same cubes in a flat one, as a user's conversion
// meets them: `nxhost convert --export stl,step` of (a) an assembly whose every level holds a
// 10 mm cube part and the next level, (b) one assembly holding the same number of cube parts
// side by side. An export of a deep assembly is to cost about what the same bodies cost in a
// flat one (a walk that asks every level again at each level grows with the square of the
// depth). And (c) `nxhost convert` of a flat assembly of 100, 1,000 and 4,000 cube members: the
// cost of a member is to stay the same however many members there are (a step that asks every
// member again for each member grows with their square). Run by hand in the optimised build,
// one core: taskset -c N build/default/bin/assembly_depth_bench. Reported: the conversion's wall
// time (the benchmark's time, seconds), its CPU time ("cpu_s", user and system), "ok" (1 when
// the model converted), the number of cube parts ("parts") and, for (c), the CPU time per
// member ("cpu_ms_per_member").
#include "nxhostConvertBench.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

std::string cubePart(int k) {
    std::ostringstream part;
    part << "PART(NAME(\"block" << k << "\")\n"
         << "  CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"block" << k << ".prt\"))))\n"
         << "  PARTPREFS(UNITBASE(1))\n"
         << "  ITEMS(SKETCH(NAME(\"s\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1) LOOP(\n"
         << "      LINE(POINT(0 0) POINT(10 0)) LINE(POINT(10 0) POINT(10 10))\n"
         << "      LINE(POINT(10 10) POINT(0 10)) LINE(POINT(0 10) POINT(0 0))))\n"
         << "    BASE(NAME(\"b\") TYP(EXTRUDE) USED(\"s\") PARAM(10.0 0.0 0.0))))";
    return part.str();
}

std::string member(const std::string& name, double x, const std::string& body) {
    std::ostringstream text;
    text << "MEMBER(NAME(\"" << name << "\") MAT(1 0 0 0 0 1 0 0 0 0 1 0 " << x << " 0 0 1)\n"
         << body << ")";
    return text.str();
}

std::string assembly(const std::string& name, const std::string& members) {
    return "ASSEMBLY(NAME(\"" + name +
           "\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"FILENAME\") VAL(\"" + name + ".prt\"))))\n" +
           members + ")";
}

// Level k holds cube k and, below the deepest, level k + 1 (built from the deepest up, so that
// no text is nested by recursion here).
std::string nestedModel(int levels) {
    std::string model;
    for (int k = levels - 1; k >= 0; --k) {
        std::string members = member("part", 0, cubePart(k));
        if (!model.empty()) {
            members += "\n" + member("next", 20, model);
        }
        model = assembly("level" + std::to_string(k), members);
    }
    return model + "\n";
}

std::string flatModel(int parts) {
    std::string members;
    for (int k = 0; k < parts; ++k) {
        members += member("part" + std::to_string(k), 20.0 * k, cubePart(k)) + "\n";
    }
    return assembly("flat", members) + "\n";
}

void convertAssembly(benchmark::State& state, bool nested) {
    const int parts = static_cast<int>(state.range(0));
    nxhostBench::convertEachIteration(state, VORMNX_NXHOST, "assembly-depth",
                                      nested ? nestedModel(parts) : flatModel(parts),
                                      " --export stl,step");
    state.counters["parts"] = parts;
}

void BM_AssemblyFlatMembers(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    nxhostBench::convertEachIteration(state, VORMNX_NXHOST, "assembly-members", flatModel(parts));
    state.counters["parts"] = parts;
    state.counters["cpu_ms_per_member"] = state.counters["cpu_s"] * 1000.0 / parts;
}

void BM_AssemblyNested(benchmark::State& state) {
    convertAssembly(state, true);
}
void BM_AssemblyFlat(benchmark::State& state) {
    convertAssembly(state, false);
}

} // namespace

BENCHMARK(BM_AssemblyFlat)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AssemblyNested)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_AssemblyFlatMembers)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
