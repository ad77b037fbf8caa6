// Showing errors and messages to the user through the message interface of the application
// object registered with the engine's framework. Each answers true when the text was handed to
// a message interface; a message that cannot be delivered keeps only its log line.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"

namespace KivoCadComm {

/// Empty error: true, nothing written. Otherwise writes "displayException :" + the error's
/// chain text (separator "\n") at 10000 and hands the error to the extended message interface
/// (with an empty text) when the framework offers it, else its text to the plain one; false
/// when there is no engine, no framework or neither interface.
bool displayException(const mzComPtrT<mzIException>& error);

/// The calling thread's last call error: its text at 40000, then displayException; without
/// one "unknown invoke exception" at 40000 and false. The error is not cleared.
bool displayLastInvokeException();

/// Writes "DisplayMessage:" + text at 5000 and hands the text to the plain message interface.
bool displayMessage(const mzComStringC& text);

} // namespace KivoCadComm
