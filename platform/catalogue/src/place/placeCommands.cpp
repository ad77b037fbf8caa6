// The catalogue's commands of the place-manager dialog and of the choice dialog, over the
// dialog model: configuration with the callback, strategies, lock, close, finished
// notifications, the dialog's state and the session's documents, and the scripted choices.

#include "internal/catalogueCommands.h"

#include "internal/catalogueState.h"
#include "internal/placeManager.h"
#include "kivocat/Journal.h"

namespace kivocat::internal {

namespace {

// Initialise sends a callback object, take-back an empty one; the preview flag comes with
// initialise only.
int32_t configure(const commandRunS& run) {
    std::optional<int32_t> previews;
    if (run.hasParameter(u"DisplayPreviewImages")) {
        previews = run.intParameter(u"DisplayPreviewImages");
    }
    placeConfigure(run.intParameter(u"AllowAutoRepeat"),
                   run.intParameter(u"NegativePartsHandlingMode"), previews,
                   run.parameter(u"Callback"));
    return 1;
}

int32_t countStrategies(const commandRunS& run) {
    std::lock_guard guard(lock());
    run.result(u"Count", variantC(int32_t(placeManager().strategies.size())));
    return 1;
}

int32_t strategyByIndex(const commandRunS& run) {
    run.result(u"Strategy", placeStrategy(run.intParameter(u"Index")));
    return 1;
}

int32_t registerStrategy(const commandRunS& run) {
    placeRegisterStrategy(run.parameter(u"Strategy"));
    return 1;
}

// A strategy the dialog does not list (also the empty one the plug-in sends when it could not
// read a strategy back) changes nothing.
int32_t unregisterStrategy(const commandRunS& run) {
    return placeUnregisterStrategy(run.parameter(u"Strategy")) ? 1 : 0;
}

int32_t lockDialog(const commandRunS&) {
    placeLock();
    return 1;
}

// A refused Unlock answers 0; the model journals it as unbalanced.
int32_t unlockDialog(const commandRunS&) {
    return placeUnlock() ? 1 : 0;
}

// The dialog closes whatever the callback answers; a failing callback is journaled and the
// command answers 0.
int32_t closeDialog(const commandRunS&) {
    const std::optional<errorS> error = placeClose();
    if (!error) {
        return 1;
    }
    journal().note(u"placemanager",
                   u"OnDialogClosed failed: " + error->source + u": " + error->description);
    return 0;
}

int32_t notifyFinished(const commandRunS& run) {
    placeFinished(run.intParameter(u"Success"));
    return 1;
}

int32_t dialogState(const commandRunS& run) {
    std::lock_guard guard(lock());
    const placeManagerS& m = placeManager();
    run.result(u"IsOpen", variantC::ofBool(m.open));
    run.result(u"IsLocked", variantC::ofBool(m.lockDepth > 0));
    return 1;
}

// The fields the running session gave, and only those (a missing one reads as empty).
void setResults(const commandRunS& run, const namedValuesT placeManagerS::*fields) {
    namedValuesT values;
    {
        std::lock_guard guard(lock());
        values = placeManager().*fields;
    }
    for (const auto& [name, value] : values) {
        run.result(name, value);
    }
}

int32_t placedDocument(const commandRunS& run) {
    setResults(run, &placeManagerS::placedDocument);
    return 1;
}

int32_t targetAssembly(const commandRunS& run) {
    setResults(run, &placeManagerS::targetAssembly);
    return 1;
}

// A dialog that is not shown answers 0 and gives no "Option".
int32_t choiceDialog(const commandRunS& run) {
    const std::optional<std::u16string> choice = placeNextChoice();
    if (!choice) {
        return 0;
    }
    run.result(u"Option", variantC(*choice));
    return 1;
}

// clang-format off
const catalogueCommandS kPlaceCommands[] = {
    {u"ConfigurePlaceManagerDialog",   &configure},
    {u"GetCountPlacementStrategies",   &countStrategies},
    {u"GetPlacementStrategyByIndex",   &strategyByIndex},
    {u"RegisterPlacementStrategy",     &registerStrategy},
    {u"UnregisterPlacementStrategy",   &unregisterStrategy},
    {u"LockPlaceManagerDialog",        &lockDialog},
    {u"UnlockPlaceManagerDialog",      &unlockDialog},
    {u"ClosePlaceManagerDialog",       &closeDialog},
    {u"NotifyPlacementFinished",       &notifyFinished},
    {u"GetPlaceManagerState",          &dialogState},
    {u"GetPlaceManagerPlacedDocument", &placedDocument},
    {u"GetPlaceManagerTargetAssembly", &targetAssembly},
    {u"DisplayChoiceDialog2",          &choiceDialog},
};
// clang-format on

} // namespace

std::span<const catalogueCommandS> placeCommands() {
    return kPlaceCommands;
}

} // namespace kivocat::internal
