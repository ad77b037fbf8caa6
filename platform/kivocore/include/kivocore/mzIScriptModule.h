// The script engine's view of a module of native script objects: the module interface (calls
// by name plus the module operations) and its symbol table, whose lookups hand out members
// bound to the module's object.
#pragma once

#include <cstdint>

#include "kivocore/mzIDispatch.h"

/// A script module ("mzScriptModulI"): called by name like any object; the three module
/// operations take values of the script engine through unchanged.
struct mzScriptModulI : mzIDispatch {
    virtual uint32_t moduleOperation1(void* first, void* second) = 0;
    virtual uint32_t moduleOperation2(void* first, void* second) = 0;
    virtual uint32_t moduleOperation3(void* first, void* second) = 0;
    /// The module's symbol table ("mzScriptSymbolTableI") into out; 0.
    virtual uint32_t symbolTable(mzComCellS& out) = 0;
    /// Not offered: out emptied, 1.
    virtual uint32_t emptiedOperation(mzComCellS& out) = 0;
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    virtual uint32_t reserved3() = 0;
    virtual uint32_t reserved4() = 0;

protected:
    ~mzScriptModulI() = default;
};

/// The symbols of a module ("mzScriptSymbolTableI").
struct mzScriptSymbolTableI : mzIUnknown {
    virtual uint32_t reserved1() = 0;
    /// A member of the module named name, as an object whose every call performs that member,
    /// into out (mzIDispatch); 1 when the module has no such member. The two values are the
    /// script engine's and are not used.
    virtual uint32_t findSymbol(const void* unused, const mzComStringC& name, const void* unused2,
                                mzComCellS& out) = 0;
    virtual uint32_t reserved2() = 0;
    virtual uint32_t reserved3() = 0;
    virtual uint32_t reserved4() = 0;

protected:
    ~mzScriptSymbolTableI() = default;
};
