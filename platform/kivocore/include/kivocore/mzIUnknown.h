// The root interface of the component runtime and the interface-pointer cell through which
// every operation hands out a counted interface. Shared by the plug-in and the core library.
#pragma once

#include <cstdint>

#include "kivocore/mzIIDS.h"

struct mzIUnknown;

/// The caller's interface-pointer cell: one word holding one counted reference, or null.
/// An operation that answers into a cell releases what the cell held and leaves exactly one
/// reference to the interface asked for (stored as that interface's mzIUnknown base), or
/// leaves the cell as the operation's contract says. Callers usually pass a counted pointer,
/// which is such a cell.
struct mzComCellS {
    mzIUnknown* pointer = nullptr;
};

/// The root interface: every interface of the runtime begins with these three operations.
/// Objects are kept alive by reference counts; counts change atomically, so any thread may
/// call AddRef and Release.
struct mzIUnknown {
    /// 0 when the object offers iid (out then holds one reference to it), 1 when it does not.
    virtual uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) = 0;
    /// Adds a reference; returns the new count.
    virtual uint32_t AddRef() = 0;
    /// Drops a reference; returns the new count, 0 when the object is gone.
    virtual uint32_t Release() = 0;

protected:
    ~mzIUnknown() = default;
};
