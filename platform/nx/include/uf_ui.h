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

/* The handle of NX's main window, the parent of the plug-in's windows: a window of the Windows
   stand-in (visible, top-level, without owner, of the thread that first asked), the same for the
   session's life; NULL when the call fails. */
void* UF_UI_get_default_parent(void);

/* Cancels the NX dialog that is up: 1 when one was pending (it is gone afterwards), 0 when
   none was. */
int UF_UI_cancel_uf_dialog(int origin);
/* Dismisses NX's dialog area 2 (recorded). */
int UF_UI_dismiss_dialog_area_2(void);

// ---- prompts, selection dialogs, message dialogs, change-state callbacks ----

/* The handle of a selection dialog, given to its init procedure. */
typedef void* UF_UI_selection_p_t;
/* Called once when a selection dialog opens, with the dialog's handle and the caller's data;
   answers 1 to go on (anything else cancels the dialog). */
typedef int (*UF_UI_sel_init_fn_t)(UF_UI_selection_p_t select, void* user_data);
/* Called while the cursor moves during a screen-position prompt (the stand-in moves no
   cursor: it is never called). */
typedef void (*UF_UI_motion_fn_t)(double screen_pos[3], void* user_data);
/* Called when NX's user interface changes state; answers 1. */
typedef int (*UF_UI_change_state_fn_t)(int state);

/* A selection mask: object type, subtype and solid-body detail (UF_UI_SEL_FEATURE_*). */
typedef struct UF_UI_mask_s {
    int object_type;
    int object_subtype;
    int solid_type;
} UF_UI_mask_t;

/* The buttons of a message dialog: which are shown, their labels and the responses they give. */
typedef struct UF_UI_message_buttons_s {
    logical button1;
    logical button2;
    logical button3;
    const char* label1;
    const char* label2;
    const char* label3;
    int response1;
    int response2;
    int response3;
} UF_UI_message_buttons_t;

/* Asks the user for a position in the display: the prompt shows on the cue line; response 1
   gives the point (absolute coordinates) and the display part's work view; any other response
   (2, 3: cancelled) leaves screen_pos and view untouched. */
int UF_UI_specify_screen_position(const char* prompt, UF_UI_motion_fn_t motion_cb,
                                  void* motion_cb_data, double screen_pos[3], tag_t* view,
                                  int* response);

/* Lets the user pick one object: calls init_proc with the dialog's handle (where it may call
   UF_UI_set_sel_mask), then answers UF_UI_OBJECT_SELECTED (8) or _BY_NAME (7) with the object
   (highlighted) and the cursor point, or UF_UI_BACK / UF_UI_CANCEL with object untouched.
   The dialog's mask starts as every selectable object (solid bodies, faces, edges, curves,
   points, datums, components, sections). A pick the mask does not allow, or one outside the
   scope (UF_UI_SEL_SCOPE_WORK_PART: an object of the work part, none seen through a
   component; UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY: anything of the displayed assembly), answers
   UF_UI_CANCEL. */
int UF_UI_select_with_single_dialog(const char* title, const char* prompt, int scope,
                                    UF_UI_sel_init_fn_t init_proc, void* user_data, int* response,
                                    tag_t* object, double cursor[3], tag_t* view);
/* The same for several objects: count and objects (NX-allocated, NULL for none; highlighted). */
int UF_UI_select_with_class_dialog(const char* title, const char* prompt, int scope,
                                   UF_UI_sel_init_fn_t init_proc, void* user_data, int* response,
                                   int* count, tag_t** objects);
/* Sets the masks of the open dialog select: UF_UI_SEL_MASK_ENABLE_SPECIFIC adds them to the
   dialog's mask, UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC replaces it; another action answers
   NX_ERR_INVALID_ARGUMENT. A subtype of -1 matches any subtype; for UF_solid_type the detail
   UF_UI_SEL_FEATURE_ANY_FACE (20) means a face, UF_UI_SEL_FEATURE_ANY_EDGE (1) an edge. A
   handle that is no open dialog answers NX_ERR_NO_SELECTION_DIALOG. */
int UF_UI_set_sel_mask(UF_UI_selection_p_t select, int action, int count,
                       const UF_UI_mask_t* masks);
/* Whether the cursor view follows the cursor (recorded). */
int UF_UI_set_cursor_view(int cursor_view);

/* Shows a message dialog of type UF_UI_MESSAGE_* with the message lines and buttons; response
   is the response value of the button the user pressed. Without a scripted answer it answers
   NX_ERR_NO_SCRIPTED_ANSWER and leaves response untouched (no button means cancel). */
int UF_UI_message_dialog(const char* title, int type, const char* const* messages,
                         int message_count, logical translate,
                         const UF_UI_message_buttons_t* buttons, int* response);

/* Registers fn under name (a NULL fn removes the registration of name); fired by the host. */
int UF_UI_register_change_state_fn(UF_UI_change_state_fn_t fn, const char* name);

/* The objects the user selected in NX before (NX-allocated, NULL for none). */
int UF_UI_ask_global_sel_object_list(int* count, tag_t** objects);

} // extern "C"
