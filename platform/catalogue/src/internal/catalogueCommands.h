// The catalogue's own commands, which "iface.cadcommandmanager" hands out as fresh command
// stores: what a running command reads and writes, the command tables by topic, and the log of
// the commands run with their parameters in the order they were set. Call with the
// catalogue's lock held (a command runs inside its Execute call).
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

/// A running catalogue command: its store and the scripting root it was fetched for (which is
/// also the CAD instance of the export manager's records).
struct commandRunS {
    scriptObjectC& m_command;
    variantC m_root;

    /// The parameter's value, empty when it was not set.
    variantC parameter(std::u16string_view name) const;
    bool hasParameter(std::u16string_view name) const;
    /// The parameter converted to text ("" when it does not convert).
    std::u16string textParameter(std::u16string_view name) const;
    /// The parameter converted to an integer (0 when it does not convert).
    int32_t intParameter(std::u16string_view name) const;
    void result(std::u16string_view name, variantC value) const;
};

/// One catalogue command: its name and what its Execute runs (the answer of Execute).
struct catalogueCommandS {
    const char16_t* m_name;
    int32_t (*m_run)(const commandRunS& run);
};

/// The commands of the CAD instance, the file dialog, the export mode and handler, the stored
/// selections and the export history (services/catalogueCommands.cpp).
std::span<const catalogueCommandS> exportCommands();
/// The commands of the place-manager dialog and the choice dialog (place/placeCommands.cpp).
std::span<const catalogueCommandS> placeCommands();

/// The file names the file dialog answers in turn (an empty queue answers "", cancelled).
std::deque<std::u16string>& fileDialogAnswers();
/// What "GetStoredSelections" answers as "Selections" (empty unless a test stored some).
std::vector<variantC>& storedSelections();

/// One run of a catalogue command: its name and its parameters in the order they were set.
struct commandLogEntryS {
    std::u16string m_name;
    std::vector<std::pair<std::u16string, variantC>> m_parameters;
};
std::vector<commandLogEntryS>& commandLog();
void clearCommandLog();

} // namespace kivocat::internal
