// The place-manager dialog model: configuration, strategies, open and lock state, the session's
// documents, finished notifications and the choice dialog's scripted answers.

#include "internal/placeManager.h"

#include "internal/catalogueState.h"
#include "internal/coreBridge.h"
#include "internal/treeApi.h"
#include "kivocat/Journal.h"

#include <string>
#include <utility>

namespace kivocat::internal {

// Keeps one process-wide dialog record, made on first use and never deleted here, and changes it
// in short steps under the shared lock(). A session is configured with a callback, gathers
// strategies, lock depth and an owned tree, and ends in placeClose(), which marks it closed, tells
// the callback and releases the tree. The callback and the tree release run after the lock is
// dropped, on values copied or exchanged out first. The accessor itself takes no lock, so callers
// hold lock() while they use the reference.
placeManagerS& placeManager() {
    static placeManagerS* const instance = new placeManagerS;
    return *instance;
}

namespace {

// Node 0 stands for no tree and skips the API lookup; without a tree API nothing is released and
// the error text is dropped.
void releaseTree(uint64_t node) {
    std::string error;
    if (IMetaTreeApi* api = node != 0 ? treeApi(&error) : nullptr) {
        (void)api->releaseNode(node);
    }
}

// Takes the session's loaded tree away from it; the caller releases it outside the lock.
uint64_t takeOwnedDocument() {
    std::lock_guard guard(lock());
    return std::exchange(placeManager().ownedDocument, uint64_t{0});
}

} // namespace

// Swapping with a fresh record resets all fields at once. The old callback and strategies are
// destroyed on return, after the lock is dropped, and the callback is not told.
void clearPlaceManager() {
    placeManagerS gone;
    {
        std::lock_guard guard(lock());
        std::swap(gone, placeManager());
    }
    releaseTree(gone.ownedDocument);
}

void placeOwnDocument(uint64_t node) {
    uint64_t previous = 0;
    {
        std::lock_guard guard(lock());
        previous = std::exchange(placeManager().ownedDocument, node);
    }
    releaseTree(previous);
}

void placeConfigure(int32_t allowAutoRepeat, int32_t negativePartsHandlingMode,
                    std::optional<int32_t> displayPreviewImages, variantC callback) {
    std::lock_guard guard(lock());
    placeManagerS& m = placeManager();
    m.allowAutoRepeat = allowAutoRepeat;
    m.negativePartsHandlingMode = negativePartsHandlingMode;
    m.displayPreviewImages = displayPreviewImages;
    // Tested before the move below takes the callback's content. Anything but a non-null object
    // leaves the model unconfigured and drops the earlier callback.
    m.configured = callback.kind() == kindE::Obj && callback.object() != nullptr;
    m.callback = m.configured ? std::move(callback) : variantC();
}

void placeRegisterStrategy(const variantC& strategy) {
    std::lock_guard guard(lock());
    placeManager().strategies.push_back(strategy);
}

bool placeUnregisterStrategy(const variantC& strategy) {
    std::lock_guard guard(lock());
    auto& strategies = placeManager().strategies;
    // Only the first equal entry goes: unregistering A from [A, B, A] leaves [B, A], so a strategy
    // registered twice needs two calls.
    for (auto it = strategies.begin(); it != strategies.end(); ++it) {
        if (*it == strategy) {
            strategies.erase(it);
            return true;
        }
    }
    return false;
}

variantC placeStrategy(int32_t index) {
    std::lock_guard guard(lock());
    const auto& strategies = placeManager().strategies;
    return index >= 0 && size_t(index) < strategies.size() ? strategies[size_t(index)] : variantC();
}

void placeLock() {
    std::lock_guard guard(lock());
    ++placeManager().lockDepth;
}

bool placeUnlock() {
    std::lock_guard guard(lock());
    placeManagerS& m = placeManager();
    // The depth never drops below zero: Lock, Unlock, Unlock ends at depth 0 with one unbalanced
    // call counted for placeBalanceReport().
    if (m.lockDepth == 0) {
        ++m.unbalanced;
        journal().note(u"placemanager", u"unbalanced Unlock (not locked)");
        return false;
    }
    --m.lockDepth;
    return true;
}

std::optional<errorS> placeClose() {
    variantC callback;
    {
        std::lock_guard guard(lock());
        placeManagerS& m = placeManager();
        m.open = false;
        ++m.closedCalls;
        // Copied, not moved, so the configuration survives and a second close would notify the
        // same object again.
        callback = m.callback;
    }
    std::optional<errorS> failure;
    if (callback.object() != nullptr) {
        variantC ignored;
        std::optional<errorS> error;
        if (invokeObject(callback.object(), u"OnDialogClosed", kDispatchMethod, {}, &ignored,
                         &error) != 0) {
            // The call can fail without filling in error, so a generic one stands in and the
            // caller still sees a failure.
            failure = error.value_or(errorS{1, u"catalogue", u"OnDialogClosed failed"});
        }
    }
    // The placed document loaded from a file lives as long as the session that shows it.
    releaseTree(takeOwnedDocument());
    return failure;
}

void placeFinished(int32_t success) {
    std::lock_guard guard(lock());
    placeManager().finished.push_back(success);
}

std::optional<std::u16string> placeNextChoice() {
    std::lock_guard guard(lock());
    auto& choices = placeManager().choices;
    if (choices.empty()) {
        return std::nullopt;
    }
    std::optional<std::u16string> next = choices.front();
    choices.pop_front();
    return next;
}

// An empty text means balanced. Otherwise each finding ends in "; ", so both can follow one
// another.
std::string placeBalanceReport() {
    std::lock_guard guard(lock());
    const placeManagerS& m = placeManager();
    std::string report;
    if (m.lockDepth != 0) {
        report += "the place manager is still locked (depth " + std::to_string(m.lockDepth) + "); ";
    }
    if (m.unbalanced != 0) {
        report += "the place manager had " + std::to_string(m.unbalanced) + " unbalanced Unlock; ";
    }
    return report;
}

} // namespace kivocat::internal
