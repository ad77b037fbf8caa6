// The interface answer of component objects with a dispatch part.
#include "runtime/com/mzComDispatchBaseC.h"

uint32_t mzComDispatchBaseC::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    mzComCellReset(out);
    if (iid == mzIIDSOf<mzIDispatch>()) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return mzComBaseC::QueryInterface(iid, out);
}
