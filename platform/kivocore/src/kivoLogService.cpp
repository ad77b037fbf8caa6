// The core library's log service. Thresholds per channel come from the environment variable
// KIVOCORE_LOG_LEVELS ("name=level" entries separated by ',' or ';', "*" for every other
// channel; without one, 100000, which writes nothing), lines go to the file named by
// KIVOCORE_LOG_FILE (appended) or to stderr, or, while a test captures, to the capture. A NUL of
// a text is written as "\u{0}" and the line goes on after it.

#include "internal/kivoLogService.h"

#include "internal/kivoObjectParts.h"
#include "internal/kivoStringService.h"
#include "kivocore/kivoServiceObjectT.h"
#include "kivocore/kivoTestControls.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Keeps a threshold for each log channel and writes finished lines to one sink. readLevel
// remembers a channel's record with a copy of its name and stores the threshold in that record;
// from then on configure and setThreshold push changes into the kept records until detachChannel
// forgets them. writeMessage first turns the text into UTF-8, then takes the one mutex of logState
// and hands the line to write, which picks capture, file or stderr. The test controls at the end
// take the same mutex, because the state's own methods do not lock.
constexpr int32_t kQuietThreshold = 100000;

// Collects the UTF-8 bytes of one text; lives on the caller's stack.
class utf8CollectorC final : public mzIByteReceiver {
public:
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        if (!kivoIsIdentity(iid, "mzIUnknown") && !kivoIsIdentity(iid, "mzIByteReceiver")) {
            return 1;
        }
        kivoHandOut(out, this);
        return 0;
    }
    // The collector is not counted: its life is that of the stack frame in utf8OfHandle, so nobody
    // may keep a reference to it after toUtf8 returns.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t append(const char* data, int32_t length) override {
        if (data != nullptr && length > 0) {
            m_text.append(data, size_t(length));
        }
        return 0;
    }
    std::string m_text;
};

// The UTF-8 bytes of a text with each NUL written as "\\u{0}": a line is handed on and written
// as a C string, which would end at the NUL and lose the rest of the line.
std::string utf8OfHandle(const mzStringHandle* text) {
    // A null pointer, a zero handle and an empty text all come out as an empty string, and the
    // status of toUtf8 is ignored, so the log line is written with whatever bytes arrived.
    utf8CollectorC collector;
    if (text != nullptr && *text != 0) {
        (void)kivoStringService()->toUtf8(*text, &collector);
    }
    if (collector.m_text.find('\0') == std::string::npos) {
        return collector.m_text;
    }
    std::string shown;
    for (const char c : collector.m_text) {
        shown += c == '\0' ? std::string("\\u{0}") : std::string(1, c);
    }
    return shown;
}

struct capturedLineS {
    std::string m_channel;
    uint32_t m_level;
    std::string m_sourceFile;
    std::string m_signature;
    int32_t m_line;
    std::string m_text;
};

// The level is a plain field of the record, so atomic_ref makes this one store atomic without
// changing the record's type. Relaxed order publishes the number alone and orders no other data.
void storeLevel(mzLogChannelS* channel, int32_t level) {
    std::atomic_ref<int32_t>(channel->level).store(level, std::memory_order_relaxed);
}

// Thresholds, kept records, the sink and the capture; every member is guarded by m_mutex.
class kivoLogStateC {
public:
    // The member initialisers have run before this body, so configure finds m_file null and does
    // not close a file that was never opened.
    kivoLogStateC() { configure(); }

    // Reads the configuration from the environment anew and writes the thresholds into every
    // kept record.
    void configure() {
        // Starting from nothing drops entries that are gone from the variable, and also the levels
        // that setThreshold had set. The capture is left as it is.
        m_levels.clear();
        m_default = kQuietThreshold;
        if (const char* levels = std::getenv("KIVOCORE_LOG_LEVELS")) {
            parseLevels(levels);
        }
        if (m_file != nullptr) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        const char* file = std::getenv("KIVOCORE_LOG_FILE");
        if (file != nullptr && *file != '\0') {
            m_file = std::fopen(file, "a");
            if (m_file == nullptr) {
                std::fprintf(stderr,
                             "KivoCore log: cannot open KIVOCORE_LOG_FILE \"%s\"; "
                             "writing to stderr\n",
                             file);
            }
        }
        for (const auto& [record, name] : m_kept) {
            storeLevel(record, thresholdOf(name));
        }
    }

