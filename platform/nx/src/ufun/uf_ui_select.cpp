// C interface: the selection dialogs with their init procedures and masks, the cursor view,
// the global selection list and the highlight set.
#include "uf_disp.h"
#include "uf_ui.h"

#include "session/entryGuard.h"
#include "session/sessionExtensionC.h"
#include "ui/partViews.h"
#include "ui/scriptedDialogs.h"

#include <algorithm>

using namespace nxstandin;

namespace {

// Runs the selection dialogs on scripted answers and keeps the cursor view, the global selection
// and the highlight set in session.ui.interactive. A dialog call builds a selectionDialogRunC,
// lets the caller's init procedure adjust the masks through UF_UI_set_sel_mask, then takes an
// answer and checks its picks against the masks and after that the scope. Picks that pass are
// highlighted; a failed check turns the answer into a cancel. The dialog handle works only while
// the init procedure runs, because only then is it listed in openDialogs.
bool isSelected(int response) {
    return response == UF_UI_OBJECT_SELECTED || response == UF_UI_OBJECT_SELECTED_BY_NAME;
}

// True for a derived tag that the session extension recognises as an object occurrence. The
// extension may be absent, and then no tag counts as one. The view is there because the query
// needs somewhere to write; its content is not used.
bool isObjectOccurrence(const sessionC& session, tag_t tag) {
    occurrenceViewC view;
    const tagEntryC* entry = session.tagEntry(tag);
    return entry && entry->kind == tagEntryC::kindE::Derived && session.extension &&
           session.extension->objectOccurrence(session, tag, view);
}

// The dialog's scope: the work part alone (nothing seen through a component), the work part
// with its occurrences, or anything of the displayed assembly.
bool inScope(const sessionC& session, tag_t tag, int scope) {
    const tag_t part = session.owningPart(tag);
    switch (scope) {
    case UF_UI_SEL_SCOPE_WORK_PART:
        return part == session.workPart && !isObjectOccurrence(session, tag);
    case UF_UI_SEL_SCOPE_WORK_PART_AND_OCC:
        return part == session.workPart;
    case UF_UI_SEL_SCOPE_ANY_IN_ASSEMBLY:
        // The work part is accepted as well, because it need not be the displayed part.
        return part == session.displayPart || part == session.workPart;
    default:
        return true;
    }
}

// One selection dialog from opening to its answer: it is the open dialog of its handle while
// its init procedure runs.
class selectionDialogRunC {
public:
    // The masks start from the defaults, so a dialog without an init procedure still filters its
    // picks. A missing title or prompt fails here, before the dialog is recorded.
    selectionDialogRunC(sessionC& session, const char* call, const char* title, const char* prompt,
                        int scope)
        : m_session(session) {
        m_dialog.masks = defaultSelectionMasks();
        m_info.call = call;
        m_info.title = required(title, "title");
        m_info.message = required(prompt, "prompt");
        m_info.scope = scope;
    }

    /* Runs the init procedure; false when it refused (the dialog is cancelled). */
    bool initialize(UF_UI_sel_init_fn_t initProc, void* userData) {
        if (!initProc) {
            return true;
        }
        auto& open = m_session.ui.interactive.openDialogs;
        // The address of m_dialog is the handle the init procedure receives, and
        // UF_UI_set_sel_mask looks it up in this list.
        open.push_back(&m_dialog);
        int answer = 0;
        try {
            answer = initProc(&m_dialog, userData);
        } catch (...) {
            // The entry must go on this path too: m_dialog lives inside this object, and the list
            // would otherwise keep a pointer to it after the object is gone.
            open.erase(std::find(open.begin(), open.end(), &m_dialog));
            throw;
        }
        open.erase(std::find(open.begin(), open.end(), &m_dialog));
        // Just the answer 1 lets the dialog go on; any other number counts as a refusal.
        return answer == 1;
    }

    /* The scripted answer with its picks checked against the masks; cancel without one. */
    script::selectWithDialogC answer() {
        std::optional<script::selectWithDialogC> scripted =
            takeAnswer(m_session, m_session.ui.interactive.dialogSelections);
        if (!scripted) {
            return cancelled();
        }
        // Runs before the checks, so the mask and scope tests see the session as the hook left it.
        runHook(scripted->hook);
        // With other responses the scripted tags are neither checked nor highlighted.
        bool picks = isSelected(scripted->response) || scripted->response == UF_UI_OK;
        if (picks && !acceptPicks(m_session, scripted->tags, [this](int type, int subtype) {
                return matchesMask(m_dialog.masks, type, subtype);
            })) {
            return cancelled();
        }
        if (picks && !pickedInScope(scripted->tags)) {
            return cancelled();
        }
        if (picks) {
            highlightAll(m_session, scripted->tags);
        }
        record();
        return *scripted;
    }

    // Records the dialog before giving the cancel, so refused and unanswered dialogs show up in
    // the selections as well. The returned answer carries no tags.
    script::selectWithDialogC cancelled() {
        record();
        script::selectWithDialogC none;
        none.response = UF_UI_CANCEL;
        return none;
    }

private:
    // One pick out of scope rejects the whole answer. The flag tells this cancel apart from one
    // where no answer was queued.
    bool pickedInScope(const std::vector<tag_t>& tags) {
        for (tag_t tag : tags) {
            if (!inScope(m_session, tag, m_info.scope)) {
                m_session.ui.interactive.maskMismatch = true;
                return false;
            }
        }
        return true;
    }

    // The masks are copied at this point and not in the constructor, because the init procedure
    // may have changed them in between.
    void record() {
        m_info.masks = maskRows(m_dialog.masks);
        m_info.maskActions = m_dialog.actions;
        m_session.ui.interactive.selections.push_back(m_info);
    }

