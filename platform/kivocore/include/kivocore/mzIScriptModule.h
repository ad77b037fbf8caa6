// The script engine's view of a module of native script objects: the module interface (calls
// by name plus the module operations) and its symbol table, whose lookups hand out members
// bound to the module's object.
#pragma once

#include <cstdint>

#include "kivocore/mzIDispatch.h"

class mzComVariantArrayC;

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

/// One compiled unit of a script code bag: it is given the module's symbol table, loads the
/// code, binds the code's names and runs.
struct mzScriptUnitI : mzIUnknown {
    virtual uint32_t reserved1() = 0;
    /// The symbol table the unit's names are found in (a reference is kept).
    virtual uint32_t setSymbolTable(mzScriptSymbolTableI* table) = 0;
    virtual uint32_t reserved2() = 0;
    /// Runs the loaded, bound code; context is the caller's value, passed through.
    virtual uint32_t run(void* context) = 0;
    /// Loads the code that compile answered in code.
    virtual uint32_t load(uint64_t code) = 0;
    /// Binds the loaded code's names in the symbol table (mode 1: every name must be found);
    /// entry is what compile answered in entry.
    virtual uint32_t bind(int32_t mode, uint64_t entry) = 0;

protected:
    ~mzScriptUnitI() = default;
};

/// The units of a script code bag.
struct mzScriptUnitListI : mzIUnknown {
    /// The unit of index into out (mzScriptUnitI); 1 when there is none.
    virtual uint32_t unit(int32_t index, mzComCellS& out) = 0;

protected:
    ~mzScriptUnitListI() = default;
};

/// The code side of a script object of the engine ("mzScriptCodeBagI").
struct mzScriptCodeBagI : mzIUnknown {
    /// Compiles source (8-bit text) with the given options; answers the compilation's handle,
    /// the code for mzScriptUnitI::load and the entry for mzScriptUnitI::bind. 0 when compiled.
    virtual uint32_t compile(uint64_t* handle, const char* source,
                             const mzComVariantArrayC& options, uint64_t* code,
                             uint64_t* entry) = 0;
    virtual uint32_t reserved1() = 0;
    virtual uint32_t reserved2() = 0;
    /// The bag's units into out (mzScriptUnitListI); 0.
    virtual uint32_t units(mzComCellS& out) = 0;

protected:
    ~mzScriptCodeBagI() = default;
};
