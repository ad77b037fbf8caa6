// C interface: the UI lock, status and cue lines, stoplight, listing window, the default parent
// window and NX's own dialogs.
#include "uf_ui.h"

#include "session/entryGuard.h"

using namespace nxstandin;

extern "C" {

// Reads and changes the user interface state held in session.ui: the lock, the status and cue
// lines, the stoplight, the listing window, the main window handle and the pending dialog flag.
// The calls store or return values of that shared object, so what one sets a later one can read.
// The cue line is also overwritten by prompts that ask for a position, a text or a menu choice.
int UF_UI_ask_lock_status(void) {
    return ufValue<int>("UF_UI_ask_lock_status", UF_UI_UNLOCK, [](sessionC& session) {
        return session.ui.locked ? UF_UI_LOCK : UF_UI_UNLOCK;
    });
}

// The origin is ignored. A refusal comes back through the ordinary return value, so the caller
// must compare it with UF_UI_LOCK_SET before relying on the lock.
int UF_UI_lock_ug_access(int origin) {
    (void)origin;
    return ufCall("UF_UI_lock_ug_access", [](sessionC& session) {
        return session.ui.tryLock() ? UF_UI_LOCK_SET : UF_UI_LOCK_REFUSED;
    });
}

int UF_UI_unlock_ug_access(int origin) {
    (void)origin;
    return ufCall("UF_UI_unlock_ug_access", [](sessionC& session) {
        session.ui.unlock();
        return 0;
    });
}

int UF_UI_set_status(const char* text) {
    return ufCall("UF_UI_set_status", [&](sessionC& session) {
        session.ui.statusLine = required(text, "text");
        return 0;
    });
}

int UF_UI_set_prompt(const char* text) {
    return ufCall("UF_UI_set_prompt", [&](sessionC& session) {
        session.ui.cueLine = required(text, "text");
        return 0;
    });
}

int UF_UI_toggle_stoplight(int on) {
    return ufCall("UF_UI_toggle_stoplight", [&](sessionC& session) {
        session.ui.stoplight = on != 0;
        return 0;
    });
}

int UF_UI_open_listing_window(void) {
    return ufCall("UF_UI_open_listing_window", [](sessionC& session) {
        session.ui.listingOpen = true;
        return 0;
    });
}

int UF_UI_write_listing_window(const char* text) {
    return ufCall("UF_UI_write_listing_window", [&](sessionC& session) {
        // Text is appended as given, with no line break added, and is kept even if the listing
        // window has not been opened.
        session.ui.listing += required(text, "text");
        return 0;
    });
}

int UF_UI_is_listing_window_open(logical* open) {
    return ufCall("UF_UI_is_listing_window_open", [&](sessionC& session) {
        *required(open, "open") = session.ui.listingOpen;
        return 0;
    });
}

void* UF_UI_get_default_parent(void) {
    return ufValue<void*>("UF_UI_get_default_parent", nullptr, [](sessionC& session) {
        // The handle is a window of the Windows stand-in.
        return reinterpret_cast<void*>(session.ui.mainWindowHandle());
    });
}

int UF_UI_cancel_uf_dialog(int origin) {
    (void)origin;
    return ufCall("UF_UI_cancel_uf_dialog", [](sessionC& session) {
        // The flag is read before it is cleared, so the return value tells whether a dialog was
        // pending: 1 the first time, 0 on an immediate repeat.
        bool pending = session.ui.pendingDialog;
        session.ui.pendingDialog = false;
        return pending ? 1 : 0;
    });
}

int UF_UI_dismiss_dialog_area_2(void) {
    return ufCall("UF_UI_dismiss_dialog_area_2", [](sessionC& session) {
        ++session.ui.dialogAreaDismissals;
        return 0;
    });
}

} // extern "C"