    sessionC& m_session;
    // Its address serves as the dialog handle, so this object must stay in place while the init
    // procedure runs.
    selectionDialogC m_dialog;
    inspect::selectionInfoC m_info;
};

} // namespace

extern "C" {

int UF_UI_select_with_single_dialog(const char* title, const char* prompt, int scope,
                                    UF_UI_sel_init_fn_t init_proc, void* user_data, int* response,
                                    tag_t* object, double cursor[3], tag_t* view) {
    return ufCall("UF_UI_select_with_single_dialog", [&](sessionC& session) {
        required(response, "response");
        required(object, "object");
        selectionDialogRunC dialog(session, "single dialog", title, prompt, scope);
        script::selectWithDialogC answer =
            dialog.initialize(init_proc, user_data) ? dialog.answer() : dialog.cancelled();
        if (isSelected(answer.response) && answer.tags.empty()) {
            answer = dialog.cancelled();
        }
        *response = answer.response;
        // With another response, object, cursor and view keep their old contents, so the caller
        // must look at response first. The cursor is filled with zeros and carries no picked
        // position; cursor and view may both be null.
        if (isSelected(answer.response)) {
            *object = answer.tags.front();
            if (cursor) {
                std::fill(cursor, cursor + 3, 0.0);
            }
            if (view) {
                *view = displayWorkView(session);
            }
        }
        return 0;
    });
}

int UF_UI_select_with_class_dialog(const char* title, const char* prompt, int scope,
                                   UF_UI_sel_init_fn_t init_proc, void* user_data, int* response,
                                   int* count, tag_t** objects) {
    return ufCall("UF_UI_select_with_class_dialog", [&](sessionC& session) {
        required(response, "response");
        required(count, "count");
        required(objects, "objects");
        selectionDialogRunC dialog(session, "class dialog", title, prompt, scope);
        script::selectWithDialogC answer =
            dialog.initialize(init_proc, user_data) ? dialog.answer() : dialog.cancelled();
        // UF_UI_OK may come without tags and then gives a count of 0. After a cancel, count and
        // objects are not written, so they must not be read or freed.
        if (isSelected(answer.response) || answer.response == UF_UI_OK) {
            *objects = copyTagArray(session, answer.tags);
            *count = static_cast<int>(answer.tags.size());
        }
        *response = answer.response;
        return 0;
    });
}

int UF_UI_set_sel_mask(UF_UI_selection_p_t select, int action, int count,
                       const UF_UI_mask_t* masks) {
    return ufCall("UF_UI_set_sel_mask", [&](sessionC& session) {
        auto& open = session.ui.interactive.openDialogs;
        // The handle is compared as a pointer and not followed until it has been found in the
        // list, so one kept from a closed dialog is refused without being read.
        auto found = std::find(open.begin(), open.end(), static_cast<selectionDialogC*>(select));
        if (!select || found == open.end()) {
            fail(NX_ERR_NO_SELECTION_DIALOG, "selection handle");
        }
        if (action != UF_UI_SEL_MASK_ENABLE_SPECIFIC &&
            action != UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC) {
            fail(NX_ERR_INVALID_ARGUMENT, "mask action " + std::to_string(action));
        }
        std::vector<UF_UI_mask_t> given = arrayArgument(masks, count, "masks");
        selectionDialogC& dialog = **found;
        // Clearing first replaces the masks, while the plain action adds to what is there,
        // defaults included: with 2 masks present and 1 given, the results are 1 and 3 masks. The
        // given array is checked before this step, so a bad one leaves the masks as they were.
        if (action == UF_UI_SEL_MASK_CLEAR_AND_ENABLE_SPECIFIC) {
            dialog.masks.clear();
        }
        for (const UF_UI_mask_t& mask : given) {
            dialog.masks.push_back({mask.object_type, mask.object_subtype, mask.solid_type});
        }
        // Kept for the record of the dialog, which lists the mask actions in the order they were
        // applied.
        dialog.actions.push_back(action);
        return 0;
    });
}

int UF_UI_set_cursor_view(int cursor_view) {
    return ufCall("UF_UI_set_cursor_view", [&](sessionC& session) {
        session.ui.interactive.cursorView = cursor_view != 0;
        return 0;
    });
}

int UF_UI_ask_global_sel_object_list(int* count, tag_t** objects) {
    return ufCall("UF_UI_ask_global_sel_object_list", [&](sessionC& session) {
        required(count, "count");
        required(objects, "objects");
        const std::vector<tag_t>& selected = session.ui.interactive.globalSelection;
        *objects = copyTagArray(session, selected);
        *count = static_cast<int>(selected.size());
        return 0;
    });
}

int UF_DISP_set_highlight(tag_t object, int highlight) {
    return ufCall("UF_DISP_set_highlight", [&](sessionC& session) {
        // A tag that is not alive is refused even when the highlight is to be switched off, with
        // separate codes for a deleted object and an invalid tag.
        if (session.status(object) != UF_OBJ_ALIVE) {
            fail(session.status(object) == UF_OBJ_DELETED ? NX_ERR_OBJECT_DEAD : NX_ERR_INVALID_TAG,
                 "tag " + std::to_string(object));
        }
        // Any nonzero value switches the highlight on. Repeating a call with the same values
        // changes nothing further.
        if (highlight != 0) {
            session.ui.interactive.highlighted.insert(object);
        } else {
            session.ui.interactive.highlighted.erase(object);
        }
        return 0;
    });
}

} // extern "C"