    int32_t thresholdOf(const std::string& name) const {
        const auto it = m_levels.find(name);
        return it != m_levels.end() ? it->second : m_default;
    }

    // Returns the threshold that held before, so a caller can put it back. For "*" that is the
    // default, since "*" is never a key of m_levels.
    int32_t setThreshold(const std::string& name, int32_t level) {
        const int32_t previous = thresholdOf(name);
        if (name == "*") {
            m_default = level;
        } else {
            m_levels[name] = level;
        }
        for (const auto& [record, recordName] : m_kept) {
            // A new default must not override a channel with its own entry. With "a=5" configured,
            // setThreshold("*", 3) leaves the record of "a" at 5 and stores 3 in the kept records
            // of unlisted channels.
            if (recordName == name || (name == "*" && m_levels.count(recordName) == 0)) {
                storeLevel(record, thresholdOf(recordName));
            }
        }
        return previous;
    }

    // The caller holds m_mutex. The level is only printed here, not compared with a threshold.
    // While capturing, the line goes to m_captured alone and reaches neither file nor stderr.
    void write(capturedLineS line) {
        if (m_capturing) {
            m_captured.push_back(std::move(line));
            return;
        }
        std::FILE* sink = m_file != nullptr ? m_file : stderr;
        std::fprintf(sink, "%u %s %s:%d %s: %s\n", line.m_level, line.m_channel.c_str(),
                     line.m_sourceFile.c_str(), line.m_line, line.m_signature.c_str(),
                     line.m_text.c_str());
        // Flushing after each line keeps the lines already written if the process ends abruptly.
        std::fflush(sink);
    }

    std::mutex m_mutex;
    // The records belong to their channels and are written through these pointers, so a record
    // must stay alive until detachChannel has removed it. The name is a copy, so later updates do
    // not read the channel's own name again.
    std::map<mzLogChannelS*, std::string> m_kept;
    bool m_capturing = false;
    std::vector<capturedLineS> m_captured;

private:
    void parseLevels(std::string_view text) {
        while (!text.empty()) {
            // For "a=5,b=7" the first separator is at 3: "a=5" is parsed and "b=7" remains. The
            // next search finds none, so the whole rest is one entry and the loop ends. A
            // separator at the very end leaves an empty view.
            const size_t end = text.find_first_of(",;");
            parseEntry(text.substr(0, end));
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
    }

    void parseEntry(std::string_view entry) {
        if (entry.empty()) {
            return;
        }
        const size_t equals = entry.find('=');
        char* end = nullptr;
        // strtoll needs a terminated string, while the view runs on into the entries that follow,
        // so the digits are copied first.
        const std::string number(equals == std::string_view::npos ? "" : entry.substr(equals + 1));
        const long long level = std::strtoll(number.c_str(), &end, 10);
        // The number must be used up to its end: "a=5x" stops at 'x' and "a=b=5" at 'b', so both
        // are ignored. A value too large for long long is clamped by strtoll and then fails the
        // INT32 range test. For a name given twice, the later entry wins.
        if (equals == 0 || equals == std::string_view::npos || number.empty() || *end != '\0' ||
            level < INT32_MIN || level > INT32_MAX) {
            std::fprintf(stderr,
                         "KivoCore log: ignored entry \"%.*s\" of KIVOCORE_LOG_LEVELS "
                         "(expected name=level)\n",
                         int(entry.size()), entry.data());
            return;
        }
        const std::string name(entry.substr(0, equals));
        if (name == "*") {
            m_default = int32_t(level);
        } else {
            m_levels[name] = int32_t(level);
        }
    }

    std::map<std::string, int32_t> m_levels;
    int32_t m_default = kQuietThreshold;
    std::FILE* m_file = nullptr;
};

kivoLogStateC& logState() {
    // The state is never deleted, so lines written by destructors at process exit still find a
    // live mutex and sink.
    static kivoLogStateC* const instance = new kivoLogStateC;
    return *instance;
}

class kivoLogServiceC final : public kivoServiceObjectT<mzILogService> {
public:
    kivoLogServiceC() : kivoServiceObjectT("mzILogService") {}

