// errorC, the error a builder step throws when it cannot go on, and its German location text
// ("Fehler in <file> ,Zeile <line>:" above the message), which the build driver hands to the
// catalogue as the build's error text.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One message text. Thrown and caught by value; copies are independent; any thread. The
/// build driver catches it and keeps its message as the build's error text.
class errorC {
public:
    /// The message, unchanged (such as "Stupid curve").
    explicit errorC(const mzComStringC& message) : m_message(message) {}
    /// The location text: zTR("Fehler in ") + file + " ," + zTR("Zeile ") + line + ":\n" +
    /// message + "\n".
    errorC(const mzComStringC& message, const char* sourceFile, uint32_t line);

    const mzComStringC& message() const { return m_message; }

private:
    mzComStringC m_message;
};

/// The error with the location text of message at line of sourceFile, for the caller to throw.
errorC makeErrorLocationText(const mzComStringC& message, const char* sourceFile, uint32_t line);
