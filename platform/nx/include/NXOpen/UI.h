// The user interface of the session: the lock that keeps the user out while a program works,
// and the managers of selection, the menu bar, the resource bar, message boxes and dialogs.
#pragma once

#include "NXString.h"

namespace NXOpen {

class NXMessageBox;
class ResourceBarManager;
class Selection;
namespace MenuBar {
class MenuBarManager;
}
namespace BlockStyler {
class BlockDialog;
}

// One instance, owned by the session.
class UI {
public:
    enum LockStatus { LockStatusLocked = 0, LockStatusUnlocked = 1 };

    static UI* GetUI();

    LockStatus AskLockStatus();
    /* Throws NXException when the lock is refused or already held. */
    void LockAccess();
    void UnlockAccess();

    Selection* SelectionManager();
    MenuBar::MenuBarManager* MenuBarManager();
    NXOpen::ResourceBarManager* ResourceBarManager();
    NXOpen::NXMessageBox* NXMessageBox();
    /* A block-styler dialog from a dialog file (BlockStyler/BlockDialog.h); the caller deletes
       it. A missing or invalid file throws NXException (NX_ERR_DIALOG_FILE) naming the file and
       what is wrong. */
    BlockStyler::BlockDialog* CreateDialog(const NXString& dialogFile);
};

} // namespace NXOpen
