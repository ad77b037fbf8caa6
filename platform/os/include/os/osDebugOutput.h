// Text for the debugger (the Linux form of OutputDebugString): kept in a journal that tests
// read back, as no debugger listens.
#pragma once

#include <string>
#include <vector>

/// Appends the 8-bit text to the journal; nothing for null.
void osOutputDebugString(const char* text);
/// Test control: every text since the last reset, oldest first, and the reset.
std::vector<std::string> osDebugOutput();
void osResetDebugOutput();
