// Weak references that resolve to their target until detached.

#include "runtime/com/mzIWeakRefC.h"

uint32_t mzIWeakRefC::resolve(mzComCellS& out) {
    mzIUnknown* target = m_target.load();
    if (target == nullptr) {
        mzComCellReset(out);
        return 1;
    }
    return target->QueryInterface(mzComIIDs::mzIUnknown, out);
}

uint32_t mzIWeakRefC::detach() {
    m_target.store(nullptr);
    return 0;
}
