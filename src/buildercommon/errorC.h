// errorC, the error a builder step throws when it cannot go on, and its German location text
// ("Fehler in <file> ,Zeile <line>:" above the message), which the build driver writes to the
// log with the error; the user is told the message without it.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One message text, with or without the location of the step that threw it. Thrown and
/// caught by value; copies are independent; any thread. The build driver catches it, logs its
/// message and tells the user its userText.
class errorC {
public:
    /// The message, unchanged (such as "Stupid curve"), without a location.
    explicit errorC(const mzComStringC& message) : m_message(message), m_userText(message) {}
    /// The location text: zTR("Fehler in ") + file + " ," + zTR("Zeile ") + line + ":\n" +
    /// message + "\n".
    errorC(const mzComStringC& message, const char* sourceFile, uint32_t line);

    /// The whole text, the location line first when there is one (what the log keeps).
    const mzComStringC& message() const { return m_message; }
    /// What a user is told: the message without the source location ("Fehler in <file>
    /// ,Zeile <line>:" names the program's own source, which says nothing of the model); an
    /// error made with a location keeps the "\n" that ends its message.
    const mzComStringC& userText() const { return m_userText; }

private:
    mzComStringC m_message;
    mzComStringC m_userText;
};

/// The error with the location text of message at line of sourceFile, for the caller to throw.
errorC makeErrorLocationText(const mzComStringC& message, const char* sourceFile, uint32_t line);
