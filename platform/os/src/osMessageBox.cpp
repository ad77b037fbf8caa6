// Message boxes of os/osMessageBox.h: the sink switch, the default sink that logs to the
// standard error stream, and the recording sink of the tests.

#include "os/osMessageBox.h"

#include "os/osModule.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

class standardErrorSinkC : public osMessageBoxSinkC {
public:
    void show(std::string_view text, std::string_view title) override {
        std::fprintf(stderr, "message box [%.*s]: %.*s\n", static_cast<int>(title.size()),
                     title.data(), static_cast<int>(text.size()), text.data());
    }
};

// Never destroyed, so that boxes shown by exit-time code still have somewhere to go (and told
// to the leak checker as kept: a library unloaded before the process ends leaves it behind).
osMessageBoxSinkC* defaultSink() {
    static osMessageBoxSinkC* sink = [] {
        osMessageBoxSinkC* made = new standardErrorSinkC();
        osKeepForProcessLife(made);
        return made;
    }();
    return sink;
}

// The installed sink; null stands for the default one.
std::atomic<osMessageBoxSinkC*> s_sink{nullptr};

} // namespace

void osMessageBox(std::string_view text, std::string_view title) {
    osMessageBoxSinkC* sink = s_sink.load(std::memory_order_acquire);
    (sink != nullptr ? sink : defaultSink())->show(text, title);
}

osMessageBoxSinkC* osSetMessageBoxSink(osMessageBoxSinkC* sink) {
    osMessageBoxSinkC* previous = s_sink.exchange(sink, std::memory_order_acq_rel);
    return previous != nullptr ? previous : defaultSink();
}

osMessageBoxRecorderC::osMessageBoxRecorderC() : m_previous(osSetMessageBoxSink(this)) {}

osMessageBoxRecorderC::~osMessageBoxRecorderC() {
    osSetMessageBoxSink(m_previous);
}

void osMessageBoxRecorderC::show(std::string_view text, std::string_view title) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_boxes.push_back({std::string(text), std::string(title)});
}

std::vector<osMessageBoxRecorderC::boxS> osMessageBoxRecorderC::boxes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}
