// Test controls of the catalogue's stores beside those of TestControl.h: the place-manager
// dialog's state and its scripted choice answers, the file dialog's scripted answers, the log of
// the catalogue commands run and the observer of the command stores' notifications, the script
// manager's modules and package loads, and the adapter the plug-in handed to
// "iface.cadinstanceref". For tests and nxhost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/Variant.h"

namespace kivocat::testctl {

/// What the place-manager dialog went through.
struct placeManagerStateS {
    bool configured = false;
    int32_t allowAutoRepeat = 0;
    int32_t negativePartsHandlingMode = 0;
    std::optional<int32_t> displayPreviewImages;
    int32_t strategies = 0;
    bool open = false;
    int32_t lockDepth = 0;
    int32_t unbalanced = 0;        // refused Unlock calls at depth 0
    int32_t closedCalls = 0;       // "OnDialogClosed" calls made
    std::vector<int32_t> finished; // the Success of each NotifyPlacementFinished, in order
};
placeManagerStateS placeManagerState();

/// The answers of the choice dialog, in turn ("Yes", "No", "Abort"); nothing: the dialog is not
/// shown. Without a scripted answer the dialog is not shown.
void scriptChoices(std::vector<std::optional<std::u16string>> answers);

/// One run of a catalogue command (its Execute): the command's name and its parameters in the
/// order they were set.
struct commandLogEntryS {
    std::u16string name;
    std::vector<std::pair<std::u16string, variantC>> parameters;
};
/// The catalogue commands run since the last reset, oldest first.
std::vector<commandLogEntryS> commandLog();
/// The file names the catalogue's file dialog answers in turn (command "DisplayOpenFileDialog",
/// result "FileName"); once they are used up it answers "" (cancelled).
void scriptFileDialog(std::vector<std::u16string> fileNames);
/// The selections "GetStoredSelections" answers as "Selections", in order (a reset empties
/// them).
void storeSelections(std::vector<variantC> selections);
/// Forwards every command store's NotifyObserver(event name, dictionary) to observer (the
/// call's self is the store; a failure of the observer fails the call); empty: to nobody.
void observeCommands(handlerT observer);

/// One load of a script package through the script manager's native interface.
struct packageLoadS {
    int32_t flag = 0;
    std::u16string package;
    std::u16string options;
};
std::vector<packageLoadS> packageLoads();
/// The names of the script modules loaded, in load order.
std::vector<std::u16string> scriptModules();

/// What the plug-in last gave an "iface.cadinstanceref" by SetRef (empty when nothing).
variantC instanceRef();

} // namespace kivocat::testctl
