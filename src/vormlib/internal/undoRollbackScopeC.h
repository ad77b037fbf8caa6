// undoRollbackScopeC, the NX undo mark of an export: set when the scope starts and rolled back
// to, then deleted, when it ends, also when an exception leaves the export, so nothing the
// export made stays in the part.
#pragma once

#include "vormlib/ugtools.h"

#include "uf_undo.h"

/// Lives on the stack of the export it guards; never copied. NX's thread only. Never throws:
/// failures of NX's undo calls are reported by the checked call and otherwise let be.
class undoRollbackScopeC {
public:
    undoRollbackScopeC() {
        m_set = UF_CALL_CARE(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &m_mark)) == 0;
    }
    ~undoRollbackScopeC() { rollBack(); }
    undoRollbackScopeC(const undoRollbackScopeC&) = delete;
    undoRollbackScopeC& operator=(const undoRollbackScopeC&) = delete;

    /// Undoes to the mark and deletes it; later calls do nothing.
    void rollBack() {
        if (!m_set) {
            return;
        }
        m_set = false;
        (void)UF_CALL_CARE(UF_UNDO_undo_to_mark(m_mark, nullptr));
        (void)UF_CALL_CARE(UF_UNDO_delete_mark(m_mark, nullptr));
    }

private:
    UF_UNDO_mark_id_t m_mark = 0;
    bool m_set = false;
};