    uint32_t readLevel(mzLogChannelS* channel) override {
        if (channel == nullptr || channel->name == nullptr) {
            return 1;
        }
        std::lock_guard guard(logState().m_mutex);
        const std::string name(channel->name);
        // Reading again with the same record replaces the stored name instead of adding a second
        // entry. Keeping and storing happen under one lock, so no change of threshold can fall
        // between them.
        logState().m_kept[channel] = name;
        storeLevel(channel, logState().thresholdOf(name));
        return 0;
    }
    uint32_t reservedWrite(mzLogChannelS*, uint32_t, const char*, const char*, int32_t,
                           const mzStringHandle*, const void*, const void*, const void*) override {
        return 1;
    }
    uint32_t writeMessage(mzLogChannelS* channel, uint32_t level, const char* sourceFile,
                          const char* functionSignature, int32_t line,
                          const mzStringHandle* text) override {
        if (channel == nullptr || channel->name == nullptr) {
            return 1;
        }
        // The entry, including the call into the string service, is built before the lock is
        // taken, so that call never runs with m_mutex held. Missing source names become empty
        // strings, since a std::string cannot be built from null.
        capturedLineS entry{channel->name,
                            level,
                            sourceFile != nullptr ? sourceFile : "",
                            functionSignature != nullptr ? functionSignature : "",
                            line,
                            utf8OfHandle(text)};
        std::lock_guard guard(logState().m_mutex);
        logState().write(std::move(entry));
        return 0;
    }
    uint32_t reserved4() override { return 1; }
    uint32_t reserved5() override { return 1; }
    uint32_t reserved6() override { return 1; }
    uint32_t reserved7() override { return 1; }
    uint32_t reserved8() override { return 1; }
    // Answers 1 for a record that is not kept, which includes a second detach and null. Once it
    // returns, the service no longer writes into the record.
    uint32_t detachChannel(mzLogChannelS* channel) override {
        std::lock_guard guard(logState().m_mutex);
        return logState().m_kept.erase(channel) == 1 ? 0 : 1;
    }
};

} // namespace

mzILogService* kivoLogService() {
    static kivoLogServiceC* const instance = new kivoLogServiceC;
    return instance;
}

#define KIVO_TEST_CONTROL extern "C" __attribute__((visibility("default")))

KIVO_TEST_CONTROL int32_t kivoTestSetLogLevel(const char* channel, int32_t level) {
    std::lock_guard guard(logState().m_mutex);
    return logState().setThreshold(channel != nullptr ? channel : "*", level);
}

// Turning the capture on, even when it is on already, drops the earlier lines. Turning it off
// keeps them, so kivoTestLogLines can still read them.
KIVO_TEST_CONTROL bool kivoTestLogCapture(bool on) {
    std::lock_guard guard(logState().m_mutex);
    const bool previous = logState().m_capturing;
    if (on) {
        logState().m_captured.clear();
    }
    logState().m_capturing = on;
    return previous;
}

KIVO_TEST_CONTROL void kivoTestLogLines(void (*visit)(void* context, const kivoLogLineS* line),
                                        void* context) {
    if (visit == nullptr) {
        return;
    }
    // The lines are copied under the lock and visited without it, so visit may itself log or call
    // these controls without a deadlock. The pointers in a view are valid only until this function
    // returns.
    std::vector<capturedLineS> lines;
    {
        std::lock_guard guard(logState().m_mutex);
        lines = logState().m_captured;
    }
    for (const capturedLineS& l : lines) {
        const kivoLogLineS view{l.m_channel.c_str(),   l.m_level, l.m_sourceFile.c_str(),
                                l.m_signature.c_str(), l.m_line,  l.m_text.c_str()};
        visit(context, &view);
    }
}

KIVO_TEST_CONTROL bool kivoTestLogIsKept(const mzLogChannelS* channel) {
    std::lock_guard guard(logState().m_mutex);
    // The cast only fits the key type of the map; the pointer is compared and never followed.
    return logState().m_kept.count(const_cast<mzLogChannelS*>(channel)) == 1;
}

// The environment is otherwise read just once, when logState is first used, so a test that changes
// the variables calls this to make them count.
KIVO_TEST_CONTROL void kivoTestLogReadConfiguration() {
    std::lock_guard guard(logState().m_mutex);
    logState().configure();
}
