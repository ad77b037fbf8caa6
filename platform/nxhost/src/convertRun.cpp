// nxhost convert: the catalogue installed, the plug-in loaded and started (ufsta), one
// "ConvertFile" request per model file with the part files it wrote (and, with --export, the
// exports of the model's part) and, for a failed file, its errors and the creation warnings of
// levels 0 to 50 the plug-in logged, the total, and the plug-in ended (ufusr_cleanup) and unloaded.

#include "convertRun.h"
#include "exportRun.h"
#include "pluginRun.h"

#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>

#include "kivocat/Driver.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "kivocore/kivoTestControls.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <utility>

namespace {

namespace fs = std::filesystem;

using entryFn = void (*)(char* param, int* returnCode, int length);
using cleanupFn = void (*)();

// The creation warnings are written to the core library's trace channel.
constexpr const char* kTraceChannel = "quentar.codetrack";
constexpr int32_t kTraceLevel = 5000;
// The heaviest warnings: objects or files not made, lost, or replaced by substitutes.
constexpr int32_t kWorstWarningLevel = 50;

// The core library the plug-in bound (found among the loaded objects), for its log controls.
void* loadedCoreLibrary() {
    std::string path;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.size() >= 12 && name.compare(name.size() - 12, 12, "/KivoCore.so") == 0) {
                *static_cast<std::string*>(data) = name;
                return 1;
            }
            return 0;
        },
        &path);
    return path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
}

// The trace lines of one conversion, from the core library's capture.
class warningCaptureC {
public:
    explicit warningCaptureC(void* core) {
        if (core == nullptr) {
            return;
        }
        m_capture = reinterpret_cast<kivoTestLogCaptureFn>(dlsym(core, "kivoTestLogCapture"));
        m_lines = reinterpret_cast<kivoTestLogLinesFn>(dlsym(core, "kivoTestLogLines"));
        m_setLevel = reinterpret_cast<kivoTestSetLogLevelFn>(dlsym(core, "kivoTestSetLogLevel"));
        if (m_setLevel != nullptr) {
            m_previousLevel = m_setLevel(kTraceChannel, kTraceLevel);
        }
    }
    // Empties the capture.
    void restart() const {
        if (m_capture != nullptr) {
            (void)m_capture(false);
            (void)m_capture(true);
        }
    }
    // "level <n>: <source>: <message>" of each creation warning of level 0 to 50.
    std::vector<std::string> warnings() const {
        std::vector<std::string> lines;
        if (m_lines == nullptr) {
            return lines;
        }
        m_lines(
            [](void* context, const kivoLogLineS* line) {
                static_cast<std::vector<std::string>*>(context)->push_back(line->text);
            },
            &lines);
        std::vector<std::string> warnings;
        for (size_t i = 0; i + 2 < lines.size(); ++i) {
            if (lines[i].rfind("Level =", 0) != 0 || lines[i + 1].rfind("Source=", 0) != 0 ||
                lines[i + 2].rfind("Msg   =", 0) != 0) {
                continue;
            }
            const int level = std::atoi(lines[i].c_str() + 7);
            if (level <= kWorstWarningLevel) {
                warnings.push_back("level " + std::to_string(level) + ": " +
                                   lines[i + 1].substr(7) + ": " + lines[i + 2].substr(7));
            }
        }
        return warnings;
    }
    // Ends the capture and gives the trace channel its level back, so that what the host logs
    // afterwards (the plug-in's shut-down) does not reach the terminal.
    ~warningCaptureC() {
        if (m_capture != nullptr) {
            (void)m_capture(false);
        }
        if (m_setLevel != nullptr) {
            (void)m_setLevel(kTraceChannel, m_previousLevel);
        }
    }

private:
    kivoTestLogCaptureFn m_capture = nullptr;
    kivoTestLogLinesFn m_lines = nullptr;
    kivoTestSetLogLevelFn m_setLevel = nullptr;
    int32_t m_previousLevel = 0;
};

using stampsT = std::map<std::string, std::pair<fs::file_time_type, uintmax_t>>;

bool isPartFile(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".prt";
}

// The part files below the folder with their time and size.
stampsT partFiles(const std::string& folder) {
    stampsT stamps;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && isPartFile(it->path())) {
            stamps[it->path().string()] = {it->last_write_time(error), it->file_size(error)};
        }
    }
    return stamps;
}

std::vector<std::string> changedFiles(const stampsT& before, const stampsT& after) {
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != stamp) {
            changed.push_back(path);
        }
    }
    return changed;
}

std::string joinedList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}

// The part the model became: the written part file of the model's stem (an assembly's own part,
// not a member's), else the first one written.
std::string partOfModel(const std::vector<std::string>& written, const fs::path& model) {
    for (const std::string& path : written) {
        if (fs::path(path).stem() == model.stem()) {
            return path;
        }
    }
    return written.front();
}

