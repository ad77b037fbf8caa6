// The tree service against two JSON DOM parsers on the same tree, as a user meets them: the
// whole process of `kv3 check` (and `kv3 print` to /dev/null) beside programs that read the
// same tree as JSON, parse it into a RapidJSON DOM or a simdjson DOM and free it (and write it
// back), with wall time, CPU time and peak resident memory of each; then the parsers on a
// buffer in this process, one thread each. Models are generated with a fixed seed at 1, 10 and
// 50 MB of neutral text; node-dense models are made at the most nodes a model may have. The
// counters carry the ratios, tree service / yardstick: time_ratio, cpu_ratio and memory_ratio
// against RapidJSON, the same with a simdjson_ prefix against simdjson.
#include "assemblyModelGeneratorC.h"

#include "core/internal/neutralTextParserC.h"
#include "core/internal/tagTableC.h"
#include "core/metaTreeCore.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t kSeed = 1;

struct modelFilesC {
    std::string neutralText;
    std::string json;
};

// The generated model of the size, written once per run into a temporary folder.
const modelFilesC& modelFiles(std::size_t megabytes) {
    static std::map<std::size_t, modelFilesC> s_files;
    // Removed with its files when the run ends.
    struct folderC {
        std::filesystem::path path;
        ~folderC() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const folderC s_folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv3dom.XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const char* made = ::mkdtemp(name.data());
        return folderC{made != nullptr ? made : ""};
    }();
    auto found = s_files.find(megabytes);
    if (found != s_files.end()) {
        return found->second;
    }
    metatreeBench::generatedModelC model =
        metatreeBench::assemblyModelGeneratorC(kSeed).generate(megabytes << 20);
    std::string base = (s_folder.path / ("model" + std::to_string(megabytes))).string();
    modelFilesC files{base + ".kv3", base + ".json"};
    std::ofstream(files.neutralText, std::ios::binary) << model.neutralText;
    std::ofstream(files.json, std::ios::binary) << model.json;
    return s_files.emplace(megabytes, files).first->second;
}

std::string readFile(const std::string& path) {
    std::string content;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return content;
    }
    char chunk[1 << 16];
    for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) != 0;) {
        content.append(chunk, got);
    }
    std::fclose(file);
    return content;
}

struct processRunC {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time, less disturbed by other load than wall time
    double peakMegabytes = 0;
    int status = -1;
};

// A child's peak resident memory as the kernel reports it includes the peak of the process
// that started it (exec keeps the larger of the two), so programs are started by a launcher
// forked before this process grew: it reads one NUL-separated command line per request from
// a pipe, runs it with its output on /dev/null and answers with the measured run.
class launcherC {
public:
    launcherC() {
        int requests[2];
        int answers[2];
        if (::pipe(requests) != 0 || ::pipe(answers) != 0) {
            return;
        }
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(requests[1]);
            ::close(answers[0]);
            serve(requests[0], answers[1]);
            ::_exit(0);
        }
        ::close(requests[0]);
        ::close(answers[1]);
        m_requests = requests[1];
        m_answers = answers[0];
    }

    processRunC run(const std::vector<std::string>& arguments) const {
        std::string request;
        for (const std::string& argument : arguments) {
            request += argument + '\0';
        }
        auto length = static_cast<std::uint32_t>(request.size());
        processRunC run;
        if (!writeAll(m_requests, &length, sizeof length) ||
            !writeAll(m_requests, request.data(), request.size()) ||
            !readAll(m_answers, &run, sizeof run)) {
            run.status = -1;
        }
        return run;
    }

private:
    static bool writeAll(int fd, const void* data, std::size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size != 0) {
            ssize_t put = ::write(fd, p, size);
            if (put <= 0) {
                return false;
            }
            p += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }
    static bool readAll(int fd, void* data, std::size_t size) {
        char* p = static_cast<char*>(data);
        while (size != 0) {
            ssize_t got = ::read(fd, p, size);
            if (got <= 0) {
                return false;
            }
            p += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    static double seconds(const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    }

    static void serve(int requests, int answers) {
        std::uint32_t length = 0;
        while (readAll(requests, &length, sizeof length)) {
            std::string request(length, '\0');
            if (!readAll(requests, request.data(), length)) {
                return;
            }
            std::vector<char*> argv;
            for (std::size_t at = 0; at < request.size(); at = request.find('\0', at) + 1) {
                argv.push_back(request.data() + at);
            }
            argv.push_back(nullptr);
            processRunC run;
            auto start = std::chrono::steady_clock::now();
            pid_t child = ::fork();
            if (child == 0) {
                int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, STDOUT_FILENO);
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            int status = 0;
            struct rusage usage {};
            if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
                run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
                run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
            }
            run.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!writeAll(answers, &run, sizeof run)) {
                return;
            }
        }
    }

    int m_requests = -1;
    int m_answers = -1;
};

