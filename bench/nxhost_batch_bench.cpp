// A long batch as the catalogue runs one: `nxhost convert` of N copies of examples/plate.kv3
// (each with a part file of its own) with `--export stl,step,jpg`. A batch stays flat when every
// model costs what the first did: its parts are closed once its exports are written. The host's
// output is read as it comes, and when each model's line starts the host's CPU time and its peak
// resident memory so far are read from /proc, so that the figures are those of the host alone
// whatever else the machine runs. Reported: the peak in MiB ("peak_MiB"), the CPU seconds per
// model of the first and the last tenth of the batch ("first_s_per_model", "last_s_per_model",
// each from one model's start to the next) and their ratio ("time_growth": 1 is flat), the peak
// at the last model's start over that after the first tenth ("peak_growth": 1 is flat) and the
// growth of the peak per model between them ("KiB_per_model"). Run by hand in the optimised
// build, one core: taskset -c N build/default/bin/nxhost_batch_bench.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the host had spent when one model's line started.
struct modelStartS {
    double cpuSeconds = 0;   // user and system time of the host so far
    long peakKilobytes = -1; // its peak resident memory so far (VmHWM)
};

struct batchRunS {
    std::vector<modelStartS> starts; // in batch order
    long peakKilobytes = -1;         // of the whole run, from the host's resource usage
    bool ok = false;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The folder of a batch of `models` plates: models/plateN.kv3, each building plateN.prt (one of
// this process's own, so that runs side by side do not share it).
fs::path makeBatch(size_t models) {
    const fs::path folder =
        fs::temp_directory_path() /
        ("nxhost-batch-bench-" + std::to_string(getpid()) + "-" + std::to_string(models));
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

// The CPU time (user and system, all threads) and the peak resident memory so far of a process.
modelStartS sampleOf(pid_t process) {
    modelStartS sample;
    const std::string stat = readText("/proc/" + std::to_string(process) + "/stat");
    const size_t afterName = stat.rfind(')');
    if (afterName != std::string::npos) {
        // The fields after the name start with the state (field 3); utime and stime are 14, 15.
        std::istringstream fields(stat.substr(afterName + 2));
        std::string field;
        for (int i = 3; i < 14 && fields >> field; ++i) {
        }
        double user = 0, system = 0;
        fields >> user >> system;
        sample.cpuSeconds = (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::istringstream status(readText("/proc/" + std::to_string(process) + "/status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            sample.peakKilobytes = std::atol(line.c_str() + 6);
        }
    }
    return sample;
}

// Runs the host with the arguments, its output into a pipe read here; at each "[k/N] " that
// starts a model's line the host is sampled.
batchRunS runHost(const std::vector<std::string>& arguments, size_t models) {
    batchRunS run;
    int output[2];
    if (pipe(output) != 0) {
        return run;
    }
    const pid_t host = fork();
    if (host == 0) {
        dup2(output[1], 1);
        dup2(output[1], 2);
        close(output[0]);
        close(output[1]);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(126);
    }
    close(output[1]);
    std::string text;
    size_t searched = 0;
    char buffer[65536];
    for (ssize_t got; host > 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<size_t>(got));
        for (;;) {
            const std::string start =
                "[" + std::to_string(run.starts.size() + 1) + "/" + std::to_string(models) + "] ";
            const size_t at = text.find(start, searched);
            if (at == std::string::npos) {
                break;
            }
            run.starts.push_back(sampleOf(host));
            searched = at + start.size();
        }
    }
    close(output[0]);
    int status = 0;
    struct rusage usage {};
    if (host > 0 && wait4(host, &status, 0, &usage) == host) {
        run.peakKilobytes = usage.ru_maxrss;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    run.ok = run.ok && run.starts.size() == models;
    if (!run.ok) {
        std::fprintf(stderr, "%s\n",
                     text.substr(text.size() > 4000 ? text.size() - 4000 : 0).c_str());
    }
    return run;
}

batchRunS runBatch(size_t models) {
    const fs::path folder = makeBatch(models);
    std::vector<std::string> arguments{VORMNX_NXHOST, "convert"};
    for (size_t i = 0; i < models; ++i) {
        arguments.push_back((folder / "models" / ("plate" + std::to_string(i) + ".kv3")).string());
    }
    arguments.insert(arguments.end(),
                     {"--target", (folder / "out").string(), "--export", "stl,step,jpg"});
    const batchRunS run = runHost(arguments, models);
    fs::remove_all(folder);
    return run;
}

void BM_BatchOfPlatesWithExports(benchmark::State& state) {
    const auto models = static_cast<size_t>(state.range(0));
    batchRunS run;
    for (auto _ : state) {
        run = runBatch(models);
    }
    if (!run.ok) {
        state.SkipWithError("a model of the batch did not convert");
        return;
    }
    const size_t tenth = models / 10;
    const modelStartS& first = run.starts[0];
    const modelStartS& afterFirstTenth = run.starts[tenth];
    const modelStartS& lastTenth = run.starts[models - 1 - tenth];
    const modelStartS& last = run.starts[models - 1];
    const double firstSeconds = (afterFirstTenth.cpuSeconds - first.cpuSeconds) / double(tenth);
    const double lastSeconds = (last.cpuSeconds - lastTenth.cpuSeconds) / double(tenth);
    state.counters["peak_MiB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
    state.counters["first_s_per_model"] = firstSeconds;
    state.counters["last_s_per_model"] = lastSeconds;
    state.counters["time_growth"] = lastSeconds / firstSeconds;
    state.counters["peak_growth"] = static_cast<double>(last.peakKilobytes) /
                                    static_cast<double>(afterFirstTenth.peakKilobytes);
    state.counters["KiB_per_model"] =
        static_cast<double>(last.peakKilobytes - afterFirstTenth.peakKilobytes) /
        static_cast<double>(models - 1 - tenth);
}

} // namespace

BENCHMARK(BM_BatchOfPlatesWithExports)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
