// What the benchmarks that convert through the host program share: one model written into a
// folder of this process's own (runs side by side do not remove each other's files) and
// `nxhost convert` of it once per iteration, wall time as the iteration's time and the
// process's CPU time as a counter.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace nxhostBench {

/// The CPU time (user and system) of the children this process waited for, in seconds.
inline double childrenCpuSeconds() {
    rusage usage{};
    (void)getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// Converts the model text (written as name.kv3) into a fresh target once per iteration,
/// with the given further options (" --export stl,step"); counters "ok" (1 when every run
/// answered 0) and "cpu_s" (the last run's CPU time). nxhost is the host program's path.
inline void convertEachIteration(benchmark::State& state, const std::string& nxhost,
                                 const std::string& name, const std::string& text,
                                 const std::string& options = "") {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / (name + "-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path model = folder / (name + ".kv3");
    std::ofstream(model, std::ios::binary) << text;
    const std::string command = nxhost + " convert " + model.string() + " --target " +
                                (folder / "out").string() + options + " >/dev/null 2>&1";
    bool ok = true;
    double cpu = 0;
    for (auto _ : state) {
        fs::remove_all(folder / "out");
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = childrenCpuSeconds();
        ok = std::system(command.c_str()) == 0 && ok;
        cpu = childrenCpuSeconds() - cpuBefore;
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ok"] = ok ? 1 : 0;
    state.counters["cpu_s"] = cpu;
    fs::remove_all(folder);
}

} // namespace nxhostBench
