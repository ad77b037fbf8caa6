// The place-manager dialog of the catalogue as a small state machine, for the catalogue
// commands that drive it and the driver's placement session: its configuration and callback,
// the placement strategies in registration order, open and lock state, the placed document
// and target assembly of the running session, the finished notifications and the scripted
// answers of the choice dialog. A lock taken back below 0 is refused and counted as
// unbalanced. Call with the catalogue's lock held (each function takes it).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

using namedValuesT = std::vector<std::pair<std::u16string, variantC>>;

struct placeManagerS {
    bool configured = false;
    int32_t allowAutoRepeat = 0;
    int32_t negativePartsHandlingMode = 0;
    std::optional<int32_t> displayPreviewImages;
    variantC callback;
    std::vector<variantC> strategies;
    bool open = false;
    int32_t lockDepth = 0;
    int32_t unbalanced = 0;
    int32_t closedCalls = 0; // "OnDialogClosed" calls made
    namedValuesT placedDocument;
    namedValuesT targetAssembly;
    uint64_t ownedDocument = 0; // a tree the session loaded from a file, released at close
    std::vector<int32_t> finished;
    std::deque<std::optional<std::u16string>> choices; // nothing: the dialog is not shown
};
placeManagerS& placeManager();
void clearPlaceManager();
/// Hands the session a tree it loaded and releases the one it held before.
void placeOwnDocument(uint64_t node);

/// Configures the dialog (init, with the callback object) or takes the configuration back
/// (an empty callback).
void placeConfigure(int32_t allowAutoRepeat, int32_t negativePartsHandlingMode,
                    std::optional<int32_t> displayPreviewImages, variantC callback);
void placeRegisterStrategy(const variantC& strategy);
/// False when the strategy was not registered.
bool placeUnregisterStrategy(const variantC& strategy);
/// The strategy at index (0 = first registered), nothing outside.
variantC placeStrategy(int32_t index);
void placeLock();
/// False (and counted as unbalanced, nothing changed) at lock depth 0.
bool placeUnlock();
/// Closes the dialog and calls the callback's "OnDialogClosed" once (also when it was not
/// open). The callback's error, if it failed.
std::optional<errorS> placeClose();
void placeFinished(int32_t success);
/// The next scripted answer of the choice dialog ("Yes", "No", "Abort"); nothing when the
/// dialog is not shown (also when no answer is scripted).
std::optional<std::u16string> placeNextChoice();
/// "" when the dialog is not locked and no Unlock was refused, else what is not balanced.
std::string placeBalanceReport();

} // namespace kivocat::internal
