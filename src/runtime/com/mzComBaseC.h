// Reference-counted component objects: the reference count, the malloc-based memory of heap
// instances, the aggregatable base `mzComBaseC` and the heap wrapper `defMZCOMWrapperNewT`
// that implements mzIUnknown for one interface.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIUnknown.h"

#include <cstddef>
#include <cstdint>
#include <new>

/// The reference count of a component object: changed only by atomic add, starts at 0.
class mzComRefObjectC {
public:
    mzComRefObjectC() = default;
    mzComRefObjectC(const mzComRefObjectC&) = delete;
    mzComRefObjectC& operator=(const mzComRefObjectC&) = delete;

    /// Adds delta atomically; returns the new count.
    int32_t addToCount(int32_t delta);
    /// The count at this moment (tests and diagnostics).
    int32_t currentCount() const;

private:
    int32_t m_refCount = 0;
};

/// Makes heap instances of a class come from the C library's allocator (zero-filled) and go
/// back with free. The plain form throws std::bad_alloc; the nothrow form returns null.
class PMemManager {
public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* memory) noexcept;
    static void operator delete(void* memory, const std::nothrow_t&) noexcept;
};

/// Base of component objects that may be aggregated into an outer object. Lives from
/// construction until Release takes its count from 1 to 0; then finalRelease runs and the
/// object deletes itself. While an outer object is set, all three mzIUnknown operations go to
/// it. Counts change atomically on any thread.
class mzComBaseC : public mzIUnknown, public mzComRefObjectC, public PMemManager {
public:
    mzComBaseC() = default;
    mzComBaseC(const mzComBaseC&) = delete;
    mzComBaseC& operator=(const mzComBaseC&) = delete;

    /// "mzIUnknown" (iid on the left) answers the outer object or this one; any other iid goes
    /// to the outer object, or gives 1 with out untouched.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override;
    /// At 0 the count goes back to 1 while finalRelease and the destructor run, so an
    /// AddRef/Release pair made during tear-down starts nothing.
    uint32_t Release() override;
    virtual ~mzComBaseC() = default;
    /// Called once just before destruction; does nothing here.
    virtual void finalRelease();

    /// Sets the outer object when none is set yet (atomically); false when one was set.
    bool setOuter(mzIUnknown* outer);
    /// The outer object when there is one, else this object.
    mzIUnknown* controllingUnknown();
    bool hasOuter() const;
    /// A Release that, when keepAlive is true, leaves the object alive at count 0.
    uint32_t internalRelease(bool keepAlive);

private:
    mzIUnknown* outer() const;
    mzIUnknown* m_outer = nullptr;
};

/// Heap wrapper implementing mzIUnknown for interface I in an implementation class Impl that
/// derives from it: answers "mzIUnknown" and I's identity, and deletes the object when the
/// count reaches 0 (no outer object, no final-release hook). Heap only.
template <class Impl, class I>
class defMZCOMWrapperNewT : public I, public virtual mzComRefObjectC, public PMemManager {
public:
    defMZCOMWrapperNewT() = default;
    defMZCOMWrapperNewT(const defMZCOMWrapperNewT&) = delete;
    defMZCOMWrapperNewT& operator=(const defMZCOMWrapperNewT&) = delete;

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        mzComCellReset(out);
        if (!(iid == mzIIDSOf<mzIUnknown>()) && !(iid == mzIIDSOf<I>())) {
            return 1;
        }
        mzComCellAssign(out, static_cast<I*>(this));
        return 0;
    }
    uint32_t AddRef() override { return static_cast<uint32_t>(addToCount(1)); }
    uint32_t Release() override {
        const int32_t count = addToCount(-1);
        if (count == 0) {
            delete this;
        }
        return static_cast<uint32_t>(count);
    }
    virtual ~defMZCOMWrapperNewT() = default;
};
