// undoMarkC, the scope of one unnamed NX undo mark that a builder step sets on entry and deletes
// on every exit, so that a step may undo to its mark and never leaves one behind.
#pragma once

#include <cstdint>

/// Set on construction (UF_UNDO_set_mark, visible, no name; its status is not checked: when NX
/// sets no mark the id stays 0), deleted by deleteUndoMark when the scope ends, also when an
/// exception passes. Not copyable. The thread of the build.
class undoMarkC {
public:
    undoMarkC();
    undoMarkC(const undoMarkC&) = delete;
    undoMarkC& operator=(const undoMarkC&) = delete;
    ~undoMarkC();

    /// NX's id of the mark; 0 means no mark.
    uint32_t markId = 0;
};

/// UF_UNDO_delete_mark of the scope's mark (no name) when its id is not 0; NX's status is
/// ignored and nothing is thrown. Id 0: no NX call.
void deleteUndoMark(const undoMarkC& mark) noexcept;
