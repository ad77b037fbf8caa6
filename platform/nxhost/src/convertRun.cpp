// nxhost convert: the target made absolute (and made), the catalogue installed, the plug-in loaded
// and started (ufsta), one "ConvertFile" request per model file with the part files it wrote or
// kept (built again with --overwrite; with --export, the exports of the model's part), its
// errors when it failed and the creation warnings that tell a loss (levels 0 to 50, and those
// of a lighter level the plug-in marks as a loss) the plug-in logged, the total, and the plug-in
// ended (ufusr_cleanup) and unloaded.

#include "convertRun.h"
#include "exportRun.h"
#include "hostWords.h"
#include "modelParts.h"
#include "partRecords.h"
#include "pluginRun.h"
#include "targetFolder.h"
#include "targetPartFiles.h"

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
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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
// The record the plug-in writes after a warning of a lighter level (a detail skipped, a note)
// that tells a loss all the same: what the model asked for is not made, or made otherwise.
constexpr const char* kLossRecord = "Loss  =1";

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

// One creation warning: its line ("level <n>: <source>: <message>") and its message.
struct warningS {
    std::string line;
    std::string message;
};

// A reason shorter than this ("radius 0") is too short to tell that the error repeats it.
constexpr size_t kShortestRepeatedReason = 16;

