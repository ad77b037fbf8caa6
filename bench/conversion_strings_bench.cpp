// The memory a large string of a model costs in a whole conversion: `nxhost convert` of the
// block with a feature NAME, or a FILENAME, of the given megabytes, run through peak_memory_run
// so that the host's own peak resident memory is read. Reported: the time, the peak in MiB and
// the peak per byte of the string ("times"). A NAME should cost a few times its size; a FILENAME
// of megabytes is refused at once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

enum class stringKindE { featureName, fileName };

// The block of the host's tests with the large string in place.
std::string blockModel(stringKindE kind, size_t bytes) {
    std::ifstream in(VORMNX_NXHOST_DATA "/block.kv3", std::ios::binary);
    std::string model((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string large(bytes, 'n');
    const std::string given =
        kind == stringKindE::fileName ? "VAL(\"block.prt\")" : "NAME(\"block body\")";
    const std::string taken =
        kind == stringKindE::fileName ? "VAL(\"" + large + ".prt\")" : "NAME(\"" + large + "\")";
    model.replace(model.find(given), given.size(), taken);
    return model;
}

long readPeakKilobytes(const fs::path& file) {
    std::ifstream in(file);
    long kilobytes = -1;
    in >> kilobytes;
    return kilobytes;
}

void convertWithLargeString(benchmark::State& state, stringKindE kind) {
    const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
    const fs::path folder = fs::temp_directory_path() / "conversion-strings-bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "out");
    const fs::path model = folder / "large.kv3";
    std::ofstream(model, std::ios::binary) << blockModel(kind, bytes);
    const fs::path peak = folder / "peak";
    const std::string command = std::string(VORMNX_PEAK_RUN_PATH) + " " + peak.string() + " " +
                                VORMNX_NXHOST + " convert " + model.string() + " --target " +
                                (folder / "out").string() + " >/dev/null 2>&1";
    long kilobytes = 0;
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        benchmark::DoNotOptimize(status);
        kilobytes = readPeakKilobytes(peak);
    }
    state.counters["peak_MiB"] = static_cast<double>(kilobytes) / 1024.0;
    state.counters["times"] = static_cast<double>(kilobytes) * 1024.0 / static_cast<double>(bytes);
    fs::remove_all(folder);
}

void BM_ConvertLargeFeatureName(benchmark::State& state) {
    convertWithLargeString(state, stringKindE::featureName);
}
void BM_ConvertLargeFileName(benchmark::State& state) {
    convertWithLargeString(state, stringKindE::fileName);
}

} // namespace

BENCHMARK(BM_ConvertLargeFeatureName)
    ->Arg(1)
    ->Arg(8)
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ConvertLargeFileName)->Arg(1)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);
