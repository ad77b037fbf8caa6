// Creation warnings: problems that do not stop a creation, written to the trace log only; a
// warning that tells a loss (something the model asked for not made, or made otherwise) is
// marked as one, whatever its level.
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

/// The place in the model ("at FILE:LINE: KEYWORD \"NAME\"") of the node whose build runs on
/// this thread; "" outside a build. Set for one node's run by creationPlaceScopeC.
mzComStringC currentCreationPlace();

/// "\n" + currentCreationPlace(), "" outside a build: the end of a warning that names its place
/// itself.
mzComStringC creationPlaceLine();

/// Sets the place of the node being built on this thread for one scope and puts the earlier one
/// back at its end (a nested node's run gives its parent's place back). Lives on the building
/// thread's stack.
class creationPlaceScopeC {
public:
    explicit creationPlaceScopeC(const mzComStringC& place);
    ~creationPlaceScopeC();
    creationPlaceScopeC(const creationPlaceScopeC&) = delete;
    creationPlaceScopeC& operator=(const creationPlaceScopeC&) = delete;

private:
    mzComStringC m_before;
};

/// The message with currentCreationPlace on a line of its own after it, so that the warning
/// names the node it concerns; the message as it is when there is no place or it tells a
/// place already (a line that starts with "at ", or the place itself).
mzComStringC withCreationPlace(const mzComStringC& message);

/// Writes, at the trace level and only when that is wanted, "Creation Warning: " + message
/// (withCreationPlace) under the caller's file, signature and line, then "Level =" + level,
/// "Source=" + source and "Msg   =" + message under this function's own location. The application
/// name is not written. Always true.
bool displayCreationWarningI(warnLevel level, const mzComStringC& source,
                             const mzComStringC& message, const mzComStringC& applicationName,
                             const char* sourceFile, const char* signature, int32_t line);

/// The record that follows a creation warning's four when the warning tells a loss: what the
/// model asked for is not made, or made otherwise. Warnings of levels 0 to 50 are losses by
/// their level; a heavier level (75, 90) tells a loss only with this mark, so that a reader of
/// the log (the main job's host) finds every loss without taking every note for one.
inline constexpr const char16_t* kCreationLossRecord = u"Loss  =1";

/// displayCreationWarningI, then (when it writes) the loss record under this function's own
/// location. For a warning whose level the caller keeps but whose content is a loss. Always
/// true.
bool displayCreationLossI(warnLevel level, const mzComStringC& source, const mzComStringC& message,
                          const mzComStringC& applicationName, const char* sourceFile,
                          const char* signature, int32_t line);

} // namespace KivoCadXchg

/// A creation warning from the calling function's location, for the current application.
#define MZ_CREATION_WARNING(level, source, message)                                                \
    KivoCadXchg::displayCreationWarningI((level), mzComStringC(source), mzComStringC(message),     \
                                         KivoCadComm::currentApplicationName(), __FILE__,          \
                                         __PRETTY_FUNCTION__, __LINE__)

/// A creation warning that tells a loss (displayCreationLossI), from the calling function's
/// location, for the current application.
#define MZ_CREATION_LOSS(level, source, message)                                                   \
    KivoCadXchg::displayCreationLossI((level), mzComStringC(source), mzComStringC(message),        \
                                      KivoCadComm::currentApplicationName(), __FILE__,             \
                                      __PRETTY_FUNCTION__, __LINE__)
