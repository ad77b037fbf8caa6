// Counted interface pointers: the one-word owning cell in which the runtime and its users hold
// interfaces, with a release that is safe when two threads release or assign one cell at once.
#pragma once

#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIUnknown.h"

#include <cstdint>
#include <utility>

// ---- cell protocol (mzComPtrT.cpp) ---------------------------------------------------------
// Every interface-pointer cell changes only through these, so that at most one of several
// racing threads releases a given reference.

/// The cell's current pointer (an atomic read; not protected against a concurrent release).
mzIUnknown* mzComCellGet(const mzComCellS& cell);

/// Stores q, which already carries one reference for the cell, in place of the old pointer
/// (compare-and-swap) and releases the old one. When another thread changed the cell in
/// between, the cell keeps that thread's value and q's reference is released instead.
void mzComCellAdopt(mzComCellS& cell, mzIUnknown* q);

/// Assignment: nothing when the cell already holds q; else adds a reference to q and adopts it.
void mzComCellAssign(mzComCellS& cell, mzIUnknown* q);

/// Release: swaps the cell to null and releases what it held. Returns that Release's result,
/// 0 when the cell was empty or another thread emptied it first.
uint32_t mzComCellReset(mzComCellS& cell);

/// Empties the cell without releasing and returns what it held (the caller takes the reference).
mzIUnknown* mzComCellDetach(mzComCellS& cell);

/// A counted pointer to interface I: one word, null when empty; the object holds one reference
/// on behalf of the pointer. Any thread may assign or reset a shared pointer; reading it with
/// get() while another thread releases it is not protected.
/// I must have mzIUnknown as its one non-virtual base; the cell stores that base.
template <class I> class mzComPtrT : public mzComCellS {
public:
    mzComPtrT() = default;

    /// Holds raw, adding a reference when it is not null.
    mzComPtrT(I* raw) { mzComCellAssign(*this, raw); }

    mzComPtrT(const mzComPtrT& other) { mzComCellAssign(*this, other.pointerOf()); }
    mzComPtrT(mzComPtrT&& other) noexcept { pointer = mzComCellDetach(other); }

    /// Construction by query: asks source (when set) for I; empty when it is null or refuses.
    template <class J> explicit mzComPtrT(const mzComPtrT<J>& source) {
        if (source.isValid()) {
            (void)source.get()->QueryInterface(mzIIDSOf<I>(), *this);
        }
    }

    ~mzComPtrT() { mzComCellReset(*this); }

    /// Assignment from another cell; assigning a cell to itself changes no count.
    mzComPtrT& operator=(const mzComPtrT& other) {
        mzComCellAssign(*this, other.pointerOf());
        return *this;
    }
    mzComPtrT& operator=(mzComPtrT&& other) noexcept {
        if (this != &other) {
            mzComCellAdopt(*this, mzComCellDetach(other));
        }
        return *this;
    }
    mzComPtrT& operator=(I* raw) {
        mzComCellAssign(*this, raw);
        return *this;
    }

    /// Assignment by query: the cell ends holding source's I, or empty on refusal.
    template <class J> mzComPtrT& queryFrom(const mzComPtrT<J>& source) {
        return *this = mzComPtrT(source);
    }

    /// The raw pointer (no reference added).
    I* get() const { return static_cast<I*>(mzComCellGet(*this)); }
    I* operator->() const { return get(); }
    I& operator*() const { return *get(); }

    /// True when the pointer is not null.
    bool isValid() const { return mzComCellGet(*this) != nullptr; }

    /// Adds a reference to the object when the pointer is set (for a caller that hands the raw
    /// pointer on with its own reference).
    void addRefIfSet() const {
        if (mzIUnknown* p = mzComCellGet(*this)) {
            p->AddRef();
        }
    }

    /// Empties the pointer; returns the Release result, 0 when nothing was released.
    uint32_t reset() { return mzComCellReset(*this); }

private:
    mzIUnknown* pointerOf() const { return mzComCellGet(*this); }
};

static_assert(sizeof(mzComPtrT<mzIUnknown>) == sizeof(void*), "a counted pointer is one word");