const launcherC g_launcher;

processRunC runProcess(const std::vector<std::string>& arguments) {
    return g_launcher.run(arguments);
}

// The measured runs of one program, summed over the iterations.
struct runTotalsC {
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;

    void add(const processRunC& run) {
        seconds += run.seconds;
        cpuSeconds += run.cpuSeconds;
        peakMegabytes = std::max(peakMegabytes, run.peakMegabytes);
    }
};

// The ratios of the tree service's runs to a yardstick's, as counters named with `prefix`.
void countRatios(benchmark::State& state, const std::string& prefix, const runTotalsC& ours,
                 const runTotalsC& theirs) {
    state.counters[prefix + "time_ratio"] = benchmark::Counter(ours.seconds / theirs.seconds);
    state.counters[prefix + "cpu_ratio"] = benchmark::Counter(ours.cpuSeconds / theirs.cpuSeconds);
    state.counters[prefix + "memory_ratio"] =
        benchmark::Counter(ours.peakMegabytes / theirs.peakMegabytes);
}

// Runs the three programs once per iteration on the files; the benchmark's time is the tree
// service's.
void compareProcessesOn(benchmark::State& state, const char* command, const modelFilesC& files) {
    runTotalsC ours, rapidjson, simdjson;
    for (auto _ : state) {
        processRunC kv3 = runProcess({VORMNX_KV3_PATH, command, files.neutralText});
        processRunC dom = runProcess({VORMNX_RAPIDJSON_DOM_PATH, command, files.json});
        processRunC simd = runProcess({VORMNX_SIMDJSON_DOM_PATH, command, files.json});
        if (kv3.status != 0 || dom.status != 0 || simd.status != 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(kv3.seconds);
        ours.add(kv3);
        rapidjson.add(dom);
        simdjson.add(simd);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["kv3_cpu_ms"] = benchmark::Counter(ours.cpuSeconds * 1e3 / iterations);
    state.counters["rapidjson_ms"] = benchmark::Counter(rapidjson.seconds * 1e3 / iterations);
    state.counters["rapidjson_cpu_ms"] =
        benchmark::Counter(rapidjson.cpuSeconds * 1e3 / iterations);
    state.counters["simdjson_ms"] = benchmark::Counter(simdjson.seconds * 1e3 / iterations);
    state.counters["kv3_peak_MB"] = benchmark::Counter(ours.peakMegabytes);
    state.counters["rapidjson_peak_MB"] = benchmark::Counter(rapidjson.peakMegabytes);
    state.counters["simdjson_peak_MB"] = benchmark::Counter(simdjson.peakMegabytes);
    countRatios(state, "", ours, rapidjson);
    countRatios(state, "simdjson_", ours, simdjson);
}

void compareProcesses(benchmark::State& state, const char* command) {
    compareProcessesOn(state, command, modelFiles(static_cast<std::size_t>(state.range(0))));
}

void processCheck(benchmark::State& state) {
    compareProcesses(state, "check");
}
BENCHMARK(processCheck)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->ArgName("MB")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void processPrint(benchmark::State& state) {
    compareProcesses(state, "print");
}
BENCHMARK(processPrint)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->ArgName("MB")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The node-dense models at the most nodes a model may have (33,554,432, the parser's default
// budget's ceiling), as neutral text and as the same tree in JSON: below one root node, lines of
// a name node of nine three-digit numbers, "P(100 200 ... 900)" (shape 0), or of empty name
// nodes, "A()" (shape 1). Both come to 4 bytes of text a node, the densest text the budget of
// one node per 4 bytes accepts at that many nodes. Shape 2 is shape 1 with an empty line after
// each node: its nodes' lines lie too far apart to be kept as steps from line to line, so each
// takes 4 bytes more, the most a line may take.
//
// The other shapes take memory beside their nodes, which counts against the same ceiling (a
// node more for each 24 bytes): below the root, one distinct name node a line of 8 characters,
// "abcdefgh()" (shape 3), or of 60 (shape 4), and strings of 1,000 characters (shape 5), each as
// many as the ceiling accepts.
constexpr std::uint64_t kMostNodes = metatree::neutralTextParserC::kMostNodes;
constexpr std::size_t kLongStringBytes = 1000;

// The nodes a distinct name of `length` ASCII characters counts as, its own node included.
std::uint64_t nameNodes(std::size_t length) {
    return 1 + metatree::neutralTextParserC::chargedNodes(
                   metatree::tagTableC::footprint(length, length));
}

// The distinct name of `length` letters numbered `number`: its first eight letters count.
std::string distinctName(std::uint64_t number, std::size_t length) {
    std::string name(length, 'q');
    for (std::size_t i = 0; i < 8 && i < length; ++i, number /= 26) {
        name[i] = static_cast<char>('a' + number % 26);
    }
    return name;
}

// Writes the lines of a shape that takes memory beside its nodes (3 to 5) below the root.
void writePayloadShape(std::int64_t shape, std::ofstream& text, std::ofstream& json) {
    using parserT = metatree::neutralTextParserC;
    const std::size_t nameLength = shape == 3 ? 8 : 60;
    const std::uint64_t perLine =
        shape == 5 ? 1 + parserT::chargedNodes(parserT::heapBytes(8 + 2 * kLongStringBytes))
                   : nameNodes(nameLength);
    const std::uint64_t lines =
        (kMostNodes + metatree::neutralTextParserC::kFreeChargedNodes - nameNodes(1)) / perLine;
    const std::string longString(kLongStringBytes, 's');
    for (std::uint64_t i = 0; i < lines; ++i) {
        json << (i == 0 ? "" : ",");
        if (shape == 5) {
            text << '"' << longString << "\"\n";
            json << '"' << longString << "\"\n";
        } else {
            const std::string name = distinctName(i, nameLength);
            text << name << "()\n";
            json << "{\"" << name << "\":[]}\n";
        }
    }
}

const modelFilesC& nodeDenseFiles(std::int64_t shape) {
    static std::map<std::int64_t, modelFilesC> s_files;
    auto found = s_files.find(shape);
    if (found != s_files.end()) {
        return found->second;
    }
    const modelFilesC& folder = modelFiles(1); // makes the folder; its model is small
    const std::string base =
        std::filesystem::path(folder.neutralText).parent_path() / ("dense" + std::to_string(shape));
    modelFilesC files{base + ".kv3", base + ".json"};
    const bool isNumbers = shape == 0;
    const std::uint64_t nodesPerLine = isNumbers ? 10 : 1;
    const std::uint64_t lines = (kMostNodes - 1) / nodesPerLine;
    const char* line = isNumbers    ? "P(100 200 300 400 500 600 700 800 900)\n"
                       : shape == 1 ? "A()\n"
                                    : "A()\n\n";
    std::ofstream text(files.neutralText, std::ios::binary);
    std::ofstream json(files.json, std::ios::binary);
    text << "M(\n";
    json << "[{\"M\":[\n";
    for (std::uint64_t i = 0; shape <= 2 && i < lines; ++i) {
        text << line;
        json << (i == 0 ? "" : ",")
             << (isNumbers ? "{\"P\":[100,200,300,400,500,600,700,800,900]}\n" : "{\"A\":[]}\n");
    }
    if (shape > 2) {
        writePayloadShape(shape, text, json);
    }
    text << ")\n";
    json << "]}]\n";
    return s_files.emplace(shape, files).first->second;
}

// `kv3 check` of the largest model of each shape accepted beside RapidJSON and simdjson on the same
// tree: kv3_peak_MB is the most memory a model may take, memory_ratio its ratio to RapidJSON's.
void processCheckNodeDense(benchmark::State& state) {
    compareProcessesOn(state, "check", nodeDenseFiles(state.range(0)));
}
BENCHMARK(processCheckNodeDense)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->ArgName("shape")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Parse and free on a buffer in memory, each parser on this one thread, one after the other per
// iteration. simdjson's parser is kept from one iteration to the next, as its users keep it.
void parseInMemory(benchmark::State& state) {
    const modelFilesC& files = modelFiles(static_cast<std::size_t>(state.range(0)));
    const std::string neutralText = readFile(files.neutralText);
    const std::string json = readFile(files.json);
    const simdjson::padded_string padded(json);
    simdjson::dom::parser simdParser;
    double ours = 0, theirs = 0, simd = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        metatree::releaseNode(metatree::parseUtf8(neutralText));
        double our = secondsSince(start);
        start = std::chrono::steady_clock::now();
        {
            rapidjson::Document document;
            document.Parse(json.c_str(), json.size());
            benchmark::DoNotOptimize(document.HasParseError());
        }
        theirs += secondsSince(start);
        start = std::chrono::steady_clock::now();
        simdjson::dom::element element;
        benchmark::DoNotOptimize(simdParser.parse(padded).get(element));
        simd += secondsSince(start);
        ours += our;
        state.SetIterationTime(our);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["rapidjson_ms"] = benchmark::Counter(theirs * 1e3 / iterations);
    state.counters["simdjson_ms"] = benchmark::Counter(simd * 1e3 / iterations);
    state.counters["time_ratio"] = benchmark::Counter(ours / theirs);
    state.counters["simdjson_time_ratio"] = benchmark::Counter(ours / simd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * neutralText.size()));
}
BENCHMARK(parseInMemory)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->ArgName("MB")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Rendering a tree into memory: the tree service's one-node-per-line text against the Writer's
// JSON. Throughput is in bytes of output per second of each.
void renderInMemory(benchmark::State& state) {
    const modelFilesC& files = modelFiles(static_cast<std::size_t>(state.range(0)));
    metatree::nodeHandleT root = metatree::parseUtf8(readFile(files.neutralText));
    const std::string json = readFile(files.json);
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    double ours = 0, theirs = 0, ourBytes = 0, theirBytes = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string text;
        metatree::renderUtf8(root, text, 1);
        double our = secondsSince(start);
        start = std::chrono::steady_clock::now();
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        theirs += secondsSince(start);
        ours += our;
        ourBytes += static_cast<double>(text.size());
        theirBytes += static_cast<double>(buffer.GetSize());
        state.SetIterationTime(our);
    }
    metatree::releaseNode(root);
    state.counters["kv3_MBps"] = benchmark::Counter(ourBytes / ours / 1e6);
    state.counters["rapidjson_MBps"] = benchmark::Counter(theirBytes / theirs / 1e6);
    state.counters["throughput_ratio"] =
        benchmark::Counter((ourBytes / ours) / (theirBytes / theirs));
}
BENCHMARK(renderInMemory)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->ArgName("MB")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

long peakKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    long peak = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            peak = std::strtol(line + 6, nullptr, 10);
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return peak;
}

