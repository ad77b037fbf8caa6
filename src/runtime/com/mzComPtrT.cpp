// The cell protocol of counted interface pointers: every change of a cell is one
// compare-and-swap, so that racing releases and assignments release each reference once.
#include "runtime/com/mzComPtrT.h"

#include <atomic>

namespace {

std::atomic_ref<mzIUnknown*> word(mzComCellS& cell) {
    return std::atomic_ref<mzIUnknown*>(cell.pointer);
}

} // namespace

mzIUnknown* mzComCellGet(const mzComCellS& cell) {
    // atomic_ref needs a mutable object; the read does not change it.
    return word(const_cast<mzComCellS&>(cell)).load();
}

void mzComCellAdopt(mzComCellS& cell, mzIUnknown* q) {
    mzIUnknown* old = word(cell).load();
    if (!word(cell).compare_exchange_strong(old, q)) {
        if (q != nullptr) {
            q->Release();
        }
        return;
    }
    if (old != nullptr) {
        old->Release();
    }
}

void mzComCellAssign(mzComCellS& cell, mzIUnknown* q) {
    if (word(cell).load() == q) {
        return;
    }
    if (q != nullptr) {
        q->AddRef();
    }
    mzComCellAdopt(cell, q);
}

uint32_t mzComCellReset(mzComCellS& cell) {
    mzIUnknown* old = word(cell).load();
    if (old == nullptr || !word(cell).compare_exchange_strong(old, nullptr)) {
        return 0;
    }
    return old->Release();
}

mzIUnknown* mzComCellDetach(mzComCellS& cell) {
    return word(cell).exchange(nullptr);
}
