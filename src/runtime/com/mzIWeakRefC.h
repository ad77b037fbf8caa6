// Weak references: mzIWeakRefC names an object without keeping it alive and resolves to it
// until it is detached.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIScriptObject.h"

#include <cstdint>
#include <mutex>

/// A weak reference to target (its address only, no reference). resolve hands the target's
/// mzIUnknown out while the reference is attached; the object that made it detaches it before
/// the target can go. Any thread: a resolve and a detach do not overlap, so a resolve either
/// takes its reference before the detach or answers 1 after it.
class mzIWeakRefC final : public defMZCOMWrapperNewT<mzIWeakRefC, mzIWeakRef> {
public:
    explicit mzIWeakRefC(mzIUnknown* target) : m_target(target) {}

    /// 0 with the target's mzIUnknown in out while attached; out emptied and 1 after.
    uint32_t resolve(mzComCellS& out) override;
    /// From now on resolve answers 1 (waits for a resolve under way); 0.
    uint32_t detach();

private:
    std::mutex m_lock;
    mzIUnknown* m_target; // guarded by m_lock
};