std::string errorsOf(const kivocat::variantC& request) {
    const kivocat::testctl::callResultS errors =
        kivocat::testctl::call(request, u"Item", {kivocat::variantC(u"errors")});
    std::u16string text;
    return errors.status == 0 && errors.result.toText(&text) ? kivocat::toUtf8(text) : "";
}

// One file: its progress line, and for a failure its error and warning lines. True when it
// converted.
bool convertOne(const convertOptionsS& options, size_t index, const warningCaptureC& capture) {
    const fs::path file = options.files[index];
    std::error_code error;
    const fs::path source = fs::absolute(file, error);
    const std::string name = file.filename().string();
    std::printf("[%zu/%zu] %s ... ", index + 1, options.files.size(), name.c_str());
    std::fflush(stdout);
    const stampsT before = partFiles(options.target);
    capture.restart();
    const auto start = std::chrono::steady_clock::now();
    const kivocat::variantC request = kivocat::driver::convertRequest(
        options.native ? u"NATIVE" : u"META3DV2", kivocat::fromUtf8(source.string()),
        kivocat::fromUtf8(options.target), true);
    const kivocat::testctl::callResultS answer =
        kivocat::driver::appCall(u"ConvertFile", {request});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int32_t result = 0;
    const bool converted = answer.status == 0 && answer.result.toInt(&result) && result == 1;
    std::string reason;
    if (converted) {
        std::vector<std::string> files = changedFiles(before, partFiles(options.target));
        if (options.exports.empty() || files.empty()) {
            std::printf("ok: %s (%.2f s)\n",
                        files.empty() ? "no part file written" : joinedList(files).c_str(),
                        seconds);
            return true;
        }
        const std::string exportedPart = partOfModel(files, file);
        const exportOutcomeS exported = exportPart(exportedPart, options.target, options.exports);
        const double total =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (exported.ok) {
            files.insert(files.end(), exported.files.begin(), exported.files.end());
            std::printf("ok: %s (%.2f s)\n", joinedList(files).c_str(), total);
            return true;
        }
        std::printf("failed (%.2f s)\n", total);
        reason = "export of " + exportedPart + ": " + exported.error;
    } else {
        std::printf("failed (%.2f s)\n", seconds);
        reason = errorsOf(request);
        if (answer.status != 0) {
            reason = answer.error ? kivocat::toUtf8(answer.error->description) : "the call failed";
        }
    }
    std::printf("%s: error: %s\n", name.c_str(),
                reason.empty() ? "(no reason given)" : reason.c_str());
    for (const std::string& warning : capture.warnings()) {
        std::printf("%s: warning %s\n", name.c_str(), warning.c_str());
    }
    return false;
}

int runLoaded(void* module, const convertOptionsS& options) {
    auto start = reinterpret_cast<entryFn>(dlsym(module, "ufsta"));
    auto cleanup = reinterpret_cast<cleanupFn>(dlsym(module, "ufusr_cleanup"));
    if (start == nullptr || cleanup == nullptr) {
        std::fprintf(stderr, "nxhost: %s exports no ufsta or ufusr_cleanup\n",
                     options.plugin.c_str());
        return 1;
    }
    int code = 0;
    start(nullptr, &code, 0);
    if (kivocat::driver::application().isEmpty()) {
        std::fprintf(stderr, "nxhost: the plug-in did not start:\n%s",
                     nxstandin::inspect::listing().c_str());
        cleanup();
        return 1;
    }
    size_t failed = 0;
    {
        const warningCaptureC capture(loadedCoreLibrary());
        for (size_t i = 0; i < options.files.size(); ++i) {
            failed += convertOne(options, i, capture) ? 0 : 1;
        }
    }
    std::printf("%zu converted, %zu failed\n", options.files.size() - failed, failed);
    std::fflush(stdout);
    cleanup();
    return failed == 0 ? 0 : 1;
}

// The catalogue's journal of the run, one line per call, for a caller in another process.
bool writeJournal(const std::string& file) {
    std::ofstream out(file);
    for (const std::string& line : kivocat::journal().lines()) {
        out << line << '\n';
    }
    if (!out.flush()) {
        std::fprintf(stderr, "nxhost: cannot write the journal to %s\n", file.c_str());
        return false;
    }
    return true;
}

} // namespace

int runConvert(const convertOptionsS& options) {
    defaultSetupFolder();
    if (!installCatalogue(options.catalogue)) {
        return 1;
    }
    void* module = dlopen(options.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "nxhost: cannot load %s: %s\n", options.plugin.c_str(), dlerror());
        kivocat::testctl::reset();
        return 1;
    }
    int code = runLoaded(module, options);
    if (!options.journal.empty() && !writeJournal(options.journal)) {
        code = 1;
    }
    // The catalogue and NX let go of the plug-in's objects and menu actions while their code is
    // still loaded (NX itself unloads a plug-in only when it ends).
    kivocat::testctl::reset();
    nxstandin::testctl::resetSession();
    (void)dlclose(module);
    return code;
}
