// The base log: line formatting, the record texts, and the append with its retry protocol.

#include "runtime/base/baselog.h"

#include "runtime/base/internal/textConversion.h"

#include "os/osEnvironment.h"
#include "os/osFile.h"
#include "os/osModule.h"
#include "os/osThread.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Appends diagnostic lines as little-endian UTF-16 to the file named by an environment variable,
// and does nothing when that variable is unset or empty. The singleton and clean-up records are
// formatted as platform text, converted, and handed to baselog_message, which adds the process and
// thread numbers and passes the bytes to appendLine. No state is kept between calls: the variable
// is read again and the file opened again for each line.
constexpr size_t kLongestText = 4070;
constexpr size_t kLongestTypeName = 2047;
constexpr size_t kLongestModulePath = 259;
constexpr int kOpenAttempts = 6;
constexpr uint32_t kRetryStepMilliseconds = 100;

std::optional<std::string> logFileName() {
    std::optional<std::string> name = osGetEnvironmentVariable("ENABLE_BASELOG");
    if (!name || name->empty()) {
        return std::nullopt;
    }
    return name;
}

// printf-style formatting into a buffer of the size the text needs.
__attribute__((format(printf, 1, 2))) std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    // The first pass only measures, and it uses up the argument list it is given; the copy leaves
    // the original intact for the second pass.
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        // The extra one is for the terminating null, which lands on the string's own terminator. A
        // negative length, meaning a format error, skips this and gives empty text.
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

std::string littleEndianBytes(std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        // Low byte first, by arithmetic and not by copying memory, so the file is the same on
        // every host: u'A' (0x0041) is written as 41 00.
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The file is opened for each line and held exclusively while it is written; a writer that
// finds it held sleeps 500, 400, 300, 200, 100 and 0 ms between its six attempts.
void appendLine(const std::string& fileName, const std::string& bytes) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        int32_t file = osOpenExclusiveAppend(fileName.c_str());
        if (file >= 0) {
            // A short write loses the rest of this line only; the log is diagnostic.
            (void)osWriteFile(file, bytes.data(), bytes.size());
            osCloseFile(file);
            return;
        }
        // Blocks the calling thread, for 1500 ms in total if all attempts fail (500 + 400 + 300 +
        // 200 + 100 + 0). The line is then dropped without any report.
        osSleep(static_cast<uint32_t>(kOpenAttempts - 1 - attempt) * kRetryStepMilliseconds);
    }
}

std::string baseFileName(const std::string& path) {
    size_t separator = path.find_last_of("/\\");
    // Either separator counts, whichever comes last; a path that ends in one gives an empty name.
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

bool baselog_enabled() {
    return logFileName().has_value();
}

void baselog_message(std::u16string_view text) {
    std::optional<std::string> fileName = logFileName();
    if (!fileName) {
        return;
    }
    std::u16string line = baseText::fromPlatform(
        formatText("[%10d][%10d] ", static_cast<int32_t>(osCurrentProcessId()),
                   static_cast<int32_t>(osCurrentThreadId())));
    // The limit applies to the text without its prefix. 4070 units are still written whole; at
    // 4071 the failure text replaces all of it, and nothing is cut short.
    line += text.size() > kLongestText ? u"baselog_message(): LOG FAILURE" : text;
    line += u'\n';
    appendLine(*fileName, littleEndianBytes(line));
}

void baselog_singleton_changed(const char* typeName, const void* codeAddress, int32_t priority,
                               int32_t phase) {
    // Leaves early so that a disabled log costs no path lookups or formatting; baselog_message
    // tests the variable again for itself.
    if (!baselog_enabled()) {
        return;
    }
    std::string executable = osExecutablePath();
    if (std::strlen(typeName) > kLongestTypeName) {
        baselog_message(u"baselog_singleton_changed(): LOG FAILURE");
    }
    std::string module = baseFileName(osModulePathOfAddress(codeAddress));
    // An address with no known module path gives an empty name, which would leave a blank in the
    // record.
    if (module.empty()) {
        module = "(unknown module)";
    }
    std::string record;
    // Phase 0 is instantiated and 1 is destroying; any other value is recorded as destroyed. The
    // field of 11 holds every 32-bit priority, down to -2147483648, so the columns stay aligned.
    if (phase == 0) {
        record = formatText("[%11d] SINGLETON INSTANTIATED %s [%s, %s]", priority, typeName,
                            executable.c_str(), module.c_str());
    } else if (phase == 1) {
        record = formatText("[%11d] SINGLETON DESTROYING %s [%s, %s]", priority, typeName,
                            executable.c_str(), module.c_str());
    } else {
        record = formatText("[%11d] SINGLETON DESTROYED    %s [%s, %s]", priority, typeName,
                            executable.c_str(), module.c_str());
    }
    baselog_message(baseText::fromPlatform(record));
}

void baselog_global_cleanup(std::u16string_view modulePath) {
    if (!baselog_enabled()) {
        return;
    }
    if (modulePath.size() > kLongestModulePath) {
        baselog_message(u"baselog_global_cleanup(): LOG FAILURE");
    }
    // The blank brackets stand where singleton records carry the priority, and the padding puts
    // the path in the column of an instantiated singleton's type name.
    baselog_message(baseText::fromPlatform(formatText("[           ] GLOBAL CLEANUP OF      %s",
                                                      baseText::toPlatform(modulePath).c_str())));
}
