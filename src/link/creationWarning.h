// Creation warnings: problems that do not stop a creation, written to the trace log only.
#pragma once

#include "link/linkState.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace KivoCadXchg {

/// Warning levels; lower values mark heavier losses: 0 and 25 an object or file not made, 50 a
/// substitute or fallback used, 75 a detail skipped or degraded, 90 a note. Callers may pass
/// other values held in variables.
enum warnLevel : int32_t {
    warnLevelNotMade = 0,
    warnLevelLost = 25,
    warnLevelSubstituted = 50,
    warnLevelDegraded = 75,
    warnLevelNote = 90,
};

/// Writes, at the trace level and only when that is wanted, "Creation Warning: " + message
/// under the caller's file, signature and line, then "Level =" + level, "Source=" + source and
/// "Msg   =" + message under this function's own location. The application name is not
/// written. Always true.
bool displayCreationWarningI(warnLevel level, const mzComStringC& source,
                             const mzComStringC& message, const mzComStringC& applicationName,
                             const char* sourceFile, const char* signature, int32_t line);

} // namespace KivoCadXchg

/// A creation warning from the calling function's location, for the current application.
#define MZ_CREATION_WARNING(level, source, message)                                                \
    KivoCadXchg::displayCreationWarningI((level), mzComStringC(source), mzComStringC(message),     \
                                         KivoCadComm::currentApplicationName(), __FILE__,          \
                                         __PRETTY_FUNCTION__, __LINE__)
