// The test controls of the place manager, the command log, the script manager and the instance
// reference.

#include "kivocat/StoreControl.h"

#include "internal/catalogueCommands.h"
#include "internal/catalogueState.h"
#include "internal/periphery.h"
#include "internal/placeManager.h"
#include "internal/scriptManager.h"
#include "internal/services.h"

namespace kivocat::testctl {

using internal::lock;

placeManagerStateS placeManagerState() {
    std::lock_guard guard(lock());
    const internal::placeManagerS& m = internal::placeManager();
    return {m.configured,
            m.allowAutoRepeat,
            m.negativePartsHandlingMode,
            m.displayPreviewImages,
            int32_t(m.strategies.size()),
            m.open,
            m.lockDepth,
            m.unbalanced,
            m.closedCalls,
            m.finished};
}

void scriptChoices(std::vector<std::optional<std::u16string>> answers) {
    std::lock_guard guard(lock());
    internal::placeManager().choices.assign(answers.begin(), answers.end());
}

std::vector<commandLogEntryS> commandLog() {
    std::lock_guard guard(lock());
    std::vector<commandLogEntryS> runs;
    for (const internal::commandLogEntryS& entry : internal::commandLog()) {
        runs.push_back({entry.m_name, entry.m_parameters});
    }
    return runs;
}

void scriptFileDialog(std::vector<std::u16string> fileNames) {
    std::lock_guard guard(lock());
    internal::fileDialogAnswers().assign(fileNames.begin(), fileNames.end());
}

void storeSelections(std::vector<variantC> selections) {
    std::lock_guard guard(lock());
    internal::storedSelections() = std::move(selections);
}

void observeCommands(handlerT observer) {
    std::lock_guard guard(lock());
    internal::commandObserver() = std::move(observer);
}

std::vector<packageLoadS> packageLoads() {
    std::lock_guard guard(lock());
    std::vector<packageLoadS> loads;
    for (const internal::packageLoadS& load : internal::scriptManagerState().m_packageLoads) {
        loads.push_back({load.flag, load.package, load.options});
    }
    return loads;
}

std::vector<std::u16string> scriptModules() {
    std::lock_guard guard(lock());
    std::vector<std::u16string> names;
    for (const auto& entry : internal::scriptManagerState().m_modules) {
        names.push_back(entry.first);
    }
    return names;
}

variantC instanceRef() {
    std::lock_guard guard(lock());
    return internal::instanceRefAdapter();
}

} // namespace kivocat::testctl
