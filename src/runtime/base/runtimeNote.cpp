// Notes of the base runtime and the switch of their writer.

#include "runtime/base/runtimeNote.h"

#include "runtime/base/baselog.h"

#include <atomic>

namespace {

// Passes each note to one process-wide writer kept in an atomic pointer, where null stands for the
// base log, which drops the level.
void writeToBaseLog(int32_t, std::u16string_view text) {
    baselog_message(text);
}

std::atomic<mzRuntimeNoteFunctionT> s_write{nullptr};

} // namespace

mzRuntimeNoteFunctionT setRuntimeNoteFunction(mzRuntimeNoteFunctionT write) {
    mzRuntimeNoteFunctionT previous = s_write.exchange(write);
    // Null is never answered, so the result can be installed again later to restore the earlier
    // writer.
    return previous != nullptr ? previous : &writeToBaseLog;
}

void runtimeNote(int32_t level, std::u16string_view text) {
    mzRuntimeNoteFunctionT write = s_write.load();
    (write != nullptr ? write : &writeToBaseLog)(level, text);
}
