// The debugger-output journal of os/osDebugOutput.h.

#include "os/osDebugOutput.h"

#include <mutex>

namespace {

// Collects each non-null debug text in one process-wide list guarded by a mutex. Readers get a
// copy, so later output or a reset does not change what they already hold.
struct journalS {
    std::mutex mutex;
    std::vector<std::string> texts;
};

journalS& journal() {
    static journalS j;
    return j;
}

} // namespace

void osOutputDebugString(const char* text) {
    if (text == nullptr) {
        return;
    }
    const std::lock_guard<std::mutex> lock(journal().mutex);
    journal().texts.emplace_back(text);
}

std::vector<std::string> osDebugOutput() {
    const std::lock_guard<std::mutex> lock(journal().mutex);
    return journal().texts;
}

void osResetDebugOutput() {
    const std::lock_guard<std::mutex> lock(journal().mutex);
    journal().texts.clear();
}
