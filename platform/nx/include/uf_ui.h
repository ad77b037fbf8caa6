// The user-interface calls of the session core: lock, status and cue lines, stoplight, the
// listing window, the default parent window and NX's own dialogs.
#pragma once

#include "uf_defs.h"

extern "C" {

/* UF_UI_LOCK (2) when locked, UF_UI_UNLOCK (3) when not. */
int UF_UI_ask_lock_status(void);
/* UF_UI_LOCK_SET (5) when this call locked the UI, UF_UI_LOCK_REFUSED (6) when it was locked
   already or the lock was refused. */
int UF_UI_lock_ug_access(int origin);
int UF_UI_unlock_ug_access(int origin);

int UF_UI_set_status(const char* text);
int UF_UI_set_prompt(const char* text);
int UF_UI_toggle_stoplight(int on);

int UF_UI_open_listing_window(void);
int UF_UI_write_listing_window(const char* text);
int UF_UI_is_listing_window_open(logical* open);

/* The handle of NX's main window, the parent of the plug-in's windows (a fixed handle that the
   Windows stand-in knows); NULL when the call fails. */
void* UF_UI_get_default_parent(void);

/* Cancels the NX dialog that is up: 1 when one was pending (it is gone afterwards), 0 when
   none was. */
int UF_UI_cancel_uf_dialog(int origin);
/* Dismisses NX's dialog area 2 (recorded). */
int UF_UI_dismiss_dialog_area_2(void);

} // extern "C"
