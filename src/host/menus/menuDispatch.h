// What runs when a catalogue button of NX's menus is pressed or NX calls the user function with
// a button name: the catalogue entry number taken from the name "QTR_BTN<n>", the test whether
// the entry may run in NX's current environment ("app", "part", "asm"), and the run itself.
#pragma once

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <optional>

namespace NXOpen::MenuBar {
class MenuButtonEvent;
}

/// The entry number of a button name or user-function parameter: the text without every
/// "QTR_BTN" (with case); nothing (and a log line) when the rest is not all decimal digits.
std::optional<int32_t> menuEntryNumber(const mzComStringC& name);

/// Runs the catalogue's entry with NX's C interface opened around it and NX's text mode 2; a
/// refusal of the catalogue shows "Fehler in der Ausführung".
void executeMenuEntry(int32_t entry);

/// The catalogue's answer for the entry in NX's environment: "app" without work part, "part"
/// while the assemblies application is off (its toggle reads 1), else "asm".
bool isMenuEntryAllowed(int32_t entry);

/// The handler of the 23 menu actions: 0 after the entry ran, 1 after it was refused (an NX
/// information box says so) or the button names no entry (a log line says so). A button of
/// sensitivity 0 reads 1 while its entry runs.
int onMenuButton(NXOpen::MenuBar::MenuButtonEvent* event);

/// The user function's dispatch after start-up: the parameter's entry runs without the
/// environment test.
void runMenuEntry(const char* parameter);
