// The start.env files of the environment store: where they are searched, who may have written
// them, how their lines are read, and their grammar of headers and section bodies.

#include "runtime/base/fileTrust.h"
#include "runtime/base/internal/textConversion.h"
#include "runtime/base/modulesGlobal.h"
#include "runtime/base/mzSysTables.h"
#include "runtime/base/runtimeNote.h"
#include "runtime/base/textSearch.h"
#include "runtime/base/variableExpansion.h"

#include "os/osEnvironment.h"
#include "os/osFile.h"

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

constexpr int32_t kAllSources = 255;
constexpr size_t kDeepestInclude = 16;
constexpr size_t kAll = static_cast<size_t>(-1);

// QUENTAR_NOSTARTENV counts when its integer value is 1 ("1", "01"; not "2" or "yes").
bool isStartEnvSwitchedOff() {
    std::optional<std::string> value = osGetEnvironmentVariable("QUENTAR_NOSTARTENV");
    if (!value) {
        return false;
    }
    errno = 0;
    long number = std::strtol(value->c_str(), nullptr, 10);
    return errno == 0 && number == 1;
}

// The argument of a header: the text behind the marker up to the first ")]", taken from the
// line as it was written. Nothing when ")]" is missing or the argument is empty.
std::optional<std::u16string> headerArgument(std::u16string_view line, std::u16string_view marker) {
    size_t close = line.find(u")]", marker.size());
    if (close == std::u16string_view::npos || close == marker.size()) {
        return std::nullopt;
    }
    return std::u16string(line.substr(marker.size(), close - marker.size()));
}

// Whether a lower-cased value matches a lower-cased "[environs(" pattern.
bool matchesPattern(std::u16string_view value, std::u16string_view pattern) {
    if (pattern == u"*") {
        return true;
    }
    if (pattern.size() > 1 && pattern.front() == u'*') {
        return endsWithText(value, pattern.substr(1));
    }
    if (!pattern.empty() && pattern.back() == u'*') {
        return startsWithText(value, pattern.substr(0, pattern.size() - 1));
    }
    return value == pattern;
}

bool environsConditionHolds(std::u16string_view argument) {
    size_t equals = argument.find(u'=');
    if (equals == std::u16string_view::npos || equals == 0) {
        return false;
    }
    std::optional<std::string> value = osGetEnvironmentVariableIgnoringCase(
        baseText::toPlatform(argument.substr(0, equals)).c_str());
    std::u16string current = loweredText(baseText::fromPlatform(value.value_or("")));
    return matchesPattern(current, argument.substr(equals + 1));
}

} // namespace

enum class startEnvReadE { NotRead, Untrusted, Read };

// Parses one start.env file and the files it includes into the store's start.env table. Keeps
// the chain of files being read, so that an include cycle ends. Used under the environment
// lock by one thread.
class startEnvParserC {
public:
    explicit startEnvParserC(mzSysTables* store) : m_store(store) {}

    // Reads the file when it may be trusted; a skipped file gets a note.
    startEnvReadE read(std::u16string_view filePath, std::string* bytes);
    // Parses a file that read() answered Read for.
    void parse(std::u16string_view filePath, std::string_view bytes);

private:
    // Acts on a line read outside a body; answers whether a body follows.
    bool actOnHeader(std::u16string_view line);
    void include(std::u16string_view path);
    void define(std::u16string_view line, std::u16string_view filePath);

    mzSysTables* m_store;
    std::vector<std::string> m_openFiles; // canonical paths of the files being read
};

startEnvReadE startEnvParserC::read(std::u16string_view filePath, std::string* bytes) {
    osFileInfoS info{};
    if (!osReadFile(baseText::toPlatform(filePath).c_str(), bytes, &info)) {
        // A FIFO or folder in the file's place is passed over as if there were no file.
        if (info.m_exists && !info.m_isRegular) {
            runtimeNote(kRuntimeErrorLevel, u"start.env skipped: " + std::u16string(filePath) +
                                                u" is not a regular file");
        }
        return startEnvReadE::NotRead;
    }
    // The file decides where native code is loaded from.
    std::u16string reason = untrustedReason(info);
    if (!reason.empty()) {
        runtimeNote(kRuntimeErrorLevel,
                    u"start.env skipped: " + std::u16string(filePath) + u" " + reason);
        return startEnvReadE::Untrusted;
    }
    return startEnvReadE::Read;
}

void startEnvParserC::parse(std::u16string_view filePath, std::string_view bytes) {
    m_openFiles.push_back(osCanonicalPath(baseText::toPlatform(filePath).c_str()));
    bool inBody = false;
    size_t position = 0;
    std::string raw;
    while (readStartEnvLine(bytes, &position, &raw)) {
        std::u16string line = baseText::fromPlatform(raw);
        if (inBody) {
            if (line.empty() || line[0] == u';' || line[0] == u'#') {
                continue;
            }
            if (line[0] != u'[') {
                define(line, filePath);
                continue;
            }
        }
        inBody = actOnHeader(line);
    }
    m_openFiles.pop_back();
}

