// The descriptor table of the six NX placement strategies: their names, message keys, icon and
// preview options, flags, the placement type each applies to and how each checks that it can
// start. One row per strategy, in registration order.
#pragma once

#include <cstdint>
#include <span>

namespace PlacementStrategies {

/// What PrepareExecute asks of NX.
enum class startConditionE {
    Always,           // the manual strategy
    WorkPart,         // NX has a work part
    DisplayPartSolid, // the display part holds a solid body (the negative strategies)
};

/// One strategy's constant data. Keys are resource keys "Msg_placement_NNN" translated at run
/// time; options are of application "vormnx", section "Placement".
struct strategyDescriptorS {
    const char* className;          // for log lines
    const char* internalName;       // GetInternalName, untranslated
    const char* nameKey;            // GetName
    const char* descriptionKeys[2]; // the description's two lines
    const char* promptKey;          // the selection prompt; nullptr: no selection (manual)
    const char* iconOption;         // GetIconName, default the place-action icon
    const char* previewOption;      // GetIconPreviewName, default ""
    bool repeatNeedsSimpleDialog; // GetCanExecuteRepeated: 1 only with PL_UseSimplePlacementDialog
    const char* placementType;    // Supports: the type required (case-sensitive)
    bool negative;                // Supports: the placement must (true) or must not be negative
    const char* noSolidTrace;     // Supports: trace text when the work part holds no solid body
    const char* noSolidWarning;   //   and the warning; nullptr: no check
    startConditionE start;
};

/// The six rows: manual, constrain by cylinder, point on surface, touch surface, negative on
/// edge, negative point on surface.
std::span<const strategyDescriptorS> strategyDescriptors();

/// The icon every icon option defaults to.
inline constexpr const char* kDefaultStrategyIcon = ":/cadplacement/icons/place_action_24x24.png";

} // namespace PlacementStrategies
