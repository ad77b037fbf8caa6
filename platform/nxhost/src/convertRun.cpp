// nxhost convert: the target made absolute (and made), the catalogue installed, the plug-in loaded
// and started (ufsta), one "ConvertFile" request per model file with the part files it wrote or
// kept (built again with --overwrite; with --export, the exports of the model's part), its
// errors when it failed and the creation warnings of levels 0 to 50 the plug-in logged, the
// total, and the plug-in ended (ufusr_cleanup) and unloaded.

#include "convertRun.h"
#include "exportRun.h"
#include "partFileStamps.h"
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
#include "uf_part.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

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

std::string joinedList(const std::vector<std::string>& items) {
    std::string list;
    for (const std::string& item : items) {
        list += (list.empty() ? "" : ", ") + item;
    }
    return list;
}

// The part the model became: the part file of the model's stem among those it wrote or kept (an
// assembly's own part, not a member's), else the first one written, else the first one kept.
std::string partOfModel(const std::vector<std::string>& written,
                        const std::vector<std::string>& kept, const fs::path& model) {
    for (const std::vector<std::string>* files : {&written, &kept}) {
        for (const std::string& path : *files) {
            if (fs::path(path).stem() == model.stem()) {
                return path;
            }
        }
    }
    return written.empty() ? kept.front() : written.front();
}

std::string errorsOf(const kivocat::variantC& request) {
    const kivocat::testctl::callResultS errors =
        kivocat::testctl::call(request, u"Item", {kivocat::variantC(u"errors")});
    std::u16string text;
    return errors.status == 0 && errors.result.toText(&text) ? kivocat::toUtf8(text) : "";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What one "ConvertFile" request gave: whether it answered 1, the reason when not, the part
// files it wrote and those it found built before and kept.
struct requestOutcomeS {
    bool converted = false;
    std::string reason;
    std::vector<std::string> written;
    std::vector<std::string> kept;
};

requestOutcomeS askToConvert(const convertOptionsS& options, const fs::path& source) {
    requestOutcomeS outcome;
    const partStampsT before = partFilesBelow(options.target);
    const size_t readBefore = nxstandin::inspect::partFilesOpened().size();
    const kivocat::variantC request = kivocat::driver::convertRequest(
        options.native ? u"NATIVE" : u"META3DV2", kivocat::fromUtf8(source.string()),
        kivocat::fromUtf8(options.target), true);
    const kivocat::testctl::callResultS answer =
        kivocat::driver::appCall(u"ConvertFile", {request});
    int32_t result = 0;
    outcome.converted = answer.status == 0 && answer.result.toInt(&result) && result == 1;
    if (!outcome.converted) {
        outcome.reason = errorsOf(request);
        if (answer.status != 0) {
            outcome.reason =
                answer.error ? kivocat::toUtf8(answer.error->description) : "the call failed";
        }
        return outcome;
    }
    outcome.written = changedPartFiles(before, partFilesBelow(options.target));
    const std::vector<std::string> read = nxstandin::inspect::partFilesOpened();
    outcome.kept = keptPartFiles(std::vector<std::string>(read.begin() + readBefore, read.end()),
                                 options.target, outcome.written);
    return outcome;
}

// --overwrite: the parts found built before are moved aside and the model converted again; when
// the rebuild does not write them again, they are put back and the file fails.
requestOutcomeS rebuild(const convertOptionsS& options, const fs::path& source,
                        const requestOutcomeS& first, const warningCaptureC& capture) {
    setAsideFilesC aside;
    requestOutcomeS outcome;
    if (!aside.setAside(first.kept, &outcome.reason)) {
        return outcome;
    }
    capture.restart();
    outcome = askToConvert(options, source);
    if (!outcome.converted) {
        outcome.reason = (outcome.reason.empty() ? "" : outcome.reason + "\n") +
                         "the part files built before are put back";
    }
    for (const std::string& file : first.kept) {
        if (outcome.converted && std::find(outcome.written.begin(), outcome.written.end(), file) ==
                                     outcome.written.end()) {
            outcome.converted = false;
            outcome.reason = file + " was not built again; the part built before is kept";
        }
    }
    if (outcome.converted) {
        aside.discard();
    }
    return outcome;
}

// Whether the part file was last written before the model file: a part kept then does not show
// what the model says now.
bool olderThan(const std::string& part, const fs::path& model) {
    std::error_code error;
    const fs::file_time_type partTime = fs::last_write_time(part, error);
    if (error) {
        return false;
    }
    const fs::file_time_type modelTime = fs::last_write_time(model, error);
    return !error && partTime < modelTime;
}

// The items of a converted file's line: the part files written, then those kept (with a note
// when the model changed after the part was built: the kept part is not built from it).
std::vector<std::string> partItems(const requestOutcomeS& outcome, const fs::path& model) {
    std::vector<std::string> items = outcome.written;
    for (const std::string& file : outcome.kept) {
        items.push_back("kept: " + file + ", built before" +
                        (olderThan(file, model) ? " (older than " + model.filename().string() +
                                                      "; --overwrite builds it again)"
                                                : ""));
    }
    return items;
}

// A converted file's parts and exports, or the reason the file fails after all: no part file
// written or kept, or a failed export.
bool finishConverted(const convertOptionsS& options, const fs::path& file,
                     const requestOutcomeS& outcome, std::vector<std::string>* items,
                     std::string* reason) {
    if (outcome.written.empty() && outcome.kept.empty()) {
        *reason = "the conversion answered success but wrote no part file into " + options.target +
                  " and found none built before";
        return false;
    }
    *items = partItems(outcome, file);
    if (options.exports.empty()) {
        return true;
    }
    const std::string exportedPart = partOfModel(outcome.written, outcome.kept, file);
    const exportOutcomeS exported = exportPart(exportedPart, options.target, options.exports);
    items->insert(items->end(), exported.files.begin(), exported.files.end());
    if (!exported.ok) {
        *reason = "export of " + exportedPart + ": " + exported.error;
    }
    return exported.ok;
}

// A text of several lines as the continuation of a message line: later lines indented, the
// line ends and blanks at its end left out.
std::string indentedLines(std::string text) {
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3)) {
        text.replace(at, 1, "\n  ");
    }
    return text;
}