bool startEnvParserC::actOnHeader(std::u16string_view line) {
    // Markers compare without letter case; paths keep theirs, as file names here have case.
    std::u16string marker = loweredText(line);
    if (startsWithText(marker, u"[environs]")) {
        return true;
    }
    if (startsWithText(marker, u"[exists(")) {
        std::optional<std::u16string> path = headerArgument(line, u"[exists(");
        return path &&
               osPathExists(baseText::toPlatform(expandReferences(*path, kAllSources)).c_str());
    }
    if (startsWithText(marker, u"[include(")) {
        if (std::optional<std::u16string> path = headerArgument(line, u"[include(")) {
            include(expandReferences(*path, kAllSources));
        }
        return false;
    }
    if (startsWithText(marker, u"[environs(")) {
        std::optional<std::u16string> condition = headerArgument(marker, u"[environs(");
        return condition && environsConditionHolds(*condition);
    }
    return false;
}

void startEnvParserC::include(std::u16string_view path) {
    std::string canonical = osCanonicalPath(baseText::toPlatform(path).c_str());
    if (canonical.empty()) {
        return; // a missing include is skipped silently
    }
    for (const std::string& open : m_openFiles) {
        if (open == canonical) {
            runtimeNote(kRuntimeErrorLevel, u"start.env include skipped: " + std::u16string(path) +
                                                u" is already being read (include cycle)");
            return;
        }
    }
    if (m_openFiles.size() >= kDeepestInclude) {
        runtimeNote(kRuntimeErrorLevel, u"start.env include skipped: " + std::u16string(path) +
                                            u" is nested too deeply");
        return;
    }
    std::string bytes;
    if (read(path, &bytes) == startEnvReadE::Read) {
        parse(path, bytes);
    }
}

void startEnvParserC::define(std::u16string_view line, std::u16string_view filePath) {
    size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) {
        return;
    }
    std::u16string_view name = line.substr(0, equals);
    m_store->m_startEnv.set(name, line.substr(equals + 1));
    if (compareText(name, u"QUENTAR", true) == 0) {
        m_store->m_quentarSource = filePath;
    }
}

bool readStartEnvLine(std::string_view bytes, size_t* position, std::string* line) {
    line->clear();
    if (*position >= bytes.size()) {
        return false;
    }
    while (*position < bytes.size()) {
        char byte = bytes[(*position)++];
        if (byte == '\n') {
            return true;
        }
        if (byte != '\r') {
            line->push_back(byte);
        }
    }
    return true;
}

bool parseStartEnvFile(std::u16string_view filePath, mzSysTables* store) {
    mzCriticalSectionGuardC guard(environmentLock());
    startEnvParserC parser(store);
    std::string bytes;
    if (parser.read(filePath, &bytes) != startEnvReadE::Read) {
        return false;
    }
    parser.parse(filePath, bytes);
    return true;
}

bool loadStartEnvFromPath(std::u16string_view path, mzSysTables* store) {
    // A network path keeps its two leading backslashes, and the search never tries the
    // folder directly under the server name.
    std::u16string normalised(path);
    size_t stop = std::u16string::npos;
    size_t from = startsWithText(normalised, u"\\\\") ? 2 : 0;
    replaceTextInPlace(&normalised, u"\\", u"/", from, kAll, true);
    if (from == 2) {
        stop = normalised.find(u'/', 2);
    }
    mzCriticalSectionGuardC guard(environmentLock());
    startEnvParserC parser(store);
    for (;;) {
        size_t separator = normalised.rfind(u'/');
        if (separator == std::u16string::npos || separator == stop) {
            return false;
        }
        std::u16string candidate = normalised.substr(0, separator + 1) + u"start.env";
        normalised.resize(separator);
        std::string bytes;
        startEnvReadE read = parser.read(candidate, &bytes);
        if (read == startEnvReadE::NotRead) {
            continue;
        }
        if (read == startEnvReadE::Untrusted) {
            return false; // the nearest file was found: none further up may stand in for it
        }
        store->startEnvTable().set(u"DirOfThisFile", normalised);
        parser.parse(candidate, bytes);
        return true;
    }
}

void loadStartEnvironmentFrom(mzSysTables* store, std::u16string_view pluginPath) {
    if (store->m_startEnvLoaded.load()) {
        return;
    }
    mzCriticalSectionGuardC guard(environmentLock());
    if (store->m_startEnvLoaded.load()) {
        return;
    }
    store->m_startEnvLoaded.store(true);
    if (isStartEnvSwitchedOff()) {
        return;
    }
    loadStartEnvFromPath(pluginPath, store);
    std::u16string installFolder;
    if (store->m_startEnv.get(u"QUENTAR_INSTALLDIR", &installFolder)) {
        loadStartEnvFromPath(installFolder, store);
    }
    std::u16string quentar;
    if (store->m_startEnv.get(u"QUENTAR", &quentar)) {
        runtimeNote(kRuntimeNoteLevel,
                    u"QUENTAR=" + quentar + u" defined by " + store->m_quentarSource);
    }
}

void loadStartEnvironment(mzSysTables* store) {
    loadStartEnvironmentFrom(store, ownModulePath());
}
