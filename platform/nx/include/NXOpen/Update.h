// Updates of the session: rebuilding the parts changed since an undo mark.
#pragma once

namespace NXOpen {

class Update {
public:
    /* Rebuilds every loaded part whose content changed since the mark (the features whose
       expressions changed); answers the number of features that failed. An unknown mark
       throws NX_ERR_UNKNOWN_UNDO_MARK. */
    int DoUpdate(int mark);
};

} // namespace NXOpen
