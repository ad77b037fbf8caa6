// Notes of the base runtime to the log: start-up facts and configuration problems found before
// the log service can be reached. The log layer installs its writer; until then notes go to
// the base log.
#pragma once

#include <cstdint>
#include <string_view>

// The log levels of the notes: start-up facts and errors.
inline constexpr int32_t kRuntimeNoteLevel = 10000;
inline constexpr int32_t kRuntimeErrorLevel = 40000;

// Writes one note at a log level (10000 start-up notes, 40000 errors). Any thread may call.
using mzRuntimeNoteFunctionT = void (*)(int32_t level, std::u16string_view text);

// Installs the writer (null: the base log) and answers the one it replaces.
mzRuntimeNoteFunctionT setRuntimeNoteFunction(mzRuntimeNoteFunctionT write);
void runtimeNote(int32_t level, std::u16string_view text);