// Whether the warning says again what the error of the failed file says: a feature NX refused
// is logged as a warning and thrown as the error with the same reason, worded around it apart
// ("Blend failed: 'B': REASON", "...; Blend failed: 'B'. Reason: REASON"). The warning repeats
// the error when the error holds its message, or the message from one of its ": " on.
bool repeatsError(const warningS& warning, const std::string& error) {
    const std::string& message = warning.message;
    size_t from = 0;
    for (;;) {
        const std::string reason = message.substr(from);
        if (reason.size() >= kShortestRepeatedReason && error.find(reason) != std::string::npos) {
            return true;
        }
        const size_t separator = message.find(": ", from);
        if (separator == std::string::npos) {
            return false;
        }
        from = separator + 2;
    }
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
    // The texts of the lines captured since the last restart, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        if (m_lines != nullptr) {
            m_lines(
                [](void* context, const kivoLogLineS* line) {
                    static_cast<std::vector<std::string>*>(context)->push_back(line->text);
                },
                &lines);
        }
        return lines;
    }
    // Each creation warning that tells a loss, in the order logged: one of level 0 to 50, or
    // one the plug-in marked as a loss (its level, kept as logged, says how much was lost).
    std::vector<warningS> warnings() const {
        const std::vector<std::string> lines = this->lines();
        std::vector<warningS> warnings;
        for (size_t i = 0; i + 2 < lines.size(); ++i) {
            if (lines[i].rfind("Level =", 0) != 0 || lines[i + 1].rfind("Source=", 0) != 0 ||
                lines[i + 2].rfind("Msg   =", 0) != 0) {
                continue;
            }
            const int level = std::atoi(lines[i].c_str() + 7);
            const bool marked = i + 3 < lines.size() && lines[i + 3] == kLossRecord;
            if (level <= kWorstWarningLevel || marked) {
                const std::string message = lines[i + 2].substr(7);
                warnings.push_back(
                    {std::to_string(level) + ": " + lines[i + 1].substr(7) + ": " + message,
                     message});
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

// The part of a conversion that names none (a native check-in): the part file of the model's
// stem among those it wrote or kept, else the first one written, else the first one kept.
std::string partOfUnnamedModel(const std::vector<std::string>& written,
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
// files it wrote and those of the model it found built before and kept, and the model's own
// part (its root document's part file; empty when the conversion named none).
struct requestOutcomeS {
    bool converted = false;
    std::string reason;
    std::vector<std::string> written;
    std::vector<std::string> kept;
    std::string modelPart;
    // The documents of the model and the part files they came to, as traced.
    std::vector<documentPartS> documents;
    // A native check-in of a part outside the target, which writes nothing: the part checked in.
    std::string checkedIn;
    // The folder an --overwrite built the model again in; it is gone once the file is done, so
    // the paths below it in the file's warnings and error are told as the target's.
    std::string rebuiltIn;
};

// The last document traced for the file that built it or found it (built: the outermost
// document that built it, an assembly after its members); null when none.
const documentPartS* documentOf(const requestOutcomeS& outcome, const std::string& file,
                                bool built) {
    const documentPartS* found = nullptr;
    for (const documentPartS& document : outcome.documents) {
        if (document.file == file && document.built == built) {
            found = &document;
        }
    }
    return found;
}

// The part files below the target that the request did not write: those of the model's part
// tree (the part first, then its components') and any other NX read from disk meanwhile. The tree
// is asked of NX only when parts of the target were loaded before the request (a member of
// them is then neither read nor written); otherwise every part of it was read or written.
std::vector<std::string> keptFiles(const std::string& target, const std::string& modelPart,
                                   bool loadedBefore, std::vector<std::string> read,
                                   const std::vector<std::string>& written) {
    if (!modelPart.empty() && !loadedBefore) {
        read.insert(read.begin(), modelPart);
    } else if (!modelPart.empty()) {
        std::vector<std::string> tree;
        for (const std::string& file : partFilesOfTree(modelPart)) {
            std::error_code error;
            if (fs::is_regular_file(file, error)) {
                tree.push_back(file);
            }
        }
        read.insert(read.begin(), tree.begin(), tree.end());
    }
    return keptPartFiles(read, target, written);
}

requestOutcomeS askToConvert(const convertOptionsS& options, const fs::path& source,
                             const warningCaptureC& capture) {
    requestOutcomeS outcome;
    // The session's lists of part files read and written then tell this request's alone.
    nxstandin::testctl::forgetPartFilesReadAndWritten();
    const bool loadedBefore = partsLoadedBelow(options.target);
    const kivocat::variantC request = kivocat::driver::convertRequest(
        options.native ? u"NATIVE" : u"META3DV2", kivocat::fromUtf8(source.string()),
        kivocat::fromUtf8(options.target), true);
    const kivocat::testctl::callResultS answer =
        kivocat::driver::appCall(u"ConvertFile", {request});
    int32_t result = 0;
    outcome.converted = answer.status == 0 && answer.result.toInt(&result) && result == 1;
    // Also of a failed conversion: what it wrote is not left for a retry to keep.
    outcome.written = writtenPartFiles(nxstandin::inspect::partFilesWritten(), options.target);
    if (!outcome.converted) {
        outcome.reason = errorsOf(request);
        if (answer.status != 0) {
            outcome.reason = answer.error ? kivocat::toUtf8(answer.error->description)
                                          : userText("the call failed", {});
        }
        return outcome;
    }
    const std::vector<std::string> lines = capture.lines();
    outcome.modelPart = modelPartFileNamed(lines);
    outcome.documents = documentPartFiles(lines);
    const std::vector<std::string> opened = nxstandin::inspect::partFilesOpened();
    outcome.kept =
        keptFiles(options.target, outcome.modelPart, loadedBefore, opened, outcome.written);
    // A native check-in writes nothing: the part it opened is checked in as it is, also one
    // inside the target (which is then no part built before).
    const auto checked = std::find(outcome.kept.begin(), outcome.kept.end(), source.string());
    if (options.native && outcome.written.empty() &&
        (checked != outcome.kept.end() ||
         (outcome.kept.empty() &&
          std::find(opened.begin(), opened.end(), source.string()) != opened.end()))) {
        outcome.checkedIn = source.string();
        if (checked != outcome.kept.end()) {
            outcome.kept.erase(checked);
        }
    }
    return outcome;
}

// For the tests of a killed run: a kill -9 of nxhost itself at the named moment, when the
// variable NXHOST_TEST_KILL_AT names it.
void testKillPoint(const char* moment) {
    const char* wanted = std::getenv("NXHOST_TEST_KILL_AT");
    if (wanted != nullptr && std::strcmp(wanted, moment) == 0) {
        std::fflush(stdout);
        (void)std::raise(SIGKILL);
    }
}

// Every occurrence of the path `from` in the text, replaced by `to`.
std::string withPathReplaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The warnings and error of a file built again in the rebuild folder, as the user finds the parts:
// a path below that folder (which goes with the file's end) becomes the same path in the target.
void toldAsOfTarget(const std::string& rebuildFolder, std::vector<warningS>* warnings,
                    std::string* reason) {
    const std::string target = fs::path(rebuildFolder).parent_path().string();
    for (warningS& warning : *warnings) {
        warning.line = withPathReplaced(warning.line, rebuildFolder, target);
        warning.message = withPathReplaced(warning.message, rebuildFolder, target);
    }
    *reason = withPathReplaced(*reason, rebuildFolder, target);
}

// The outcome of a rebuild in its folder, as of the target: paths below the folder become those
// of the target.
void placeInTarget(const rebuildFolderC& folder, requestOutcomeS* outcome) {
    for (std::vector<std::string>* files : {&outcome->written, &outcome->kept}) {
        for (std::string& file : *files) {
            file = folder.inTarget(file);
        }
    }
    for (documentPartS& document : outcome->documents) {
        document.file = folder.inTarget(document.file);
    }
    outcome->modelPart = folder.inTarget(outcome->modelPart);
}

bool isAmong(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}

// The kept part files an earlier model of this run built.
std::vector<std::string> keptFromThisRun(const requestOutcomeS& outcome, const runPartsT& run) {
    std::vector<std::string> files;
    for (const std::string& file : outcome.kept) {
        if (run.count(file) != 0) {
            files.push_back(file);
        }
    }
    return files;
}

// --overwrite: the model is converted again into a folder of its own inside the target, and when
// that builds every part found built before, the new parts replace the old ones by rename; else
// the file fails and the parts built before stay as they are, untouched all along.
requestOutcomeS rebuild(const convertOptionsS& options, const fs::path& source,
                        const requestOutcomeS& first, const warningCaptureC& capture,
                        const std::vector<std::string>& builtInRun) {
    const rebuildFolderC folder(options.target);
    requestOutcomeS outcome;
    if (folder.path().empty()) {
        outcome.reason = folder.error();
        return outcome;
    }
    // The run's own parts are found there as in the target, never built again from this model.
    if (const std::string problem = folder.placeFiles(builtInRun); !problem.empty()) {
        outcome.reason = problem;
        return outcome;
    }
    convertOptionsS inFolder = options;
    inFolder.target = folder.path();
    capture.restart();
    outcome = askToConvert(inFolder, source, capture);
    outcome.rebuiltIn = folder.path();
    if (!outcome.converted) {
        outcome.reason = (outcome.reason.empty() ? "" : outcome.reason + "\n") +
                         userText("the part files built before are kept as they were", {});
        outcome.written.clear(); // inside the rebuild folder, which goes with it
        return outcome;
    }
    for (const std::string& file : first.kept) {
        if (!isAmong(builtInRun, file) && !isAmong(outcome.written, folder.inFolder(file))) {
            outcome.converted = false;
            outcome.reason =
                userText("%1 was not built again; the part built before is kept", {file});
            outcome.written.clear();
            return outcome;
        }
    }
    // A part an earlier model of this run wrote is never replaced: it stays that model's.
    std::vector<std::string> replacing;
    std::vector<std::string> keptAgain;
    for (const std::string& file : outcome.written) {
        (isAmong(builtInRun, folder.inTarget(file)) ? keptAgain : replacing).push_back(file);
    }
    testKillPoint("rebuilt");
    if (!folder.replaceTargetFiles(replacing, outcome.modelPart, &outcome.reason)) {
        outcome.converted = false;
        outcome.written.clear();
        return outcome;
    }
    outcome.written = replacing;
    outcome.kept.insert(outcome.kept.end(), keptAgain.begin(), keptAgain.end());
    placeInTarget(folder, &outcome);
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

// This model's documents of a kept part file that say something else than the one an earlier
// model built it from: those that found it, else (a rebuild builds every part of the model
// beside the target) those that built it again there. Empty when the file is none such.
std::vector<documentPartS> otherTextsOf(const requestOutcomeS& outcome, const std::string& file,
                                        const std::optional<earlierBuilderS>& earlier) {
    std::vector<documentPartS> others;
    if (!earlier) {
        return others;
    }
    for (const bool built : {false, true}) {
        bool any = false;
        for (const documentPartS& document : outcome.documents) {
            if (document.file == file && document.built == built) {
                any = true;
                if (document.digest != earlier->builder.document.digest) {
                    others.push_back(document);
                }
            }
        }
        if (any) {
            break;
        }
    }
    return others;
}

// Where the earlier builder of a kept file built it: "built in this run from MODEL (line N)",
// or, by the note in the file, "built before from MODEL (line N)".
std::string builtFromText(const earlierBuilderS& earlier) {
    return userText(earlier.inThisRun ? "built in this run from %1 (line %2)"
                                      : "built before from %1 (line %2)",
                    {earlier.builder.model, earlier.builder.document.line});
}

// The items of a converted file's line: the part files written, then those kept (with a note
// when the model changed after the part was built, or when an earlier model, of this run or
// one before, built it from other text: the kept part is not built from this model), then a
// part checked in.
std::vector<std::string> partItems(const requestOutcomeS& outcome, const fs::path& model,
                                   const runPartsT& run, const std::string& target) {
    std::vector<std::string> items = outcome.written;
    for (const std::string& file : outcome.kept) {
        const std::optional<earlierBuilderS> earlier = earlierBuilder(file, run);
        if (!otherTextsOf(outcome, file, earlier).empty()) {
            items.push_back(inUserLanguage("kept") + ": " + file + ", " + builtFromText(*earlier));
            continue;
        }
        const std::string older = inUserLanguage("older than") + " " + model.filename().string() +
                                  "; " + inUserLanguage("--overwrite builds it again");
        items.push_back(inUserLanguage("kept") + ": " + file + ", " +
                        inUserLanguage("built before") +
                        (olderThan(file, model) ? " (" + older + ")" : ""));
    }
    if (!outcome.checkedIn.empty()) {
        items.push_back(userText("checked in: %1, as it is (the check-in writes no file into %2)",
                                 {outcome.checkedIn, target}));
    }
    return items;
}

// The warnings of the kept part files an earlier model, of this run or one before, built from
// other text.
std::vector<std::string> runPartWarnings(const requestOutcomeS& outcome, const runPartsT& run) {
    std::vector<std::string> warnings;
    for (const std::string& file : outcome.kept) {
        const std::optional<earlierBuilderS> earlier = earlierBuilder(file, run);
        for (const documentPartS& other : otherTextsOf(outcome, file, earlier)) {
            const builtInRunS& builder = earlier->builder;
            warnings.push_back(userText(
                earlier->inThisRun
                    ? "%1 was built in this run from %2 (line %3); the %4 of this model that "
                      "names it (line %5) was not read: the file shows the part of %2 (give it a "
                      "FILENAME of its own)"
                    : "%1 was built before from %2 (line %3); the %4 of this model that names it "
                      "(line %5) was not read: the file shows the part of %2 (give it a FILENAME "
                      "of its own, or --overwrite builds it from this model)",
                {file, builder.model, builder.document.line, other.keyword, other.line}));
        }
    }
    return warnings;
}

// Each part file the model wrote noted with the document that built it, for the runs after this
// one; the warning of a file that could not be noted.
std::vector<std::string> noteBuilders(const requestOutcomeS& outcome, const fs::path& source) {
    std::vector<std::string> warnings;
    for (const std::string& file : outcome.written) {
        if (const documentPartS* document = documentOf(outcome, file, true)) {
            const std::string problem = recordBuilder(file, {source.string(), *document});
            if (!problem.empty()) {
                warnings.push_back(userText("cannot note in %1 which model built it (%2): a later "
                                            "run keeps it as built before",
                                            {file, problem}));
            }
        }
    }
    return warnings;
}

// The part files the file wrote, recorded as this run's with the document that built each.
void recordRunParts(const requestOutcomeS& outcome, const std::string& model, runPartsT* run) {
    for (const std::string& file : outcome.written) {
        if (const documentPartS* document = documentOf(outcome, file, true)) {
            (*run)[file] = builtInRunS{model, *document};
        }
    }
}

// A converted file's parts and exports, or the reason the file fails after all: no part file
// written or kept, or a failed export.
bool finishConverted(const convertOptionsS& options, const fs::path& file,
                     const requestOutcomeS& outcome, const runPartsT& run,
                     std::vector<std::string>* items, std::string* reason) {
    if (outcome.written.empty() && outcome.kept.empty() && outcome.checkedIn.empty()) {
        *reason = userText("the conversion answered success but wrote no part file into %1 and "
                           "found none built before",
                           {options.target});
        return false;
    }
    *items = partItems(outcome, file, run, options.target);
    if (options.exports.empty()) {
        return true;
    }
    const std::string exportedPart = !outcome.modelPart.empty() ? outcome.modelPart
                                     : !outcome.checkedIn.empty()
                                         ? outcome.checkedIn
                                         : partOfUnnamedModel(outcome.written, outcome.kept, file);
    const exportOutcomeS exported = exportPart(exportedPart, options.target, options.exports);
    items->insert(items->end(), exported.files.begin(), exported.files.end());
    if (!exported.ok) {
        // The part files this conversion wrote stay, whatever the exports did: they are written.
        std::vector<std::string> written = outcome.written;
        written.insert(written.end(), exported.files.begin(), exported.files.end());
        *reason = userText("export of %1: %2", {exportedPart, exported.error}) + "\n" +
                  (written.empty() ? userText("no file was written", {})
                                   : userText("files written: %1", {joinedList(written)}));
    }
    return exported.ok;
}

// A line of a product's text that says where in the model it went wrong ("at FILE:LINE: KEYWORD
// "NAME""): its first word is nxhost's own and follows the user's language.
std::string locationInUserLanguage(const std::string& line) {
    return line.rfind("at ", 0) == 0 ? inUserLanguage("at") + line.substr(2) : line;
}

// A text of several lines as the continuation of a message line: later lines indented, the
// line ends and blanks at its end left out.
std::string indentedLines(std::string text) {
    text.erase(text.find_last_not_of(" \t\r\n") + 1);
    std::string indented;
    for (size_t begin = 0;;) {
        const size_t end = text.find('\n', begin);
        const std::string line =
            text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        indented += begin == 0 ? line : "\n  " + locationInUserLanguage(line);
        if (end == std::string::npos) {
            return indented;
        }
        begin = end + 1;
    }
}

std::string warningCount(size_t count) {
    return count == 0 ? ""
                      : " (" + std::to_string(count) + " " +
                            inUserLanguage(count == 1 ? "warning" : "warnings") + ")";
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

// Why the model is no file to read: a folder, a named pipe, a device or a socket stands there
// (a pipe or a device would be read without end); "" for a file or nothing (the conversion
// tells a missing file).
std::string modelKindProblem(const fs::path& source) {
    std::error_code error;
    const fs::file_status status = fs::status(source, error);
    const std::string path = source.string();
    switch (status.type()) {
    case fs::file_type::directory:
        return userText("the model %1 is a folder, not a file", {path});
    case fs::file_type::fifo:
        return userText("the model %1 is a named pipe (FIFO), not a file; it is not read", {path});
    case fs::file_type::character:
    case fs::file_type::block:
        return userText("the model %1 is a device, not a file; it is not read", {path});
    case fs::file_type::socket:
        return userText("the model %1 is a socket, not a file; it is not read", {path});
    default:
        break;
    }
    // The plug-in reads a "\" as a folder separator, as on Windows: a model whose name (or a
    // folder's) holds one as a character is a file it cannot name. One that is not there as
    // written is left to the conversion, which finds it where the separators lead.
    if (path.find('\\') != std::string::npos && fs::exists(status)) {
        return userText("the model %1 holds a backslash, which the plug-in reads as a folder "
                        "separator (as on Windows), so it cannot read the file; rename it "
                        "without one",
                        {path});
    }
    return "";
}

// The part files a failed conversion wrote, removed (its parts are closed by then): a retry
// would otherwise keep them as built before. One line each.
std::vector<std::string> removeWrittenByFailure(const requestOutcomeS& outcome) {
    std::vector<std::string> lines;
    for (const std::string& file : outcome.written) {
        std::error_code error;
        if (fs::remove(file, error)) {
            lines.push_back(userText(
                "removed %1, written by this failed conversion: a retry builds it again", {file}));
        }
    }
    return lines;
}

// The conversion of one model, built again with --overwrite where it kept parts that no earlier
// model of this run built.
requestOutcomeS convertModel(const convertOptionsS& options, const fs::path& source,
                             const warningCaptureC& capture, const runPartsT& run) {
    requestOutcomeS outcome = askToConvert(options, source, capture);
    if (!outcome.converted) {
        return outcome;
    }
    const std::vector<std::string> builtInRun = keptFromThisRun(outcome, run);
    if (options.overwrite && outcome.kept.size() > builtInRun.size()) {
        const requestOutcomeS first = outcome;
        outcome = rebuild(options, source, first, capture, builtInRun);
    }
    return outcome;
}

// One file: its progress line and the creation warnings that tell a loss, on success too; a
// failed file's error comes after its warnings (they tell what led to it), and a warning that
// only says again what the error says is left out.
fileResultE convertOne(const convertOptionsS& options, size_t index, const warningCaptureC& capture,
                       runPartsT* run) {
    const fs::path file = options.files[index];
    std::error_code error;
    const fs::path source = fs::absolute(file, error).lexically_normal();
    const std::string name = file.filename().string();
    std::printf("[%zu/%zu] %s ... ", index + 1, options.files.size(), name.c_str());
    std::fflush(stdout);
    capture.restart();
    const loadedPartsC loaded;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> notes;
    requestOutcomeS outcome;
    outcome.reason = modelKindProblem(source);
    if (outcome.reason.empty()) {
        outcome = convertModel(options, source, capture, *run);
    }
    if (outcome.converted) {
        notes = runPartWarnings(outcome, *run);
        const std::vector<std::string> unnoted = noteBuilders(outcome, source);
        notes.insert(notes.end(), unnoted.begin(), unnoted.end());
    }
    std::vector<std::string> items;
    std::string reason = outcome.reason;
    const bool ok =
        outcome.converted && finishConverted(options, source, outcome, *run, &items, &reason);
    std::vector<warningS> warnings = capture.warnings();
    if (!outcome.rebuiltIn.empty()) {
        toldAsOfTarget(outcome.rebuiltIn, &warnings, &reason);
    }
    if (ok) {
        std::printf("ok%s: %s (%.2f s)\n", warningCount(warnings.size() + notes.size()).c_str(),
                    visibleText(joinedList(items)).c_str(), secondsSince(start));
    } else {
        std::printf("%s (%.2f s)\n", inUserLanguage("failed").c_str(), secondsSince(start));
        warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                      [&](const warningS& w) { return repeatsError(w, reason); }),
                       warnings.end());
    }
    for (const warningS& warning : warnings) {
        std::printf("%s: %s %s\n", name.c_str(), inUserLanguage("warning level").c_str(),
                    visibleText(indentedLines(warning.line)).c_str());
    }
    for (const std::string& note : notes) {
        std::printf("%s: %s: %s\n", name.c_str(), inUserLanguage("warning").c_str(),
                    visibleText(note).c_str());
    }
    loaded.closeLoadedSince();
    if (options.journal.empty()) {
        // Nobody reads the catalogue's journal of this file: a long batch keeps none of it.
        kivocat::journal().clear();
    }
    // Nor the records of the file's contexts once they are back at rest.
    kivocat::testctl::forgetFinishedContexts();
    if (outcome.converted) {
        // Also when its export failed: the parts are there, and the run's own.
        recordRunParts(outcome, file.string(), run);
    }
    if (!ok) {
        std::printf("%s: %s: %s\n", name.c_str(), inUserLanguage("error").c_str(),
                    reason.empty() ? inUserLanguage("(no reason given)").c_str()
                                   : visibleText(indentedLines(reason)).c_str());
        if (!outcome.converted) {
            for (const std::string& line : removeWrittenByFailure(outcome)) {
                std::printf("%s: %s\n", name.c_str(), visibleText(line).c_str());
            }
        }
        return fileResultE::failed;
    }
    return outcome.written.empty() ? fileResultE::kept : fileResultE::converted;
}

// "2 converted, 0 failed", with the files whose parts were all kept counted apart when there are
// any ("1 converted, 1 kept, 0 failed"): a kept part was not converted by this run.
void printTotal(const fileCountsT& counts) {
    const size_t kept = counts[size_t(fileResultE::kept)];
    const std::string keptText =
        kept == 0 ? "" : ", " + std::to_string(kept) + " " + inUserLanguage("kept");
    std::printf("%zu %s%s, %zu %s\n", counts[size_t(fileResultE::converted)],
                inUserLanguage("converted").c_str(), keptText.c_str(),
                counts[size_t(fileResultE::failed)], inUserLanguage("failed").c_str());
}

int runLoaded(void* module, const convertOptionsS& options) {
    auto start = reinterpret_cast<entryFn>(dlsym(module, "ufsta"));
    auto cleanup = reinterpret_cast<cleanupFn>(dlsym(module, "ufusr_cleanup"));
    if (start == nullptr || cleanup == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("%1 exports no ufsta or ufusr_cleanup", {options.plugin}).c_str());
        return 1;
    }
    int code = 0;
    start(nullptr, &code, 0);
    if (kivocat::driver::application().isEmpty()) {
        std::fprintf(stderr, "nxhost: %s\n%s", userText("the plug-in did not start:", {}).c_str(),
                     nxstandin::inspect::listing().c_str());
        cleanup();
        return 1;
    }
    fileCountsT counts{};
    {
        const warningCaptureC capture(loadedCoreLibrary());
        runPartsT run;
        for (size_t i = 0; i < options.files.size(); ++i) {
            ++counts[size_t(convertOne(options, i, capture, &run))];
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
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("the target %1 is not a folder", {folder.string()}).c_str());
        return false;
    }
    if (!fs::exists(status) && !fs::create_directories(folder, error) && error) {
        std::fprintf(
            stderr, "nxhost: %s\n",
            userText("cannot make the target folder %1: %2", {folder.string(), error.message()})
                .c_str());
        return false;
    }
    // "out/" and "out" name one folder; the part files below it are compared by their paths.
    *target = folder.has_filename() ? folder.string() : folder.parent_path().string();
    return true;
}

// The target locked for this run, writable, and tidied of what a run killed in it left (each
// thing done told on a line of its own); false, with the system's reason written, when the
// folder cannot be locked or written into.
bool holdTarget(const targetFolderLockC& lock, const std::string& target) {
    std::string problem = lock.error();
    if (problem.empty()) {
        problem = writeProblem(target);
    }
    if (!problem.empty()) {
        std::fprintf(
            stderr, "nxhost: %s\n",
            userText("cannot write into the target folder %1: %2", {target, problem}).c_str());
        return false;
    }
    for (const std::string& line : tidyAfterInterruptedRun(target)) {
        std::printf("nxhost: %s\n", line.c_str());
    }
    return true;
}

// The catalogue's journal of the run, one line per call, for a caller in another process.
bool writeJournal(const std::string& file) {
    std::ofstream out(file);
    for (const std::string& line : kivocat::journal().lines()) {
        out << line << '\n';
    }
    if (!out.flush()) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("cannot write the journal to %1", {file}).c_str());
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
    // Held to the end: a second run into the folder waits for this one.
    const targetFolderLockC lock(options.target);
    if (!holdTarget(lock, options.target)) {
        return 1;
    }
    // What this run leaves in flight there, if it is killed, the next run tidies: it finds this.
    const runRecordC record(options.target);
    if (!record.error().empty()) {
        std::fprintf(stderr, "nxhost: %s\n", record.error().c_str());
        return 1;
    }
    defaultSessionVariables();
    if (!loadCustomerDefaults() || !installCatalogue(options.catalogue)) {
        return 1;
    }
    void* module = dlopen(options.plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("cannot load %1: %2", {options.plugin, dlerror()}).c_str());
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
