// Variable references in texts ($X, $(X), ${X}, %X%) and their expansion from the variable
// sources: the override and start.env tables, the process environment with the registry's
// environment and the special folders, the two registry sources, and the predefined table.
#pragma once

#include "os/osRegistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Selection bits of the sources. Sources are consulted in the order of these constants,
// whatever bits are set; other bits are ignored.
constexpr int32_t kVariableSourceOverride = 32;
constexpr int32_t kVariableSourceStartEnv = 16;
constexpr int32_t kVariableSourceSystem = 8;
constexpr int32_t kVariableSourceUserRegistry = 2;
constexpr int32_t kVariableSourceMachineRegistry = 4;
constexpr int32_t kVariableSourcePredefined = 1;

// One reference as it stands in a text (markers included) and the variable it names. Name
// characters are ASCII letters, digits and "_"; between percent signs any character counts.
struct variableReferenceS {
    std::u16string m_text;
    std::u16string m_name;
};

// The references of a text in the order they stand there. "${X)" is none; a "%" without a
// second one is none.
std::vector<variableReferenceS> collectReferences(std::u16string_view text);

// A source answers true when it produced the value (the tables also for an empty value).
using variableSourceT = bool (*)(const std::u16string& name, std::u16string* value);
std::vector<variableSourceT> variableSources(int32_t selection);

// The value of the variable from the first source that has it, with the references inside it
// expanded again (a reference to the variable itself is removed). The variables of a cycle
// (A refers to B, B back to A) cannot be resolved; a variable outside the cycle that refers to
// one of them keeps that reference as text (with C = "$A/c", $C gives "$A/c"). Answers false
// (and an empty value) when no source has it or it lies on a cycle, and (noted at level 40000)
// when expanding it would make a value longer than 32,767 units.
bool resolveVariable(const std::vector<variableSourceT>& sources, const std::u16string& name,
                     std::u16string* value);

// Replaces each resolvable reference by its value; the others stay. A text without references
// is returned as it is and consults no source. The caller holds the environment lock.
std::u16string expandReferences(std::u16string_view text, int32_t selection);
// expandReferences under the environment lock: the entry for everyone else.
std::u16string expandSystemVariables(std::u16string_view text, int32_t selection);

// Reads a registry value as text, whole; trailing zero units of string values are dropped.
// Answers false when the key or the value does not exist.
bool readRegistryText(osRegistryRootE root, std::u16string_view key, std::u16string_view valueName,
                      std::u16string* text);