std::string warningCount(size_t count) {
    return count == 0 ? ""
                      : " (" + std::to_string(count) + (count == 1 ? " warning)" : " warnings)");
}

// The parts loaded in the session when a file's conversion starts. A batch holds no part of a
// file once its line is written: the parts loaded since (built, kept and opened for the exports,
// with their components) are closed, so each model of a long batch costs what the first did.
class loadedPartsC {
public:
    loadedPartsC() : m_before(loadedParts()) {}

    void closeLoadedSince() const {
        for (const tag_t part : loadedParts()) {
            // A part closed with an assembly before it answers an error here, as it should.
            if (std::find(m_before.begin(), m_before.end(), part) == m_before.end()) {
                (void)UF_PART_close(part, 1, 1);
            }
        }
    }

private:
    static std::vector<tag_t> loadedParts() {
        std::vector<tag_t> parts;
        for (NXOpen::BasePart* part : NXOpen::Session::GetSession()->Parts()->ToArray()) {
            parts.push_back(part->Tag());
        }
        return parts;
    }

    std::vector<tag_t> m_before;
};

// What became of one file: converted (a part file written), kept (every part built before and
// nothing written) or failed.
enum class fileResultE { converted, kept, failed };
// How many files came to each result, by fileResultE.
using fileCountsT = std::array<size_t, 3>;

// One file: its progress line, the error line of a failure and its creation warnings of levels
// 0 to 50, on success too.
fileResultE convertOne(const convertOptionsS& options, size_t index,
                       const warningCaptureC& capture) {
    const fs::path file = options.files[index];
    std::error_code error;
    const fs::path source = fs::absolute(file, error).lexically_normal();
    const std::string name = file.filename().string();
    std::printf("[%zu/%zu] %s ... ", index + 1, options.files.size(), name.c_str());
    std::fflush(stdout);
    capture.restart();
    const loadedPartsC loaded;
    const auto start = std::chrono::steady_clock::now();
    requestOutcomeS outcome = askToConvert(options, source);
    if (outcome.converted && options.overwrite && !outcome.kept.empty()) {
        outcome = rebuild(options, source, outcome, capture);
    }
    std::vector<std::string> items;
    std::string reason = outcome.reason;
    const bool ok = outcome.converted && finishConverted(options, source, outcome, &items, &reason);
    const std::vector<std::string> warnings = capture.warnings();
    if (ok) {
        std::printf("ok%s: %s (%.2f s)\n", warningCount(warnings.size()).c_str(),
                    joinedList(items).c_str(), secondsSince(start));
    } else {
        std::printf("failed (%.2f s)\n", secondsSince(start));
        std::printf("%s: error: %s\n", name.c_str(),
                    reason.empty() ? "(no reason given)" : indentedLines(reason).c_str());
    }
    for (const std::string& warning : warnings) {
        std::printf("%s: warning %s\n", name.c_str(), indentedLines(warning).c_str());
    }
    loaded.closeLoadedSince();
    if (!ok) {
        return fileResultE::failed;
    }
    return outcome.written.empty() ? fileResultE::kept : fileResultE::converted;
}

// "2 converted, 0 failed", with the files whose parts were all kept counted apart when there are
// any ("1 converted, 1 kept, 0 failed"): a kept part was not converted by this run.
void printTotal(const fileCountsT& counts) {
    const size_t kept = counts[size_t(fileResultE::kept)];
    const std::string keptText = kept == 0 ? "" : ", " + std::to_string(kept) + " kept";
    std::printf("%zu converted%s, %zu failed\n", counts[size_t(fileResultE::converted)],
                keptText.c_str(), counts[size_t(fileResultE::failed)]);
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
    fileCountsT counts{};
    {
        const warningCaptureC capture(loadedCoreLibrary());
        for (size_t i = 0; i < options.files.size(); ++i) {
            ++counts[size_t(convertOne(options, i, capture))];
        }
    }
    printTotal(counts);
    std::fflush(stdout);
    cleanup();
    return counts[size_t(fileResultE::failed)] == 0 ? 0 : 1;
}

// The target as an absolute folder (taken from the working folder when relative), made with its
// parents when missing; false, with the reason written, when it names something else or cannot
// be made.
bool prepareTarget(std::string* target) {
    std::error_code error;
    const fs::path folder = fs::absolute(*target, error).lexically_normal();
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        std::fprintf(stderr, "nxhost: the target %s is not a folder\n", folder.c_str());
        return false;
    }
    if (!fs::exists(status) && !fs::create_directories(folder, error) && error) {
        std::fprintf(stderr, "nxhost: cannot make the target folder %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    // "out/" and "out" name one folder; the part files below it are compared by their paths.
    *target = folder.has_filename() ? folder.string() : folder.parent_path().string();
    return true;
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

int runConvert(const convertOptionsS& given) {
    convertOptionsS options = given;
    if (!prepareTarget(&options.target)) {
        return 1;
    }
    defaultSessionVariables();
    if (!loadCustomerDefaults() || !installCatalogue(options.catalogue)) {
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
