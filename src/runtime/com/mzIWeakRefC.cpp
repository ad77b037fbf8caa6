// Weak references that resolve to their target until detached.

#include "runtime/com/mzIWeakRefC.h"

#include "runtime/com/mzComPtrT.h"

uint32_t mzIWeakRefC::resolve(mzComCellS& out) {
    std::unique_lock guard(m_lock);
    if (m_target == nullptr) {
        guard.unlock();
        mzComCellReset(out); // may release what the cell held: not under the lock
        return 1;
    }
    // The reference is taken before a detach can pass, so the target outlives this call.
    mzComPtrT<mzIUnknown> resolved;
    const uint32_t code = m_target->QueryInterface(mzComIIDs::mzIUnknown, resolved);
    guard.unlock();
    mzComCellAssign(out, resolved.get());
    return code;
}

uint32_t mzIWeakRefC::detach() {
    const std::lock_guard guard(m_lock);
    m_target = nullptr;
    return 0;
}
