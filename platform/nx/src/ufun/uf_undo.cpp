// C interface: undo marks.
#include "uf_undo.h"

#include "session/entryGuard.h"

using namespace nxstandin;

extern "C" {

// Sets, rolls back to and deletes undo marks by forwarding to the session inside ufCall. The id
// that the set call writes is what the other two calls take.
int UF_UNDO_set_mark(int visibility, const char* name, UF_UNDO_mark_id_t* mark) {
    return ufCall("UF_UNDO_set_mark", [&](sessionC& session) {
        required(mark, "mark");
        // Checked before setMark, so an unknown visibility neither creates a mark nor touches the
        // caller's id.
        if (visibility != UF_UNDO_invisible && visibility != UF_UNDO_visible) {
            fail(NX_ERR_INVALID_ARGUMENT, "visibility " + std::to_string(visibility));
        }
        *mark = session.setMark(visibility == UF_UNDO_visible, name ? name : "");
        return 0;
    });
}

int UF_UNDO_undo_to_mark(UF_UNDO_mark_id_t mark, const char* name) {
    (void)name; // the id names the mark; the text is only a label
    return ufCall("UF_UNDO_undo_to_mark", [&](sessionC& session) {
        session.undoToMark(mark);
        return 0;
    });
}

int UF_UNDO_delete_mark(UF_UNDO_mark_id_t mark, const char* name) {
    (void)name;
    return ufCall("UF_UNDO_delete_mark", [&](sessionC& session) {
        session.deleteMark(mark);
        return 0;
    });
}

} // extern "C"
