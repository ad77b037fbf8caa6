// NX's resource bar: tabs that plug-ins add, with an activation callback and a window each.
#pragma once

#include "Callback.h"
#include "NXString.h"

namespace NXOpen {

class WindowHandle;

// One instance, owned by the session (UI::ResourceBarManager). Tabs are numbered from 1; an
// unknown number throws NXException (NX_ERR_UNKNOWN_TAB).
class ResourceBarManager {
public:
    /* Called with the tab's number when the tab is activated; answers 1 when it handled it. */
    using ActivationCallback = Callback<int, int>;

    /* A new hidden tab; answers its number. */
    int Create(const NXString& title, const NXString& icon);
    void RegisterActivationCallback(int tab, const ActivationCallback& callback);
    /* Activates the tab: its activation callback runs. */
    void ActivateTab(int tab);
    /* The tab's window (made on first ask; owned by the session). */
    WindowHandle* GetWindowHandle(int tab);
    void SetTabVisibility(int tab, bool visible);
};

} // namespace NXOpen
