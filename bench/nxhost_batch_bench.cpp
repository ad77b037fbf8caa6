// A long batch as the catalogue runs one: `nxhost convert` of N copies of examples/plate.kv3
// (each with a part file of its own) with `--export stl,step,jpg`, run through peak_memory_run so
// that the host's own peak resident memory is read. A batch stays flat when every model costs what
// the first did: its parts are closed once its exports are written. Reported: the peak in MiB
// ("peak_MiB"), the seconds per model of the first and the last tenth of the batch
// ("first_s_per_model", "last_s_per_model") and their ratio ("time_growth": 1 is flat), the peak
// of the batch over that of a batch of a tenth of its size ("peak_growth": 1 is flat) and the
// growth of the peak per model ("KiB_per_model"). Run by hand in the optimised build, one core:
// taskset -c N build/default/bin/nxhost_batch_bench.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct batchRunS {
    long peakKilobytes = -1;
    std::vector<double> secondsPerModel; // as each model's line gives them, in batch order
    bool ok = false;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder of a batch of `models` plates: models/plateN.kv3, each building plateN.prt.
fs::path makeBatch(size_t models) {
    const fs::path folder =
        fs::temp_directory_path() / ("nxhost-batch-bench-" + std::to_string(models));
    fs::remove_all(folder);
    fs::create_directories(folder / "models");
    const std::string plate = readText(VORMNX_EXAMPLES "/plate.kv3");
    const std::string given = "VAL(\"plate.prt\")";
    for (size_t i = 0; i < models; ++i) {
        std::string model = plate;
        const std::string stem = "plate" + std::to_string(i);
        model.replace(model.find(given), given.size(), "VAL(\"" + stem + ".prt\")");
        std::ofstream(folder / "models" / (stem + ".kv3"), std::ios::binary) << model;
    }
    return folder;
}

batchRunS runBatch(size_t models) {
    const fs::path folder = makeBatch(models);
    std::string command = std::string(VORMNX_PEAK_RUN_PATH) + " " + (folder / "peak").string() +
                          " " + VORMNX_NXHOST + " convert";
    for (size_t i = 0; i < models; ++i) {
        command += " " + (folder / "models" / ("plate" + std::to_string(i) + ".kv3")).string();
    }
    command += " --target " + (folder / "out").string() + " --export stl,step,jpg >" +
               (folder / "lines").string() + " 2>&1";
    batchRunS run;
    run.ok = std::system(command.c_str()) == 0;
    std::ifstream(folder / "peak") >> run.peakKilobytes;
    const std::regex timed(R"(\.\.\. ok: .* \(([0-9.]+) s\)$)");
    std::ifstream lines(folder / "lines");
    for (std::string line; std::getline(lines, line);) {
        std::smatch seconds;
        if (std::regex_search(line, seconds, timed)) {
            run.secondsPerModel.push_back(std::stod(seconds[1].str()));
        }
    }
    run.ok = run.ok && run.secondsPerModel.size() == models;
    fs::remove_all(folder);
    return run;
}

double meanOf(const std::vector<double>& values, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
        sum += values[i];
    }
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

void BM_BatchOfPlatesWithExports(benchmark::State& state) {
    const auto models = static_cast<size_t>(state.range(0));
    batchRunS whole;
    batchRunS tenth;
    for (auto _ : state) {
        whole = runBatch(models);
        tenth = runBatch(models / 10);
    }
    if (!whole.ok || !tenth.ok) {
        state.SkipWithError("a model of the batch did not convert");
        return;
    }
    const size_t tail = models / 10;
    const double first = meanOf(whole.secondsPerModel, 0, tail);
    const double last = meanOf(whole.secondsPerModel, models - tail, models);
    state.counters["peak_MiB"] = static_cast<double>(whole.peakKilobytes) / 1024.0;
    state.counters["first_s_per_model"] = first;
    state.counters["last_s_per_model"] = last;
    state.counters["time_growth"] = last / first;
    state.counters["peak_growth"] =
        static_cast<double>(whole.peakKilobytes) / static_cast<double>(tenth.peakKilobytes);
    state.counters["KiB_per_model"] =
        static_cast<double>(whole.peakKilobytes - tenth.peakKilobytes) /
        static_cast<double>(models - models / 10);
}

} // namespace

BENCHMARK(BM_BatchOfPlatesWithExports)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
