// The undo-mark scope of the builders.
#include "buildercommon/undoMarkC.h"

#include "uf_undo.h"

namespace {

// UF_UNDO_visible: the mark shows in NX's undo list.
constexpr int kVisibleMark = 1;

} // namespace

undoMarkC::undoMarkC() {
    UF_UNDO_mark_id_t id = 0;
    // Not checked: without a mark the id stays 0 and the end of the scope does nothing.
    (void)UF_UNDO_set_mark(kVisibleMark, nullptr, &id);
    markId = static_cast<uint32_t>(id);
}

undoMarkC::~undoMarkC() {
    deleteUndoMark(*this);
}

void deleteUndoMark(const undoMarkC& mark) noexcept {
    if (mark.markId == 0) {
        return;
    }
    // Ignored: the mark is gone either way as far as the step is concerned, and this also runs
    // while an exception passes.
    (void)UF_UNDO_delete_mark(static_cast<UF_UNDO_mark_id_t>(mark.markId), nullptr);
}