void resetPeak() {
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (refs != nullptr) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// Parse, release, parse again: the released tree's node memory serves the second parse, so
// the second peak (peak_ratio: second / first) stays where the first was.
void peakOnReparse(benchmark::State& state) {
    const modelFilesC& files = modelFiles(static_cast<std::size_t>(state.range(0)));
    const std::string neutralText = readFile(files.neutralText);
    double ratio = 0;
    for (auto _ : state) {
        long peaks[2] = {0, 0};
        for (long& peak : peaks) {
            resetPeak();
            metatree::releaseNode(metatree::parseUtf8(neutralText));
            peak = peakKilobytes();
        }
        ratio = static_cast<double>(peaks[1]) / static_cast<double>(peaks[0]);
    }
    state.counters["peak_ratio"] = benchmark::Counter(ratio);
}
BENCHMARK(peakOnReparse)->Arg(10)->ArgName("MB")->Iterations(1)->Unit(benchmark::kMillisecond);

// The round trip at the sizes the test suite leaves out: rendering the parsed tree and parsing
// that text gives an equal tree. Fails the benchmark otherwise.
void roundTrip(benchmark::State& state) {
    const modelFilesC& files = modelFiles(static_cast<std::size_t>(state.range(0)));
    const std::string neutralText = readFile(files.neutralText);
    for (auto _ : state) {
        metatree::nodeHandleT first = metatree::parseUtf8(neutralText);
        std::string rendered;
        bool isRendered = metatree::renderUtf8(first, rendered, 1);
        metatree::nodeHandleT second = metatree::parseUtf8(rendered);
        bool isEqual = isRendered && first != 0 && second != 0 &&
                       metatree::compareTrees(first, second, 1) == 0;
        metatree::releaseNode(first);
        metatree::releaseNode(second);
        if (!isEqual) {
            state.SkipWithError("the rendered tree does not parse to an equal tree");
            return;
        }
    }
}
BENCHMARK(roundTrip)->Arg(10)->Arg(50)->ArgName("MB")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
