// stringPairC, two texts held together: pairs of member paths and names in the assembly model
// (a member path pair keeps the full path first and the part not yet consumed second).
#pragma once

#include "runtime/com/mzComStringC.h"

/// Two texts, first and second. A plain value: copied and assigned member by member; no
/// identity, any thread. Built empty (two empty texts) or from one text (held twice).
struct stringPairC {
    mzComStringC first;
    mzComStringC second;

    stringPairC() = default;
    /// Both texts set to the text.
    explicit stringPairC(const mzComStringC& text) : first(text), second(text) {}
    stringPairC(const mzComStringC& firstText, const mzComStringC& secondText)
        : first(firstText), second(secondText) {}
};
