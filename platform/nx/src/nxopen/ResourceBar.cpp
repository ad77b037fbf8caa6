// The object interface's resource bar: tabs with an activation callback and a window each (a
// window record of the Windows stand-in).
#include "NXOpen/ResourceBarManager.h"
#include "NXOpen/UI.h"
#include "NXOpen/WindowHandle.h"

#include "os/osText.h"
#include "os/osWindow.h"
#include "session/entryGuard.h"

namespace NXOpen {

using namespace nxstandin;

namespace {

// Keeps the resource bar's tabs as entries in the session's interactive state and lets callers
// reach them by integer id. Create hands out the id; the calls that take one find the entry
// through tabOf, which fails with NX_ERR_UNKNOWN_TAB where the lookup gives null. The callback and
// the window are attached later, so a tab can exist without either.
resourceTabC& tabOf(sessionC& session, int id) {
    resourceTabC* tab = session.ui.interactive.tab(id);
    if (!tab) {
        fail(NX_ERR_UNKNOWN_TAB, "tab " + std::to_string(id));
    }
    return *tab;
}

} // namespace

ResourceBarManager* UI::ResourceBarManager() {
    static NXOpen::ResourceBarManager manager;
    return &manager;
}

int ResourceBarManager::Create(const NXString& title, const NXString& icon) {
    return openCall("ResourceBarManager::Create", [&](sessionC& session) {
        auto& tabs = session.ui.interactive.tabs;
        resourceTabC tab;
        // Ids follow the size of the list: the first tab gets 1, and with two tabs present the
        // next gets 3. They stay unique as long as entries are not removed.
        tab.id = static_cast<int>(tabs.size()) + 1;
        tab.title = title.str();
        tab.icon = icon.str();
        tabs.push_back(std::move(tab));
        return tabs.back().id;
    });
}

void ResourceBarManager::RegisterActivationCallback(int tab, const ActivationCallback& callback) {
    openCall("ResourceBarManager::RegisterActivationCallback", [&](sessionC& session) {
        // The callback is copied into the lambda, so the caller's object need not outlive this
        // call. Registering again replaces the earlier callback.
        tabOf(session, tab).activation = [callback](int id) { return callback(id); };
    });
}

void ResourceBarManager::ActivateTab(int tab) {
    openCall("ResourceBarManager::ActivateTab", [&](sessionC& session) {
        resourceTabC& entry = tabOf(session, tab);
        ++entry.activations;
        // Running a copy matters because a growing list can move its entries, which would leave
        // the entry reference dangling while its function still runs. The entry is not touched
        // after the callback starts.
        std::function<int(int)> activation = entry.activation; // it may add tabs
        if (activation) {
            activation(tab);
        }
    });
}

WindowHandle* ResourceBarManager::GetWindowHandle(int tab) {
    return openCall("ResourceBarManager::GetWindowHandle", [&](sessionC& session) {
        resourceTabC& entry = tabOf(session, tab);
        // The window is made on the first request and then reused. The tab owns the WindowHandle,
        // so callers must not delete the pointer they get.
        if (!entry.window) {
            osWindowHandle window = osCreateWindowEx(
                0, u"NXResourceBarTab", osMultiByteToWide(osCodePage::Utf8, entry.title), 0, 0, 0,
                0, 0, 0);
            entry.window = std::make_unique<WindowHandle>(window);
        }
        return entry.window.get();
    });
}

void ResourceBarManager::SetTabVisibility(int tab, bool visible) {
    openCall("ResourceBarManager::SetTabVisibility",
             [&](sessionC& session) { tabOf(session, tab).visible = visible; });
}

} // namespace NXOpen
